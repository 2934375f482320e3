// Control: jumps, calls, returns, PCHL, E7 (the return to the monitor) and NOP. A transfer of control
// leaves pc one below its target, because the run loop and the step add 1 after every instruction. A
// conditional one tells the loop whether it was taken, which decides its states; JMP's and PCHL's extra
// pumps are the loop's, from the opcode table.

#include <array>
#include <string>

#include "handlers.h"
#include "machine/hex_text.h"
#include "machine/registers.h"
#include "processor/operands.h"
#include "stack.h"

namespace tavelin::handlers {

namespace {

// The parity conditions test the value of A (read through register_, so A becomes current), not
// flag_p: even means an even value, not an even number of one bits.
bool a_is_even(machine& m) { return register_value(m, 'A') % 2 == 0; }

// Conditions by bits 5..3 of the opcode: NZ Z NC C PO PE P M. Always in line: clang (the WebAssembly
// build) leaves it out of line for its three callers, and the call costs a sixth of a JNZ there.
[[gnu::always_inline]] inline bool condition_met(machine& m, std::uint8_t opcode)
{
    switch ((opcode >> 3) & 7) {
    case 0: return !m.flag_z;
    case 1: return m.flag_z;
    case 2: return !m.flag_cy;
    case 3: return m.flag_cy;
    case 4: return !a_is_even(m);
    case 5: return a_is_even(m);
    case 6: return !m.flag_s;
    default: return m.flag_s;
    }
}

// Reads byte 3, then byte 2, and sets pc below the address they form.
// In line in every jump and call: out of line its call and saved registers cost a fifth of a jump.
[[gnu::always_inline]] inline void go_to_direct_address(machine& m) { m.pc = direct_address_value(m) - 1; }

// Pushes the address of the next instruction, then goes to the direct address. A 16-bit address is
// four digits, as word_text writes it; word_text itself for any other.
void call_direct_address(machine& m)
{
    const auto next = static_cast<std::uint32_t>(m.pc + 3); // inside memory: pc stays below 87FF in a run
    // The low and the high two of its four digits.
    push(
        m, [next] { return cell_text::byte_digits(next); }, [next] { return cell_text::byte_digits(next >> 8); });
    go_to_direct_address(m);
}

// Pops the return address into pc: the two bytes' texts joined, hex_dec's 0 for a text that is not hex.
void return_to_popped_address(machine& m)
{
    cell_text high;
    cell_text low;
    pop(
        m, [&](cell_text byte) { high = byte; }, [&](cell_text byte) { low = byte; });
    // Each byte a read gives is two characters, so the joined text is the four that address_of reads.
    const std::int32_t high_value = hex_pair_value(high[0], high[1]);
    const std::int32_t low_value = hex_pair_value(low[0], low[1]);
    const std::int32_t target = (high_value | low_value) < 0 ? 0 : high_value * 256 + low_value;
    m.pc = target - 1;
}

} // namespace

branch jump(machine& m, std::uint8_t)
{
    go_to_direct_address(m);
    return unconditional;
}

branch conditional_jump(machine& m, std::uint8_t opcode)
{
    const bool taken = condition_met(m, opcode);
    if (taken)
        go_to_direct_address(m);
    else
        m.pc += 2;
    return taken ? branch::taken : branch::not_taken;
}

branch call(machine& m, std::uint8_t)
{
    call_direct_address(m);
    return unconditional;
}

branch conditional_call(machine& m, std::uint8_t opcode)
{
    const bool taken = condition_met(m, opcode);
    if (taken)
        call_direct_address(m);
    else
        m.pc += 2;
    return taken ? branch::taken : branch::not_taken;
}

branch return_from_call(machine& m, std::uint8_t)
{
    return_to_popped_address(m);
    return unconditional;
}

branch conditional_return(machine& m, std::uint8_t opcode)
{
    const bool taken = condition_met(m, opcode);
    if (taken) return_to_popped_address(m);
    return taken ? branch::taken : branch::not_taken;
}

branch jump_to_hl(machine& m, std::uint8_t)
{
    const std::int32_t target = address_of(pair_text(m, 'H', 'L'));
    m.pc = (target < 0 ? 0 : target) - 1;
    return unconditional;
}

branch return_to_monitor(machine& m, std::uint8_t)
{
    mode(m, board_mode::addr); // the run loop ends after this instruction; no time passes
    return unconditional;
}

branch nop(machine&, std::uint8_t) { return unconditional; }

} // namespace tavelin::handlers
