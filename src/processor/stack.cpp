// PUSH and POP of the register pairs and of the flag word.

#include <array>
#include <string>

#include "handlers.h"
#include "machine/hex_text.h"
#include "processor/operands.h"
#include "stack.h"

namespace tavelin::handlers {

namespace {

struct register_pair {
    char high;
    char low;
};

// Register pairs by bits 5..4 of the opcode; the fourth (PSW) has handlers of its own.
constexpr std::array<register_pair, 3> pairs{{{'B', 'C'}, {'D', 'E'}, {'H', 'L'}}};

constexpr register_pair pair_of(std::uint8_t opcode) { return pairs[(opcode >> 4) & 3]; }

constexpr char bit_of(bool flag) { return flag ? '1' : '0'; }

// The flag byte: s z 0 0 0 p 0 cy, most significant bit first.
cell_text flag_byte(const machine_state& m)
{
    const std::array<char, 8> bits{bit_of(m.flag_s), bit_of(m.flag_z), '0', '0', '0', bit_of(m.flag_p), '0',
                                   bit_of(m.flag_cy)};
    return cell_text::fitted(bin_hex(std::string_view(bits.data(), bits.size())));
}

// Sets the four flags from a flag byte. A text that is not two upper-case hex digits gives a shorter
// bit text; a missing bit counts as 0.
void take_flag_byte(machine& m, std::string_view byte)
{
    const std::string bits = hex_bin(byte);
    const auto is_one = [&bits](std::size_t position) { return position < bits.size() && bits[position] == '1'; };
    m.flag_s = is_one(0);
    m.flag_z = is_one(1);
    m.flag_p = is_one(5);
    m.flag_cy = is_one(7);
}

} // namespace

branch push_pair(machine& m, std::uint8_t opcode)
{
    const register_pair pair = pair_of(opcode);
    push(
        m, [&m, pair] { return read_register(m, pair.low); }, [&m, pair] { return read_register(m, pair.high); });
    return unconditional;
}

branch push_flag_word(machine& m, std::uint8_t)
{
    push(
        m, [&m] { return flag_byte(m); }, [&m] { return read_register(m, 'A'); });
    return unconditional;
}

branch pop_pair(machine& m, std::uint8_t opcode)
{
    const register_pair pair = pair_of(opcode);
    pop(
        m, [&m, pair](cell_text high) { write_register(m, pair.high, high); },
        [&m, pair](cell_text low) { write_register(m, pair.low, low); });
    return unconditional;
}

branch pop_flag_word(machine& m, std::uint8_t)
{
    cell_text a;
    pop(
        m, [&a](cell_text high) { a = high; }, [&m](cell_text low) { take_flag_byte(m, low); });
    write_register(m, 'A', a);
    return unconditional;
}

} // namespace tavelin::handlers
