#pragma once

// The operands of the bitwise operations and the compare of A with a second operand, which the register
// and M forms (A0..BF) and the immediate forms (E6 EE F6 FE) share (logic_compare.cpp).

#include <cstdint>
#include <string>
#include <string_view>

#include "machine/machine_state.h"
#include "processor/operands.h"

namespace tavelin::handlers {

// The second operand: a register, or the memory cell at an address (M, or the byte after the opcode).
struct operand {
    char register_name;   // 'B' 'C' 'D' 'E' 'H' 'L' 'A', or 0 for the cell at address
    cell_address address; // when register_name is 0
};

// The bitwise operations by bits 5..3 of the opcode: 4, 5 and 6.
enum class bitwise_op { and_op, exclusive_or_op, or_op };
constexpr bitwise_op bitwise_op_of(std::uint8_t opcode) { return static_cast<bitwise_op>(((opcode >> 3) & 7) - 4); }

} // namespace tavelin::handlers
