// RLC, RRC, RAL and RAR, CMA, STC and CMC: the accumulator's bits and the carry. The rotates and CMA
// work on A's eight-character bit text, most significant bit first (as a number when A is a byte of
// two hex digits).

#include <string>
#include <string_view>

#include "handlers.h"
#include "machine/hex_text.h"
#include "processor/operands.h"

namespace tavelin::handlers {

namespace {

// Characters first .. first + count - 1 (counted from 1) of a bit text, as many of them as it has.
std::string_view bits_part(std::string_view bits, std::size_t first, std::size_t count)
{
    return first > bits.size() ? std::string_view{} : bits.substr(first - 1, count);
}

// A text of two upper-case hex digits has an eight-character bit text, which the rotates and CMA can
// work on as a number with the same result; any other text goes through its (shorter) bit text.
bool two_hex_digits(std::string_view text) noexcept
{
    return text.size() == 2 && hex_digit_value(text[0]) >= 0 && hex_digit_value(text[1]) >= 0;
}

// The rotates on the bit text as the board forms it, for a text that is no byte.
void rotate_bits(machine& m, std::string_view text, bool left, bool through_carry, bool carry_before)
{
    const std::string bits = hex_bin(text);
    const std::string_view out = left ? bits_part(bits, 1, 1) : bits_part(bits, 8, 1);
    m.flag_cy = out == "1";
    const std::string_view in = through_carry ? (carry_before ? "1" : "0") : out;
    const std::string_view kept = left ? bits_part(bits, 2, 7) : bits_part(bits, 1, 7);
    std::string rotated;
    if (!left) rotated += in;
    rotated += kept;
    if (left) rotated += in;
    write_register(m, 'A', cell_text::fitted(bin_hex(rotated))); // up to two digits
}

} // namespace

// Bit 3 of the opcode chooses the direction (0 left, 1 right), bit 4 whether the old carry is shifted
// in (RAL, RAR) or the bit shifted out comes round again (RLC, RRC). The bit shifted out is the carry.
branch rotate(machine& m, std::uint8_t opcode)
{
    const bool left = (opcode & 0x08) == 0;
    const bool through_carry = (opcode & 0x10) != 0;
    const bool carry_before = m.flag_cy;
    const cell_text text = read_register(m, 'A');
    if (two_hex_digits(text)) {
        const std::int32_t value = hex_dec(text);
        const bool out = left ? (value & 0x80) != 0 : (value & 0x01) != 0;
        const std::int32_t in = (through_carry ? carry_before : out) ? 1 : 0;
        m.flag_cy = out;
        write_register(m, 'A', byte_digits(left ? ((value << 1) & 0xFF) | in : (value >> 1) | (in << 7)));
    } else {
        rotate_bits(m, text, left, through_carry, carry_before);
    }
    return unconditional;
}

// Every bit of A inverted.
branch cma(machine& m, std::uint8_t)
{
    const cell_text text = read_register(m, 'A');
    if (two_hex_digits(text)) {
        write_register(m, 'A', byte_digits(0xFF - hex_dec(text)));
    } else {
        std::string bits = hex_bin(text);
        for (char& bit : bits) bit = bit == '0' ? '1' : '0';
        write_register(m, 'A', cell_text::fitted(bin_hex(bits)));
    }
    return unconditional;
}

branch stc(machine& m, std::uint8_t)
{
    m.flag_cy = true;
    return unconditional;
}

branch cmc(machine& m, std::uint8_t)
{
    m.flag_cy = !m.flag_cy;
    return unconditional;
}

} // namespace tavelin::handlers
