#pragma once

// How the instruction handlers reach their operands, all the same way: operand bytes, register and
// memory access, 16-bit composition and splitting. The board's arithmetic rules are in alu.h.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "machine/machine_state.h"
#include "machine/hex_text.h"
#include "machine/memory.h"
#include "machine/panel_port.h"
#include "machine/registers.h"

namespace tavelin {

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

// The byte a cell's result ends in: its last two characters. A cell holding fewer than two characters
// lends the last digits of the address's text, upper-cased as cell gives it.
constexpr cell_text result_byte(std::int32_t address, cell_text content) noexcept
{
    if (content.size() == 2) [[likely]]
        return content;
    if (content.size() == 1) return cell_text::pair(hex_digit_char(address), content[0]);
    return cell_text::pair(hex_digit_char(address >> 4), hex_digit_char(address));
}

// hex_dec of a byte's two characters: either case; a text that is not hex is 0.
constexpr std::int32_t byte_number(cell_text byte) noexcept
{
    const std::int32_t value = hex_pair_value(byte[0], byte[1]);
    return value < 0 ? 0 : value;
}

// Registers by one-letter name, through the register file: a read gives the value, two characters.
inline cell_text read_register(machine& m, char name) { return register_at(m, register_letter(name)); }
// A value of fewer than two characters is written as register_ takes it: one character padded with
// "0", the empty text a read.
void write_short_register(machine& m, char name, cell_text value);
inline void write_register(machine& m, char name, cell_text value)
{
    if (value.size() != 2) [[unlikely]]
        return write_short_register(m, name, value);
    register_at(m, register_letter(name), &value);
}
inline std::int32_t register_value(machine& m, char name) { return byte_number(read_register(m, name)); }

// A cell's address as an instruction forms it: from a text (a register pair, a direct address), exactly
// as cell takes that text, or from a number as dec_hex writes it.
struct cell_address {
    std::int32_t address = no_cell; // 0000..FFFF, or no_cell for a text that names no cell

