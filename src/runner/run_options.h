#pragma once

// The command line of `tavelin run FILE... [--from ADDR] [--max-instructions N] [--seed N] [--hold KEY]
// [--json | --csv] [--expect JSON] [--jobs N]` or `tavelin run --task TASK.json FILE... [--seed N] [--json |
// --csv] [--jobs N]`.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "expectation.h"
#include "machine/user_message.h"
#include "report.h"

namespace tavelin::runner {

inline constexpr std::int64_t default_budget = 10'000'000;
inline constexpr std::int64_t largest_budget = 1'000'000'000'000'000; // a thousand years at any speed
inline constexpr std::uint64_t default_seed = 1;
inline constexpr int most_jobs = 1024;

// The board keys a run may hold: "0".."F", "NEXT", "MEM", "REG", "ADDR", "CLR", "BRK", "STEP", "RUN".
// RST is not one: pressing it would end the run.
std::span<const std::string_view> holdable_keys() noexcept;

struct run_options {
    std::vector<std::string> files;
    std::optional<int> from; // start address, 8000..87FF
    std::int64_t max_instructions = default_budget;
    std::uint64_t seed = default_seed;
    std::optional<std::string> hold; // one of holdable_keys()
    report_format format = report_format::line;
    std::optional<expectation> expect;
    std::optional<std::string> task; // a task file: its cases set what --expect, --hold, --from
                                     // and --max-instructions would
    int jobs = 0;                    // 0: as many as the machine has cores
    bool help = false;               // --help: print the usage and nothing else
};

struct options_result {
    std::optional<run_options> options;
    user_message error; // what is wrong with the command line when options is empty
};

// Reads the arguments after "run". Options and files may come in any order; "--" makes every later
// argument a file; an option's value follows it or is joined with '=' (--seed=7). Refused: an unknown
// option, a value missing, not parsing or out of range, an option given twice, --json with --csv, --task
// with an option its cases set, and no file at all (unless --help).
options_result parse_run_options(std::span<const std::string_view> arguments);

// The usage text that --help prints and a bad command line points to.
user_message usage_text();

} // namespace tavelin::runner
