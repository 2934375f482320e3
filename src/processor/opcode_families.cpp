/*
 * Turns a two-character hex text into its value, "3E" into 62, and gives -1 otherwise.
 */
#include "opcode_families.h"

#include "machine/hex_text.h"

namespace tavelin {

int opcode_value(std::string_view command) noexcept
{
    if (command.size() != 2) return -1;
    const int high = hex_digit_value(command[0]);
    const int low = hex_digit_value(command[1]);
    return (high < 0 || low < 0) ? -1 : high * 16 + low;
}

} // namespace tavelin
