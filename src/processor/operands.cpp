/*
 * Builds fixed-width hex texts and holds the uncommon branches of two inline helpers:
 * write_register comes here for a value that is not two characters long, direct_address_value when
 * its in-place read does not apply.
 */
#include "operands.h"

#include "machine/hex_text.h"
#include "machine/memory.h"
#include "machine/registers.h"

namespace tavelin {

std::string last_two(std::string_view text)
{
    return std::string(text.size() > 2 ? text.substr(text.size() - 2) : text);
}

std::string byte_text(std::int32_t value)
{
    // The digit picks below keep only the low eight bits, so a value outside 00..FF goes to
    // hex_width instead.
    if (value < 0 || value > 0xFF) return hex_width(value, 2);
    return {hex_digit_char(value >> 4), hex_digit_char(value)};
}

std::string word_text(std::int32_t value)
{
    if (value < 0 || value > 0xFFFF) return hex_width(value, 4);
    // Each shift brings one hex digit to the low four bits: 33280 gives "8200".
    return {hex_digit_char(value >> 12), hex_digit_char(value >> 8), hex_digit_char(value >> 4), hex_digit_char(value)};
}

std::int32_t direct_address_value_slowly(machine& m)
{
    const std::int32_t value = address_of(direct_address(m));
    // A negative result means the text names no address; it becomes 0, as on the inline path.
    return value < 0 ? 0 : value;
}

void write_short_register(machine& m, char name, cell_text value)
{
    if (value.empty()) {
        read_register(m, name);
        return;
    }
    // "7" is stored as "07".
    const cell_text padded = cell_text::pair('0', value[0]);
    register_at(m, register_letter(name), &padded);
}

} // namespace tavelin
