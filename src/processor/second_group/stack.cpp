// PUSH and POP of the register pairs and of the flag word, and the three 16-bit moves of H and L:
// E3 (swap with the stack pointer itself), EB (copy into D and E) and F9 (store at a direct address).

#include <array>
#include <string>

#include "machine/hex_text.h"
#include "processor/conventions.h"
#include "second_group.h"
#include "stack.h"

namespace tavelin::second_group {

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
std::string flag_byte(const machine_state& m)
{
    const std::array<char, 8> bits{bit_of(m.flag_s), bit_of(m.flag_z), '0', '0', '0',
                                   bit_of(m.flag_p), '0', bit_of(m.flag_cy)};
    return bin_hex(std::string_view(bits.data(), bits.size()));
}

// Sets the four flags from a flag byte. A text that is not two upper-case hex digits gives a shorter
// bit text; a missing bit counts as 0.
void take_flag_byte(machine_state& m, std::string_view byte)
{
    const std::string bits = hex_bin(byte);
    const auto is_one = [&bits](std::size_t position) { return position < bits.size() && bits[position] == '1'; };
    m.flag_s = is_one(0);
    m.flag_z = is_one(1);
    m.flag_p = is_one(5);
    m.flag_cy = is_one(7);
}

} // namespace

branch push_pair(machine_state& m, std::uint8_t opcode)
{
    const register_pair pair = pair_of(opcode);
    push(m, [&m, pair] { return read_register(m, pair.low); }, [&m, pair] { return read_register(m, pair.high); });
    return unconditional;
}

branch push_flag_word(machine_state& m, std::uint8_t opcode)
{
    push(m, [&m] { return flag_byte(m); }, [&m] { return read_register(m, 'A'); });
    return unconditional;
}

branch pop_pair(machine_state& m, std::uint8_t opcode)
{
    const register_pair pair = pair_of(opcode);
    pop(m, [&m, pair](std::string_view high) { write_register(m, pair.high, high); },
        [&m, pair](std::string_view low) { write_register(m, pair.low, low); });
    return unconditional;
}

branch pop_flag_word(machine_state& m, std::uint8_t opcode)
{
    std::string a;
    pop(m, [&a](std::string_view high) { a = high; }, [&m](std::string_view low) { take_flag_byte(m, low); });
    write_register(m, 'A', a);
    return unconditional;
}

branch exchange_hl_with_stack_pointer(machine_state& m, std::uint8_t opcode)
{
    const std::string old = m.stack_pointer;
    note_stack_pointer_overwrite(m);
    m.stack_pointer = hl_address(m);
    const std::string_view old_text = old;
    write_register(m, 'H', old_text.substr(0, 2));
    write_register(m, 'L', old_text.size() > 2 ? old_text.substr(old_text.size() - 2) : old_text);
    return unconditional;
}

branch copy_hl_into_de(machine_state& m, std::uint8_t opcode)
{
    write_register(m, 'D', read_register(m, 'H'));
    write_register(m, 'E', read_register(m, 'L'));
    return unconditional;
}

branch store_hl_direct(machine_state& m, std::uint8_t opcode)
{
    const std::string address = direct_address(m);
    write_memory(m, address, read_register(m, 'L'));
    write_memory(m, dec_hex(hex_dec(address) + 1), read_register(m, 'H'));
    m.pc += 2;
    return unconditional;
}

} // namespace tavelin::second_group
