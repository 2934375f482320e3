#pragma once

// How an opcode family is described: its mnemonic pattern, its length, which opcodes it takes, its
// handler and how the run loop paces it. Both opcode groups list their families this way;
// opcode_table.h joins the two lists into the one table of 256 opcodes.

#include <cstdint>
#include <string_view>

#include "conventions.h"
#include "machine/hex_text.h"
#include "pacing.h"

namespace tavelin {

// The pattern is Intel syntax with the opcode's varying fields as placeholders:
//   d    register in bits 5..3 (B C D E H L M A)     s    register in bits 2..0
//   rp   register pair in bits 5..4 (B D H SP)       cc   condition in bits 5..3 (NZ Z NC C PO PE P M)
//   n    restart number in bits 5..3                 d8, d16, a16   the byte, word or address after it
// An empty pattern: the opcode names no instruction.
// The delay of every instruction comes after its handler. A few instructions do something more around
// it, which a key handler running inside the delay can see: the loop does that from the table.
enum class around_delay : std::uint8_t {
    nothing,
    pump_after,     // one pump more after the delay (JMP), so a program looping on itself lets the panel react
    pump_before,    // one pump more before the delay (PCHL)
    pc_after_delay, // pc moves on to the last byte after the delay, not inside the handler
};

struct opcode_family {
    std::string_view pattern;              // "MVI d,d8"
    int length;                            // bytes of the instruction, the opcode included
    bool (*matches)(std::uint8_t opcode);  // which opcodes belong to the family
    instruction_handler run;               // nullptr: nothing happens and no time passes
    around_delay around = around_delay::nothing;
    int not_taken_states = 0;              // a conditional call or return whose condition fails; 0: as taken
};

// The family predicates. bits: the opcodes whose bits under mask equal value, but for the ones excepted.
template <std::uint8_t mask, std::uint8_t value, std::uint8_t... excepted>
constexpr bool bits(std::uint8_t opcode) noexcept
{
    return (opcode & mask) == value && ((opcode != excepted) && ...);
}

// one_of: exactly the opcodes listed.
template <std::uint8_t... listed>
constexpr bool one_of(std::uint8_t opcode) noexcept { return ((opcode == listed) || ...); }

// Value of an opcode text that is exactly two upper-case hex digits, or -1 (such a text names nothing).
constexpr int opcode_value(std::string_view command) noexcept
{
    return byte_value(command);
}

} // namespace tavelin