    static constexpr cell_address of_text(std::string_view text) noexcept { return {tavelin::address_of(text)}; }
    static constexpr cell_address numbered(std::int32_t value) noexcept { return {numbered_address(value)}; }
};

// Memory through the cell's ordinary access: the byte its result ends in, and a write of a value.
inline cell_text read_memory(machine& m, cell_address at)
{
    return result_byte(at.address, at.address < 0 ? access_cell(m, at.address, nullptr) : cell_at(m, at.address));
}
// An empty value makes the access a read.
inline void write_memory(machine& m, cell_address at, cell_text value)
{
    const cell_text* const stored = value.empty() ? nullptr : &value;
    if (at.address < 0) [[unlikely]] {
        access_cell(m, at.address, stored);
        return;
    }
    cell_at(m, at.address, stored);
}
// byte_number of what a read gives, from a cell's content: two hex digits are a cell of two characters,
// whose result is the cell itself, so the length needs no test of its own; any other content (a shorter
// cell, one that is not hex) takes the long way.
inline std::int32_t content_value(std::int32_t address, cell_text content) noexcept
{
    const std::int32_t value = hex_pair_value(content[0], content[1]);
    return value >= 0 ? value : byte_number(result_byte(address, content));
}
inline std::int32_t memory_value(machine& m, cell_address at)
{
    return content_value(at.address, at.address < 0 ? access_cell(m, at.address, nullptr) : cell_at(m, at.address));
}

// The same at the address dec_hex(address) names.
inline cell_text read_memory_at(machine& m, std::int32_t address) { return result_byte(address, cell_at(m, address)); }
inline void write_memory_at(machine& m, std::int32_t address, cell_text value)
{
    cell_at(m, address, value.empty() ? nullptr : &value);
}

// Value texts: two digits for a byte, four for a word, padded with "0" on the left.
std::string byte_text(std::int32_t value);
std::string word_text(std::int32_t value);

// The two digits of a byte the board's rules computed (they keep every byte result within 00..FF).
constexpr cell_text byte_digits(std::int32_t value) noexcept
{
    return cell_text::byte_digits(static_cast<std::uint32_t>(value));
}

// The text of a register pair: reads the high register, then the low one, and joins their texts.
inline address_text pair_text(machine& m, char high, char low)
{
    const cell_text h = read_register(m, high);
    const cell_text l = read_register(m, low);
    return address_text::pair4(h, l);
}

// The address in H and L, and that of any pair, with the same reads.
inline cell_address pair_address(machine& m, char high, char low)
{
    const cell_text h = read_register(m, high);
    const cell_text l = read_register(m, low);
    // Two bytes of two hex digits each join into the four digits of their value; any other texts are
    // joined as they are.
    const std::int32_t hv = hex_pair_value(h[0], h[1]);
    const std::int32_t lv = hex_pair_value(l[0], l[1]);
    if ((hv | lv) >= 0) [[likely]]
        return {hv * 256 + lv};
    return cell_address::of_text(address_text::pair4(h, l));
}
inline cell_address hl_cell(machine& m) { return pair_address(m, 'H', 'L'); }

// hex_dec of a pair's text, high register read first: 33280 for H = "82", L = "00".
inline std::int32_t pair_value(machine& m, char high, char low)
{
    const cell_text h = read_register(m, high);
    const cell_text l = read_register(m, low);
    const std::int32_t hv = hex_pair_value(h[0], h[1]);
    const std::int32_t lv = hex_pair_value(l[0], l[1]);
    return (hv | lv) < 0 ? 0 : hv * 256 + lv; // a non-hex character makes the whole text 0
}

// Splits a 16-bit value into a register pair, high register written first (the word rules keep every
// result within 0000..FFFF).
inline void write_pair(machine& m, char high, char low, std::int32_t value)
{
    write_register(m, high, byte_digits(value >> 8));
    write_register(m, low, byte_digits(value));
}

// hex_dec of the stack pointer's text.
inline std::int32_t stack_pointer_value(const machine_state& m)
{
    const std::int32_t value = address_of(m.stack_pointer);
    return value >= 0 ? value : hex_dec(m.stack_pointer);
}

// Byte k (1 or 2) after the opcode: the cell at pc + k.
inline cell_text operand_byte(machine& m, int k) { return read_memory_at(m, m.pc + k); }
inline std::int32_t operand_value(machine& m, int k)
{
    return content_value(m.pc + k, cell_at(m, m.pc + k));
} // byte_number of it

// Direct address of a three-byte instruction: reads byte 3, then byte 2, and joins them high first.
inline address_text direct_address(machine& m)
{
    const cell_text high = operand_byte(m, 2);
    const cell_text low = operand_byte(m, 1);
    return address_text::pair4(high, low);
}

// The direct address outside a run, or with its bytes at the end of memory.
std::int32_t direct_address_value_slowly(machine& m);

// hex_dec of the direct address. Always in line: it is the body of every jump and call, and out of line
// its call and saved registers cost a third of it.
[[gnu::always_inline]] inline std::int32_t direct_address_value(machine& m)
{
    const std::int32_t low_at = m.pc + 1;
    if (running(m) && low_at >= memory_first && low_at < memory_last) [[likely]] {
        // In a run the read of byte 3 only makes its address current, which the read of byte 2 replaces:
        // both are read in place and byte 2's address becomes current.
        const cell_text* const cells = &m.memory[static_cast<std::size_t>(low_at - memory_first)];
        const cell_text high = result_byte(low_at + 1, cells[1]);
        const cell_text low = result_byte(low_at, cells[0]);
        m.current_address = memory_address_text(low_at);
        const std::int32_t h = hex_pair_value(high[0], high[1]);
        const std::int32_t l = hex_pair_value(low[0], low[1]);
        return (h | l) < 0 ? 0 : h * 256 + l; // a text that is not hex is 0
    }
    return direct_address_value_slowly(m);
}

} // namespace tavelin
