#pragma once

// A task file: the cases every program of a class runs, each on a fresh board with its own memory typed
// in, keys pressed, start, budget and expectation. JSON such as
//
//   {"title": "The sum of two numbers", "max_instructions": 100000,
//    "cases": [{"name": "small", "memory": {"8300": "12 34"},
//               "expect": {"stop": "monitor", "memory": {"8302": "46"}}}]}
//
// The fields of a case (memory, keys, hold, from, max_instructions, expect) may stand at the top as
// defaults: a case's field replaces the default's, but memory and expect's memory merge cell by cell,
// the case's cell winning. A file with any fault is refused whole, before anything runs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board_run.h"
#include "expectation.h"
#include "machine/user_message.h"

namespace tavelin::runner {

// Task files are small: larger ones are refused unread.
inline constexpr std::size_t task_file_limit = 1024 * 1024;

struct task_case {
    std::string name;
    board_settings settings;           // its memory, keys, start and budget; the seed is the command line's
    std::optional<expectation> expect; // none: the case is met by any run
};

struct task {
    std::string title;
    std::vector<task_case> cases; // in the file's order, at least one, names unique
};

struct task_read {
    std::optional<task> value;
    user_message error; // without a value: "FILE: line 3, column 14: ..." or "FILE: cases[1].memory.8900: ..."
};

// Reads the task from its text; `shown_name` is the file's name as the messages show it.
task_read parse_task(std::string_view text, const std::string& shown_name);

// Reads the task file from the disk, refusing what is no regular file or is over the limit.
task_read read_task(const std::string& file);

} // namespace tavelin::runner
