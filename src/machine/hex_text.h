#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavelin {

// Upper-case hex without leading zeros; a negative value gives its eight 32-bit two's complement digits.
std::string dec_hex(std::int32_t dec);

// Eight bit characters, most significant first, to up to two hex digits; a group of four that is not a
// bit pattern (or is cut short) appends nothing.
std::string bin_hex(std::string_view bits);

// Two upper-case hex digits to up to eight bit characters; a character that is not an upper-case hex
// digit appends nothing.
std::string hex_bin(std::string_view hex);

// Helpers for the hot paths: an ASCII letter upper-cased, the upper-case digit of a value 0..15, the
// value of one upper-case hex digit or -1, and fixed-width upper-case hex.
constexpr char upper_char(char c) noexcept { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
constexpr char hex_digit_char(std::int32_t value) noexcept { return "0123456789ABCDEF"[value & 0xF]; }
constexpr int hex_digit_value(char c) noexcept
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
std::string hex_width(std::int32_t value, int width); // dec_hex padded with "0" on the left to width

// Value of every character as an upper-case hex digit, -1 for any other character.
inline constexpr std::array<std::int8_t, 256> upper_hex_digit_values = [] {
    std::array<std::int8_t, 256> values{};
    for (int c = 0; c < 256; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(hex_digit_value(static_cast<char>(c)));
    return values;
}();

// The value of every character as the high and as the low digit of a byte, with a bit of its own for a
// character that is no digit, so that the value of two characters is two loads and an OR: the run loop
// and the instructions convert several such pairs per instruction.
namespace digit_pairs {
inline constexpr std::uint16_t not_a_digit = 0x100;
constexpr std::array<std::uint16_t, 256> digit_values(const std::array<std::int8_t, 256>& values, int weight)
{
    std::array<std::uint16_t, 256> table{};
    for (std::size_t c = 0; c < 256; ++c)
        table[c] = values[c] < 0 ? not_a_digit : static_cast<std::uint16_t>(values[c] * weight);
    return table;
}
} // namespace digit_pairs

inline constexpr auto upper_high_digits = digit_pairs::digit_values(upper_hex_digit_values, 16);
inline constexpr auto upper_low_digits = digit_pairs::digit_values(upper_hex_digit_values, 1);

// Value of a text of exactly two upper-case hex digits, a byte as the board writes it, or -1.
constexpr int byte_value(std::string_view text) noexcept
{
    if (text.size() != 2) return -1;
    const int value =
        upper_high_digits[static_cast<unsigned char>(text[0])] | upper_low_digits[static_cast<unsigned char>(text[1])];
    return value & digit_pairs::not_a_digit ? -1 : value;
}

// Value of every character as a hex digit of either case, -1 for any other character.
inline constexpr std::array<std::int8_t, 256> hex_digit_values = [] {
    std::array<std::int8_t, 256> values{};
    for (auto& value : values) value = -1;
    for (int i = 0; i < 10; ++i) values[static_cast<std::size_t>('0' + i)] = static_cast<std::int8_t>(i);
    for (int i = 0; i < 6; ++i) {
        values[static_cast<std::size_t>('A' + i)] = static_cast<std::int8_t>(10 + i);
        values[static_cast<std::size_t>('a' + i)] = static_cast<std::int8_t>(10 + i);
    }
    return values;
}();

// Value of a text of one to four hex digits, either case. hex_dec never throws: an empty text, a text
// with a non-hex character and a text of more than four digits all give 0. Inline: the run loop and the
// instructions convert several texts per instruction.
constexpr std::int32_t hex_dec(std::string_view hex) noexcept
{
    if (hex.empty() || hex.size() > 4) return 0;
    std::int32_t value = 0;
    for (char c : hex) {
        const int digit = hex_digit_values[static_cast<unsigned char>(c)];
        if (digit < 0) return 0;
        value = value * 16 + digit;
    }
    return value;
}

// hex_dec of two characters when both are hex digits of either case, else -1 (hex_dec gives 0 then).
inline constexpr auto high_digits = digit_pairs::digit_values(hex_digit_values, 16);
inline constexpr auto low_digits = digit_pairs::digit_values(hex_digit_values, 1);

constexpr std::int32_t hex_pair_value(char high, char low) noexcept
{
    const int value = high_digits[static_cast<unsigned char>(high)] | low_digits[static_cast<unsigned char>(low)];
    return value & digit_pairs::not_a_digit ? -1 : value;
}

// True when hex_dec of the two characters is even: a non-hex character makes the value 0, so only two
// hex digits of either case with an odd last one give false. From the table, without a text.
// What last_two_digits_even needs of a character, by table: whether it is a hex digit of either case,
// and whether it is an odd one.
inline constexpr std::uint8_t hex_digit_bit = 1;
inline constexpr std::uint8_t odd_hex_digit_bit = 2;
inline constexpr std::array<std::uint8_t, 256> hex_digit_kinds = [] {
    std::array<std::uint8_t, 256> kinds{};
    for (std::size_t c = 0; c < 256; ++c) {
        const int digit = hex_digit_values[c];
        if (digit >= 0) kinds[c] = static_cast<std::uint8_t>(hex_digit_bit | ((digit & 1) ? odd_hex_digit_bit : 0));
    }
    return kinds;
}();
// In the run loop after every instruction: two loads and no branch.
constexpr bool last_two_digits_even(char high, char low) noexcept
{
    const unsigned odd = (hex_digit_kinds[static_cast<unsigned char>(high)] & hex_digit_bit) &
                         (hex_digit_kinds[static_cast<unsigned char>(low)] >> 1);
    return odd == 0;
}

// Upper-cased copy (ASCII letters only, as the board's texts are ASCII).
std::string upper(std::string_view text);

} // namespace tavelin
