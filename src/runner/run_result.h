#pragma once

// What one program did on a fresh board: why and where the run stopped, the registers, flags and
// display it left, and how long it ran; or that its file did not load, and why.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json.h"

namespace tavelin::runner {

enum class stop_reason {
    monitor,       // the mode left "run": the program's E7
    end_of_memory, // pc passed 87FF
    self_jump,     // an unconditional JMP to its own address
    budget,        // the instruction budget ran out
    not_loaded,    // the file could not be read, is no sound HEX or has assembly errors: nothing ran
};

// "monitor", "end of memory", "self-jump", "budget", "not loaded".
std::string_view stop_name(stop_reason stop) noexcept;

// The registers in the order a result shows them.
inline constexpr std::array<char, 8> result_register_names{'A', 'B', 'C', 'D', 'E', 'H', 'L', 'F'};

struct run_result {
    std::string file;                     // as named on the command line, unambiguous_name
    std::optional<std::string> case_name; // the task's case it ran, with a task
    stop_reason stop = stop_reason::monitor;
    std::int32_t pc = 0;                                     // the board's pc when the run stopped
    std::string sp;                                          // stack pointer, four hex digits
    std::array<std::optional<std::string>, 8> registers;     // A B C D E H L F; empty = never used
    bool cy = false, z = false, s = false, p = false;        // the flags
    std::array<std::string, 8> display;                      // 83F8..83FF upper-cased
    std::vector<std::pair<std::string, std::string>> memory; // the cells asked for: address, content
    std::int64_t instructions = 0;                           // executed, E7 and passed-over opcodes included
    std::int64_t states = 0;                                 // the machine states they were paced by
    std::vector<std::string> warnings;                       // the assembler's warning lines, in English
    std::string error;                                       // not_loaded: what stderr got for the file, in English

    bool operator==(const run_result&) const = default;
};

// The result as the JSON object of one output line, fields in their documented order, from "file" to
// "states" (the report adds the rest). A file that did not load has null for what only a run shows,
// and 0 instructions and states.
json_value to_json_value(const run_result& result);

} // namespace tavelin::runner
