#pragma once

// The handlers of the opcodes A0..FF, one per opcode family. Each takes the opcode's value and reads
// what varies inside its family (condition, register pair, operation, operand) from the opcode's bits.

#include <cstdint>

#include "machine/machine_state.h"
#include "processor/conventions.h"

namespace tavelin::second_group {

// Jumps, calls and returns; the condition is bits 5..3 of the opcode (NZ Z NC C PO PE P M).
branch jump(machine_state& m, std::uint8_t opcode);               // C3
branch conditional_jump(machine_state& m, std::uint8_t opcode);   // Jcc
branch call(machine_state& m, std::uint8_t opcode);               // CD
branch conditional_call(machine_state& m, std::uint8_t opcode);   // Ccc
branch return_from_call(machine_state& m, std::uint8_t opcode);   // C9
branch conditional_return(machine_state& m, std::uint8_t opcode); // Rcc
branch jump_to_hl(machine_state& m, std::uint8_t opcode);         // E9

// Stack, flag word and exchange; the register pair is bits 5..4 of the opcode (B D H).
branch push_pair(machine_state& m, std::uint8_t opcode);
branch push_flag_word(machine_state& m, std::uint8_t opcode);                 // F5
branch pop_pair(machine_state& m, std::uint8_t opcode);
branch pop_flag_word(machine_state& m, std::uint8_t opcode);                  // F1
branch exchange_hl_with_stack_pointer(machine_state& m, std::uint8_t opcode); // E3
branch copy_hl_into_de(machine_state& m, std::uint8_t opcode);                // EB
branch store_hl_direct(machine_state& m, std::uint8_t opcode);                // F9

// Logic and compare with a register or M; the operation is bits 5..3, the operand bits 2..0.
branch logic_with_operand(machine_state& m, std::uint8_t opcode);
branch logic_with_a(machine_state& m, std::uint8_t opcode);         // A7, B7
branch exclusive_or_with_a(machine_state& m, std::uint8_t opcode);  // AF
branch compare_with_operand(machine_state& m, std::uint8_t opcode);
branch compare_with_a(machine_state& m, std::uint8_t opcode);       // BF

// The same operations with the byte after the opcode; the operation is bits 5..3.
branch arithmetic_immediate(machine_state& m, std::uint8_t opcode); // C6 CE D6 DE
branch logic_immediate(machine_state& m, std::uint8_t opcode);      // E6 EE F6
branch compare_immediate(machine_state& m, std::uint8_t opcode);    // FE

// Ports and the return to the monitor.
branch input(machine_state& m, std::uint8_t opcode);             // DB
branch output(machine_state& m, std::uint8_t opcode);            // D3
branch return_to_monitor(machine_state& m, std::uint8_t opcode); // E7

} // namespace tavelin::second_group
