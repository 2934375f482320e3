#pragma once

// Opcode families described once and expanded into a 256-entry dispatch array at compile time.

#include <array>
#include <cstdint>
#include <string_view>

#include "conventions.h"
#include "machine/hex_text.h"

namespace tavelin {

struct opcode_family {
    std::string_view name;               // the family's mnemonic, for the reader
    bool (*matches)(std::uint8_t opcode); // which opcodes belong to it
    instruction_handler run;             // nullptr: no instruction, no effect, no time
};

// True when every opcode from first to last belongs to exactly one family, and no other opcode to any.
template <std::size_t N>
constexpr bool covers_exactly_once(const std::array<opcode_family, N>& families, int first, int last)
{
    for (int opcode = 0; opcode < 256; ++opcode) {
        int owners = 0;
        for (const auto& family : families)
            if (family.matches(static_cast<std::uint8_t>(opcode))) ++owners;
        const bool in_group = opcode >= first && opcode <= last;
        if (owners != (in_group ? 1 : 0)) return false;
    }
    return true;
}

template <std::size_t N>
constexpr std::array<instruction_handler, 256> expand(const std::array<opcode_family, N>& families)
{
    std::array<instruction_handler, 256> table{};
    for (int opcode = 0; opcode < 256; ++opcode)
        for (const auto& family : families)
            if (family.matches(static_cast<std::uint8_t>(opcode))) table[static_cast<std::size_t>(opcode)] = family.run;
    return table;
}

// Value of an opcode text that is exactly two upper-case hex digits, or -1 (such a text names nothing).
constexpr int opcode_value(std::string_view command) noexcept
{
    return byte_value(command);
}

} // namespace tavelin
