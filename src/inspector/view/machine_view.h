#pragma once

// What the inspector shows, read from machine_state directly: never through `register` or `cell`,
// which would make a register current, fill an empty one with "00" or echo into the display buffer.
// No Qt, so it is tested without a window.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/machine_state.h"

namespace tavelin::inspector {

// The registers in the order the inspector lists them, F the slot no instruction names.
inline constexpr std::string_view register_order = "ABCDEHLF";

// A register's value, or "--" for one never read or written since the program started.
std::string register_shown(const machine_state& m, char name);

// The current address as a number (Next: where STEP and RUN start), or -1 when it is no address.
std::int32_t next_address(const machine_state& m);

// Where the code view centres: pc while a program runs (the current address then follows every data
// access), the current address otherwise.
std::int32_t code_anchor(const machine_state& m);

// One line for a lab report: "PC=8204 SP=87FF A=05 B=07 C=-- D=-- E=-- H=-- L=-- F=-- CY=0 Z=1 S=0 P=1".
std::string state_line(const machine_state& m);

// A word of the stack as this board lays it: its high byte at `address`, its low byte at address + 1.
struct stack_word {
    std::int32_t address;
    std::string value; // four digits, "????" where a byte lies outside memory or is no byte
};

// The `count` words above the stack pointer: the newest at SP+1 (high) and SP+2 (low), then SP+3 and
// SP+4, and so on. Empty when the stack pointer is no address.
std::vector<stack_word> stack_words(const machine_state& m, int count);

// The addresses of `lines` instructions, decoded forward from a start chosen so that the instruction
// at anchor is among them with up to `before` instructions ahead of it (the first start, from the
// farthest back, whose decoding lands exactly on anchor).
std::vector<std::int32_t> code_addresses(const machine_state& m, std::int32_t anchor, int before, int lines);

// The addresses of `lines` instructions decoded forward from start.
std::vector<std::int32_t> code_from(const machine_state& m, std::int32_t start, int lines);

// Hex text typed into the inspector: one to max_digits hex digits, either case, spaces around ignored.
std::optional<std::int32_t> parse_hex(std::string_view text, int max_digits);

// The flags as the inspector names them.
enum class flag { cy, z, s, p };
bool flag_value(const machine_state& m, flag which);

} // namespace tavelin::inspector
