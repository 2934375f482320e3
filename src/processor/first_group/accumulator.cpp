// RLC, RRC, RAL, RAR, DAA and CMA on the accumulator; STC, CMC and NOP. The rotates and CMA work on
// A's eight-character bit text, most significant bit first; DAA on the decimal digits of its value.

#include <string>
#include <string_view>

#include "handlers.h"
#include "machine/hex_text.h"
#include "processor/conventions.h"

namespace tavelin::first_group {

namespace {

// Characters first .. first + count - 1 (counted from 1) of a bit text, as many of them as it has.
std::string_view bits_part(std::string_view bits, std::size_t first, std::size_t count)
{
    return first > bits.size() ? std::string_view{} : bits.substr(first - 1, count);
}

} // namespace

// Bit 3 of the opcode chooses the direction (0 left, 1 right), bit 4 whether the old carry is shifted
// in (RAL, RAR) or the bit shifted out comes round again (RLC, RRC). The bit shifted out is the carry.
void rotate(machine_state& m, panel_port& port, std::uint8_t opcode)
{
    const bool left = (opcode & 0x08) == 0;
    const bool through_carry = (opcode & 0x10) != 0;
    const bool carry_before = m.flag_cy;
    const std::string bits = hex_bin(read_register(m, 'A'));
    const std::string_view out = left ? bits_part(bits, 1, 1) : bits_part(bits, 8, 1);
    m.flag_cy = out == "1";
    const std::string_view in = through_carry ? (carry_before ? "1" : "0") : out;
    const std::string_view kept = left ? bits_part(bits, 2, 7) : bits_part(bits, 1, 7);
    std::string rotated;
    if (!left) rotated += in;
    rotated += kept;
    if (left) rotated += in;
    write_register(m, 'A', bin_hex(rotated));
    pace(m, port, opcode);
}

// A's value in decimal keeps its last two digits; a hundreds digit sets the carry.
void daa(machine_state& m, panel_port& port, std::uint8_t opcode)
{
    m.flag_cy = false;
    const std::string digits = std::to_string(hex_dec(read_register(m, 'A')));
    if (digits.size() > 2) m.flag_cy = true;
    write_register(m, 'A', last_two(digits));
    pace(m, port, opcode);
}

void cma(machine_state& m, panel_port& port, std::uint8_t opcode)
{
    std::string bits = hex_bin(read_register(m, 'A'));
    for (char& bit : bits) bit = bit == '0' ? '1' : '0';
    write_register(m, 'A', bin_hex(bits));
    pace(m, port, opcode);
}

void stc(machine_state& m, panel_port& port, std::uint8_t opcode)
{
    m.flag_cy = true;
    pace(m, port, opcode);
}

void cmc(machine_state& m, panel_port& port, std::uint8_t opcode)
{
    m.flag_cy = !m.flag_cy;
    pace(m, port, opcode);
}

void nop(machine_state& m, panel_port& port, std::uint8_t opcode) { pace(m, port, opcode); }

} // namespace tavelin::first_group
