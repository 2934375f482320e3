#pragma once

// The handlers of the opcodes A0..FF, one per opcode family. Each takes the opcode's value and reads
// what varies inside its family (condition, register pair, operation, operand) from the opcode's bits.

#include <cstdint>

#include "machine/machine_state.h"
#include "machine/panel_port.h"

namespace tavelin::second_group {

// Jumps, calls and returns; the condition is bits 5..3 of the opcode (NZ Z NC C PO PE P M).
void jump(machine_state& m, panel_port& port, std::uint8_t opcode);               // C3
void conditional_jump(machine_state& m, panel_port& port, std::uint8_t opcode);   // Jcc
void call(machine_state& m, panel_port& port, std::uint8_t opcode);               // CD
void conditional_call(machine_state& m, panel_port& port, std::uint8_t opcode);   // Ccc
void return_from_call(machine_state& m, panel_port& port, std::uint8_t opcode);   // C9
void conditional_return(machine_state& m, panel_port& port, std::uint8_t opcode); // Rcc
void jump_to_hl(machine_state& m, panel_port& port, std::uint8_t opcode);         // E9

// Stack, flag word and exchange; the register pair is bits 5..4 of the opcode (B D H).
void push_pair(machine_state& m, panel_port& port, std::uint8_t opcode);
void push_flag_word(machine_state& m, panel_port& port, std::uint8_t opcode);                 // F5
void pop_pair(machine_state& m, panel_port& port, std::uint8_t opcode);
void pop_flag_word(machine_state& m, panel_port& port, std::uint8_t opcode);                  // F1
void exchange_hl_with_stack_pointer(machine_state& m, panel_port& port, std::uint8_t opcode); // E3
void copy_hl_into_de(machine_state& m, panel_port& port, std::uint8_t opcode);                // EB
void store_hl_direct(machine_state& m, panel_port& port, std::uint8_t opcode);                // F9

// Logic and compare with a register or M; the operation is bits 5..3, the operand bits 2..0.
void logic_with_operand(machine_state& m, panel_port& port, std::uint8_t opcode);
void logic_with_a(machine_state& m, panel_port& port, std::uint8_t opcode);         // A7, B7
void exclusive_or_with_a(machine_state& m, panel_port& port, std::uint8_t opcode);  // AF
void compare_with_operand(machine_state& m, panel_port& port, std::uint8_t opcode);
void compare_with_a(machine_state& m, panel_port& port, std::uint8_t opcode);       // BF

// The same operations with the byte after the opcode; the operation is bits 5..3.
void arithmetic_immediate(machine_state& m, panel_port& port, std::uint8_t opcode); // C6 CE D6 DE
void logic_immediate(machine_state& m, panel_port& port, std::uint8_t opcode);      // E6 EE F6
void compare_immediate(machine_state& m, panel_port& port, std::uint8_t opcode);    // FE

// Ports and the return to the monitor.
void input(machine_state& m, panel_port& port, std::uint8_t opcode);             // DB
void output(machine_state& m, panel_port& port, std::uint8_t opcode);            // D3
void return_to_monitor(machine_state& m, panel_port& port, std::uint8_t opcode); // E7

} // namespace tavelin::second_group
