#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavelin {

// Value of a text of one to four hex digits, either case. hex_dec never throws: an empty text, a text
// with a non-hex character and a text of more than four digits all give 0.
std::int32_t hex_dec(std::string_view hex) noexcept;

// Upper-case hex without leading zeros; a negative value gives its eight 32-bit two's complement digits.
std::string dec_hex(std::int32_t dec);

// Eight bit characters, most significant first, to up to two hex digits; a group of four that is not a
// bit pattern (or is cut short) appends nothing.
std::string bin_hex(std::string_view bits);

// Two upper-case hex digits to up to eight bit characters; a character that is not an upper-case hex
// digit appends nothing.
std::string hex_bin(std::string_view hex);

// Helpers for the hot paths: value of one upper-case hex digit or -1, and fixed-width upper-case hex.
constexpr int hex_digit_value(char c) noexcept
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
std::string hex_width(std::int32_t value, int width); // dec_hex padded with "0" on the left to width

// Upper-cased copy (ASCII letters only, as the board's texts are ASCII).
std::string upper(std::string_view text);

} // namespace tavelin
