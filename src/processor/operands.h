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
#include "machine/text_paths.h"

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

// The byte a cell's or a register's result ends in: its last two characters, or all of a shorter
// result, kept in place. The instructions' reads give it instead of a text; it reads as the text.
class byte_chars {
public:
    constexpr byte_chars() noexcept = default;
    constexpr byte_chars(char high, char low) noexcept : chars_{high, low}, size_(2) {}
    constexpr explicit byte_chars(std::string_view text) noexcept
    {
        if (text.size() >= 2) {
            chars_[0] = text[text.size() - 2];
            chars_[1] = text[text.size() - 1];
            size_ = 2;
        } else if (text.size() == 1) {
            chars_[0] = text[0];
            size_ = 1;
        }
    }
    constexpr std::string_view view() const noexcept { return {chars_, size_}; }
    constexpr operator std::string_view() const noexcept { return view(); }
    constexpr std::size_t size() const noexcept { return size_; }
    constexpr bool empty() const noexcept { return size_ == 0; }
    friend constexpr bool operator==(const byte_chars& a, std::string_view b) noexcept { return a.view() == b; }
    friend constexpr bool operator==(const byte_chars& a, const byte_chars& b) noexcept { return a.view() == b.view(); }
    // compare() rather than <=> on the views: libc++ 13 of the WebAssembly build has no <=> for string_view.
    friend constexpr auto operator<=>(const byte_chars& a, const byte_chars& b) noexcept { return a.view().compare(b.view()) <=> 0; }

private:
    char chars_[2]{};
    std::uint8_t size_ = 0;
};


// Registers by one-letter name, through register_.
// The byte of register_'s result for a value read: the last two characters of the name followed by
// the value, or nothing for a letter that names no register (an empty value).
byte_chars register_result_byte(char name, std::string_view value);
inline byte_chars read_register(machine_state& m, char name)
{
    const std::string_view value = register_at(m, name, "");
    if (value.size() == 2) return {value[0], value[1]};
    return register_result_byte(name, value);
}
void write_register(machine_state& m, char name, std::string_view value);

// Memory through cell; read_memory returns the content, write_memory stores the value text as given.
byte_chars read_memory(machine_state& m, std::string_view address);
void write_memory(machine_state& m, std::string_view address, std::string_view value);

// The same at a numeric address: exactly read_memory and write_memory of dec_hex(address), without
// the text of the address for a cell inside memory.
// The byte of a cell's result for a content read inside memory: the last two characters of the
// address's text followed by the content.
byte_chars cell_result_byte(std::int32_t address, std::string_view content);
inline byte_chars read_memory_at(machine_state& m, std::int32_t address)
{
    if (address < memory_first || address > memory_last || text_paths_only) return read_memory(m, dec_hex(address));
    const std::string_view content = cell_at(m, address, "");
    if (content.size() == 2) return {content[0], content[1]};
    return cell_result_byte(address, content);
}
void write_memory_at(machine_state& m, std::int32_t address, std::string_view value);

// The same reads converted with hex_dec: hex_dec(read_register(m, name)), hex_dec(read_memory(m,
// address)), with the same accesses but no text copy.
std::int32_t register_value_text(std::string_view value, char name); // register_value of a value read
inline std::int32_t register_value(machine_state& m, char name)
{
    const std::string_view value = register_at(m, name, "");
    if (value.size() == 2 && !text_paths_only) {
        const std::int32_t number = hex_pair_value(value[0], value[1]);
        return number < 0 ? 0 : number; // hex_dec's 0 for a text that is not hex
    }
    return register_value_text(value, name);
}
std::int32_t memory_value(machine_state& m, std::string_view address);

// Value texts: two digits for a byte, four for a word, padded with "0" on the left.
std::string byte_text(std::int32_t value);
std::string word_text(std::int32_t value);

// byte_text in place, for the instructions' writes: a 32-bit value has at most eight hex digits.
class byte_digits {
public:
    explicit byte_digits(std::int32_t value)
    {
        if (value >= 0 && value <= 0xFF && !text_paths_only) {
            chars_[0] = hex_digit_char(value >> 4);
            chars_[1] = hex_digit_char(value);
            size_ = 2;
            return;
        }
        const std::string text = byte_text(value);
        for (char c : text) chars_[size_++] = c;
    }
    std::string_view view() const noexcept { return {chars_, size_}; }
    operator std::string_view() const noexcept { return view(); }

private:
    char chars_[8]{};
    std::uint8_t size_ = 0;
};

// The text of a register pair: reads the high register, then the low one, and joins their texts.
std::string pair_text(machine_state& m, char high, char low);

// The address in H and L: pair_text of H and L.
std::string hl_address(machine_state& m);

