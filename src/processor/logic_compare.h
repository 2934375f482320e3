#pragma once

// The bitwise operations and the compare of A with a second operand, shared by the register and M
// forms (A0..BF) and the immediate forms (E6 EE F6 FE).

#include <cstdint>
#include <string>
#include <string_view>

#include "machine/machine_state.h"
#include "processor/operands.h"

namespace tavelin::handlers {

// The second operand: a register, or the memory cell at an address (M, or the byte after the opcode).
struct operand {
    char register_name;       // 'B' 'C' 'D' 'E' 'H' 'L' 'A', or 0 for the cell at address
    cell_address address;     // when register_name is 0
};

// The bitwise operations by bits 5..3 of the opcode: 4, 5 and 6.
enum class bitwise_op { and_op, exclusive_or_op, or_op };
constexpr bitwise_op bitwise_op_of(std::uint8_t opcode) { return static_cast<bitwise_op>(((opcode >> 3) & 7) - 4); }

// A := A op operand, built bit by bit from the hex_bin texts; clears flag_cy, sets flag_z from the
// result "00". Reads A, then the operand, for every bit; writes A.
void bitwise_into_a(machine& m, bitwise_op op, const operand& source);

// Compares the texts of A and the operand: flag_z when equal, flag_cy and flag_s both when A's text
// is less. Reads A, then the operand, three times; A is not written.
void compare(machine& m, const operand& source);

} // namespace tavelin::handlers
