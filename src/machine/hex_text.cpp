/*
 * Converts between numbers, hex text and bit text, one digit or group of four bits at a time.
 * hex_width builds on dec_hex, and bin_hex and hex_bin skip what they cannot read instead of
 * failing, so their results may be shorter than usual.
 */
#include "hex_text.h"

#include <array>

namespace tavelin {

namespace {

// Value of a group of four bit characters, or -1 when the group is not a bit pattern.
int bit_group(std::string_view bits) noexcept
{
    if (bits.size() != 4) return -1;
    int value = 0;
    for (char c : bits) {
        if (c != '0' && c != '1') return -1;
        value = value * 2 + (c - '0');
    }
    return value;
}

} // namespace

std::string dec_hex(std::int32_t dec)
{
    // Unsigned, so the shift brings in zeros and the loop ends for negative values too; -1 fills
    // all eight places.
    auto value = static_cast<std::uint32_t>(dec);
    char text[8];
    int length = 0;
    // The body runs once even for 0, which gives "0".
    do {
        text[7 - length++] = hex_digit_char(static_cast<std::int32_t>(value & 0xF));
        value >>= 4;
    } while (value != 0);
    return std::string(text + 8 - length, static_cast<std::size_t>(length));
}

std::string hex_width(std::int32_t value, int width)
{
    std::string text = dec_hex(value);
    // Pads but never cuts: 0x12345 at width 4 keeps its five digits.
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

std::string bin_hex(std::string_view bits)
{
    std::string result;
    for (std::size_t start = 0; start < 8; start += 4) {
        // substr throws when start is past the end, hence the check for short texts.
        const int value = bit_group(start < bits.size() ? bits.substr(start, 4) : std::string_view{});
        if (value >= 0) result += hex_digit_char(value);
    }
    return result;
}

std::string hex_bin(std::string_view hex)
{
    std::string result;
    for (std::size_t i = 0; i < 2 && i < hex.size(); ++i) {
        const int value = hex_digit_value(hex[i]);
        if (value < 0) continue;
        for (int bit = 3; bit >= 0; --bit) result += ((value >> bit) & 1) ? '1' : '0';
    }
    return result;
}

std::string upper(std::string_view text)
{
    std::string result(text);
    for (char& c : result) c = upper_char(c);
    return result;
}

} // namespace tavelin
