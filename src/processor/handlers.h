#pragma once

// The instruction handlers, one per opcode family of the opcode table (src/processor/opcode_table.h
// attaches them to it), by what they do. Each takes the opcode's value, reads what varies inside its
// family (register, pair, condition, operation, operand) from the opcode's bits, and leaves pc on the
// instruction's last byte; the loop paces it afterwards.

#include <cstdint>

#include "machine/machine_state.h"
#include "processor/operands.h"

namespace tavelin {

// What a handler tells the loop that paces it: whether a conditional instruction's condition held,
// which decides its states. Every other instruction goes on as taken.
enum class branch : bool { not_taken, taken };
inline constexpr branch unconditional = branch::taken;

// An instruction handler: the machine and the opcode's value. It leaves pc on the instruction's last
// byte (a transfer of control: one below its target); the loop paces it afterwards, from the table.
using instruction_handler = branch (*)(machine& m, std::uint8_t opcode);

} // namespace tavelin

namespace tavelin::handlers {

// Transfers (transfers.cpp).
branch mov(machine& m, std::uint8_t opcode);
branch mvi(machine& m, std::uint8_t opcode);
branch lxi_pair(machine& m, std::uint8_t opcode);
branch lxi_sp(machine& m, std::uint8_t opcode);
branch stax(machine& m, std::uint8_t opcode);
branch ldax(machine& m, std::uint8_t opcode);
branch sta(machine& m, std::uint8_t opcode);
branch lda(machine& m, std::uint8_t opcode);
branch shld(machine& m, std::uint8_t opcode); // also F9, the board's SPHL
branch lhld(machine& m, std::uint8_t opcode);
branch copy_hl_into_de(machine& m, std::uint8_t opcode);                // EB
branch exchange_hl_with_stack_pointer(machine& m, std::uint8_t opcode); // E3

// Arithmetic (arithmetic.cpp).
branch inr(machine& m, std::uint8_t opcode);
branch dcr(machine& m, std::uint8_t opcode);
branch inx_pair(machine& m, std::uint8_t opcode);
branch dcx_pair(machine& m, std::uint8_t opcode);
branch inx_sp(machine& m, std::uint8_t opcode);
branch dcx_sp(machine& m, std::uint8_t opcode);
branch dad(machine& m, std::uint8_t opcode);
branch add(machine& m, std::uint8_t opcode);
branch adc(machine& m, std::uint8_t opcode);
branch sub(machine& m, std::uint8_t opcode);
branch sbb(machine& m, std::uint8_t opcode);
branch arithmetic_immediate(machine& m, std::uint8_t opcode); // C6 CE D6 DE
branch daa(machine& m, std::uint8_t opcode);

// Logic and compare (logic_compare.cpp); the operation is bits 5..3, the operand bits 2..0.
branch logic_with_operand(machine& m, std::uint8_t opcode);
branch logic_with_a(machine& m, std::uint8_t opcode);        // A7, B7
branch exclusive_or_with_a(machine& m, std::uint8_t opcode); // AF
branch compare_with_operand(machine& m, std::uint8_t opcode);
branch compare_with_a(machine& m, std::uint8_t opcode);    // BF
branch logic_immediate(machine& m, std::uint8_t opcode);   // E6 EE F6
branch compare_immediate(machine& m, std::uint8_t opcode); // FE

// Rotates, the complement and the carry (rotates.cpp).
branch rotate(machine& m, std::uint8_t opcode);
branch cma(machine& m, std::uint8_t opcode);
branch stc(machine& m, std::uint8_t opcode);
branch cmc(machine& m, std::uint8_t opcode);

// Control (control.cpp); the condition is bits 5..3 of the opcode (NZ Z NC C PO PE P M).
branch jump(machine& m, std::uint8_t opcode);               // C3
branch conditional_jump(machine& m, std::uint8_t opcode);   // Jcc
branch call(machine& m, std::uint8_t opcode);               // CD
branch conditional_call(machine& m, std::uint8_t opcode);   // Ccc
branch return_from_call(machine& m, std::uint8_t opcode);   // C9
branch conditional_return(machine& m, std::uint8_t opcode); // Rcc
branch jump_to_hl(machine& m, std::uint8_t opcode);         // E9
branch return_to_monitor(machine& m, std::uint8_t opcode);  // E7
branch nop(machine& m, std::uint8_t opcode);

// Stack (stack.cpp); the register pair is bits 5..4 of the opcode (B D H).
branch push_pair(machine& m, std::uint8_t opcode);
branch push_flag_word(machine& m, std::uint8_t opcode); // F5
branch pop_pair(machine& m, std::uint8_t opcode);
branch pop_flag_word(machine& m, std::uint8_t opcode); // F1

// Input and output (input_output.cpp).
branch input(machine& m, std::uint8_t opcode);  // DB
branch output(machine& m, std::uint8_t opcode); // D3

} // namespace tavelin::handlers
