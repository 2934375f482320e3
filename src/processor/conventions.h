#pragma once

// What every instruction handler does the same way: operand bytes, register and memory access, 16-bit
// composition and splitting, and the board's own arithmetic rules. Both opcode groups use these by name.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "machine/machine_state.h"
#include "machine/panel_port.h"

namespace tavelin {

// An instruction handler: the machine, the window it pumps, and the opcode's value.
using instruction_handler = void (*)(machine_state& m, panel_port& port, std::uint8_t opcode);

// Operand register order of the opcodes' 3-bit fields: B C D E H L M A (M = the cell at H followed by L).
inline constexpr std::array<char, 8> register_order{'B', 'C', 'D', 'E', 'H', 'L', 'M', 'A'};
constexpr char source_register(std::uint8_t opcode) noexcept { return register_order[opcode & 7]; }
constexpr char destination_register(std::uint8_t opcode) noexcept { return register_order[(opcode >> 3) & 7]; }

// Register pair of the opcodes' bits 5 and 4: B C, D E, H L. The fourth value (SP, PSW) names no pair of
// the register file; its opcodes are decoded on their own.
constexpr char pair_high(std::uint8_t opcode) noexcept { return register_order[(opcode >> 3) & 6]; }
constexpr char pair_low(std::uint8_t opcode) noexcept { return register_order[((opcode >> 3) & 6) + 1]; }

// Last two characters of a text (the content part of a cell or register result).
std::string last_two(std::string_view text);

// Byte k (1 or 2) after the opcode: the cell at pc + k.
std::string operand_byte(machine_state& m, int k);

// Registers by one-letter name, through register_.
std::string read_register(machine_state& m, char name);
void write_register(machine_state& m, char name, std::string_view value);

// Memory through cell; read_memory returns the content, write_memory stores the value text as given.
std::string read_memory(machine_state& m, std::string_view address);
void write_memory(machine_state& m, std::string_view address, std::string_view value);

// The same reads converted with hex_dec: hex_dec(read_register(m, name)), hex_dec(read_memory(m,
// address)), with the same accesses but no text copy.
std::int32_t register_value(machine_state& m, char name);
std::int32_t memory_value(machine_state& m, std::string_view address);

// Value texts: two digits for a byte, four for a word, padded with "0" on the left.
std::string byte_text(std::int32_t value);
std::string word_text(std::int32_t value);

// The text of a register pair: reads the high register, then the low one, and joins their texts.
std::string pair_text(machine_state& m, char high, char low);

// The address in H and L: pair_text of H and L.
std::string hl_address(machine_state& m);

// hex_dec of a pair's text, high register read first: 33280 for H = "82", L = "00".
std::int32_t pair_value(machine_state& m, char high, char low);

// Splits a 16-bit value into a register pair, high register written first.
void write_pair(machine_state& m, char high, char low, std::int32_t value);

// Direct address of a three-byte instruction: reads byte 3, then byte 2, and joins them high first.
std::string direct_address(machine_state& m);

// The board's arithmetic rules. Each leaves its value in alu_result, returns it and sets its flags. None
// of them wraps: a value that leaves the range is replaced by a fixed value.
std::int32_t byte_increment(machine_state& m, std::int32_t v);                      // INR
std::int32_t byte_decrement(machine_state& m, std::int32_t v);                      // DCR
std::int32_t word_increment(machine_state& m, std::int32_t v);                      // INX
std::int32_t word_decrement(machine_state& m, std::int32_t v);                      // DCX
std::int32_t word_sum(machine_state& m, std::int32_t a, std::int32_t b);            // DAD
std::int32_t byte_sum(machine_state& m, std::int32_t a, std::int32_t b);            // ADD, ADI
std::int32_t byte_sum_carry_out(machine_state& m, std::int32_t a, std::int32_t b);  // ADC, ACI
std::int32_t byte_difference(machine_state& m, std::int32_t a, std::int32_t v);     // SUB, SUI
std::int32_t byte_difference_floor(machine_state& m, std::int32_t a, std::int32_t v); // SBB, SBI

} // namespace tavelin