// A register pair's text as an address of at most four characters, with the index memory_index
// gives it, worked out once for the reads and writes of one instruction.
class cell_address {
public:
    explicit cell_address(std::string_view text) noexcept : size_(static_cast<std::uint8_t>(text.size() < 4 ? text.size() : 4))
    {
        for (std::size_t i = 0; i < size_; ++i) chars_[i] = text[i];
        index_ = memory_index(view());
    }
    std::string_view view() const noexcept { return {chars_, size_}; }
    int index() const noexcept { return index_; }

private:
    char chars_[4]{};
    std::uint8_t size_;
    int index_ = -1;
};

// pair_text of H and L (pair_address of any pair) as a cell_address, with the same reads.
cell_address pair_address_text(char high, char low, std::string_view high_value, std::string_view low_value);
inline cell_address pair_address(machine_state& m, char high, char low)
{
    const std::string_view high_value = register_at(m, high, "");
    const std::string_view low_value = register_at(m, low, "");
    if (high_value.size() == 2 && low_value.size() == 2) {
        const char text[4] = {high_value[0], high_value[1], low_value[0], low_value[1]};
        return cell_address(std::string_view(text, 4));
    }
    return pair_address_text(high, low, high_value, low_value);
}
inline cell_address hl_cell(machine_state& m) { return pair_address(m, 'H', 'L'); }

// read_memory, write_memory and memory_value of the address's text, without taking it apart again.
byte_chars read_memory_text(machine_state& m, const cell_address& address);
inline byte_chars read_memory(machine_state& m, const cell_address& address)
{
    if (address.index() < 0 || text_paths_only) return read_memory_text(m, address);
    const std::string_view content = cell_at(m, memory_first + address.index(), "");
    if (content.size() == 2) return {content[0], content[1]};
    return read_memory_text(m, address);
}
inline void write_memory(machine_state& m, const cell_address& address, std::string_view value)
{
    if (address.index() < 0 || text_paths_only)
        write_memory(m, address.view(), value);
    else
        cell_at(m, memory_first + address.index(), value);
}
std::int32_t memory_value(machine_state& m, const cell_address& address);

// hex_dec of a pair's text, high register read first: 33280 for H = "82", L = "00".
std::int32_t pair_value_text(machine_state& m, char high, char low, std::string_view high_value, std::string_view low_value);
inline std::int32_t pair_value(machine_state& m, char high, char low)
{
    const std::string_view high_value = register_at(m, high, "");
    const std::string_view low_value = register_at(m, low, "");
    if (high_value.size() == 2 && low_value.size() == 2 && !text_paths_only) {
        const std::int32_t h = hex_pair_value(high_value[0], high_value[1]);
        const std::int32_t l = hex_pair_value(low_value[0], low_value[1]);
        return (h | l) < 0 ? 0 : h * 256 + l; // a non-hex character makes the whole text 0
    }
    return pair_value_text(m, high, low, high_value, low_value);
}

// Splits a 16-bit value into a register pair, high register written first.
void write_pair(machine_state& m, char high, char low, std::int32_t value);

// Direct address of a three-byte instruction: reads byte 3, then byte 2, and joins them high first.
std::string direct_address(machine_state& m);

// Byte k (1 or 2) after the opcode: the cell at pc + k.
inline byte_chars operand_byte(machine_state& m, int k) { return read_memory_at(m, m.pc + k); }

// hex_dec of the direct address, with the same reads but no text.
std::int32_t direct_address_value_text(machine_state& m, const byte_chars& high, const byte_chars& low);
inline std::int32_t direct_address_value(machine_state& m)
{
    if (text_paths_only) return hex_dec(direct_address(m));
    const std::int32_t high_address = m.pc + 2;
    // During a run a read inside memory only leaves its address as the current address, which the read
    // of the low byte right after it replaces: the high byte is taken in place.
    if (high_address >= memory_first && high_address <= memory_last && running(m) && m.current_address.size() == 4) {
        const std::string& high = m.memory[static_cast<std::size_t>(high_address - memory_first)];
        const byte_chars low = operand_byte(m, 1);
        if (high.size() == 2 && low.size() == 2) {
            const std::int32_t h = hex_pair_value(high[0], high[1]);
            const std::int32_t l = hex_pair_value(low.view()[0], low.view()[1]);
            return (h | l) < 0 ? 0 : h * 256 + l;
        }
        return direct_address_value_text(m, cell_result_byte(high_address, high), low);
    }
    const byte_chars high = operand_byte(m, 2);
    const byte_chars low = operand_byte(m, 1);
    if (high.size() == 2 && low.size() == 2) {
        const std::int32_t h = hex_pair_value(high.view()[0], high.view()[1]);
        const std::int32_t l = hex_pair_value(low.view()[0], low.view()[1]);
        return (h | l) < 0 ? 0 : h * 256 + l;
    }
    return direct_address_value_text(m, high, low);
}

} // namespace tavelin
