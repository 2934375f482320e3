// ANA, XRA, ORA and CMP with a register or M (A0..BF) and with the byte after the opcode (ANI XRI ORI
// CPI), and the bitwise and compare steps they share.

#include "logic_compare.h"

#include <array>
#include <string>

#include "handlers.h"
#include "machine/hex_text.h"
#include "processor/operands.h"

namespace tavelin::handlers {

namespace {

// Always in line: clang (the WebAssembly build) leaves it out of line, a call for every operand read.
[[gnu::always_inline]] inline cell_text read_operand(machine& m, const operand& source)
{
    return source.register_name != 0 ? read_register(m, source.register_name) : read_memory(m, source.address);
}

// Outside a run every read echoes into the display buffer, and an operand that lies in the buffer can
// change from one read to the next; the reads are then repeated as the board makes them. During a run
// nothing echoes, so the first reads give the texts of every later one.
bool reads_echo(const machine_state& m) { return !running(m); }

// Character i of a bit text, or 0 where the text is too short.
char bit_at(std::string_view bits, std::size_t i) { return i < bits.size() ? bits[i] : '\0'; }

// The operand named by bits 2..0; M reads H, then L, and keeps the address in `address`.
operand operand_of(machine& m, std::uint8_t opcode)
{
    const char name = source_register(opcode);
    if (name != 'M') return {name, {}};
    return {0, hl_cell(m)};
}

} // namespace

namespace {

// The bitwise rule character by character, for operands that are not two whole bytes or reads that
// echo (and so are repeated for every bit, as the board makes them). Out of line: a run of hex bytes
// never comes here.
// The operand comes as its two fields: a reference to it would keep it in memory in the WebAssembly
// build, and its handlers would set up a stack frame for it on every instruction.
[[gnu::noinline]] cell_text bit_by_bit(machine& m, bitwise_op op, char source_register_name,
                                       cell_address source_address, cell_text a_text, cell_text b_text)
{
    const operand source{source_register_name, source_address};
    const bool echo = reads_echo(m);
    std::string a_bits = hex_bin(a_text);
    std::string b_bits = hex_bin(b_text);
    std::array<char, 8> result{};
    std::size_t length = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        if (i > 0 && echo) {
            a_bits = hex_bin(read_register(m, 'A'));
            b_bits = hex_bin(read_operand(m, source));
        }
        // A missing character is an empty text: it differs from a bit, and equals another missing one.
        const char a = bit_at(a_bits, i);
        const char b = bit_at(b_bits, i);
        if (a == b) {
            if (op == bitwise_op::exclusive_or_op)
                result[length++] = '0';
            else if (a != '\0')
                result[length++] = a;
        } else {
            result[length++] = op == bitwise_op::and_op ? '0' : '1';
        }
    }
    return cell_text::fitted(bin_hex(std::string_view(result.data(), length))); // up to two digits
}

// A := A op operand, built bit by bit from the hex_bin texts; clears flag_cy, sets flag_z from the
// result "00". Reads A, then the operand, for every bit; writes A. In line in its handlers, as compare:
// the call and the operand passed through memory cost a sixth of an ORA.
[[gnu::always_inline]] inline void bitwise_into_a(machine& m, bitwise_op op, const operand& source)
{
    m.flag_cy = false;
    m.flag_z = false;
    const cell_text a_text = read_register(m, 'A');
    const cell_text b_text = read_operand(m, source);
    const int a_byte = byte_value(a_text);
    const int b_byte = byte_value(b_text);
    cell_text value;
    if (!reads_echo(m) && a_byte >= 0 && b_byte >= 0) [[likely]] {
        // Two whole bytes (eight bits each) and no echo between the reads: the bit-by-bit rule is the
        // plain operation, and its byte_text is two digits.
        const int result = op == bitwise_op::and_op  ? (a_byte & b_byte)
                           : op == bitwise_op::or_op ? (a_byte | b_byte)
                                                     : (a_byte ^ b_byte);
        value = byte_digits(result);
    } else {
        value = bit_by_bit(m, op, source.register_name, source.address, a_text, b_text);
    }
    if (value == cell_text("00")) m.flag_z = true;
    write_register(m, 'A', value);
}

// Compares the texts of A and the operand: flag_z when equal, flag_cy and flag_s both when A's text
// is less. Reads A, then the operand, three times; A is not written.
[[gnu::always_inline]] inline void compare(machine& m, const operand& source)
{
    m.flag_z = false;
    const bool echo = reads_echo(m);
    cell_text a = read_register(m, 'A');
    cell_text b = read_operand(m, source);
    if (a == b) m.flag_z = true;
    if (echo) {
        a = read_register(m, 'A');
        b = read_operand(m, source);
    }
    if (a >= b) {
        m.flag_cy = false;
        m.flag_s = false;
    }
    if (echo) {
        a = read_register(m, 'A');
        b = read_operand(m, source);
    }
    if (a < b) {
        m.flag_cy = true;
        m.flag_s = true;
    }
}

} // namespace

branch logic_with_operand(machine& m, std::uint8_t opcode)
{
    const operand source = operand_of(m, opcode);
    bitwise_into_a(m, bitwise_op_of(opcode), source);
    return unconditional;
}

branch logic_with_a(machine& m, std::uint8_t)
{
    // A AND A and A OR A are A: nothing is read or written, flag_z keeps its value.
    m.flag_cy = false;
    return unconditional;
}

branch exclusive_or_with_a(machine& m, std::uint8_t)
{
    m.flag_cy = false;
    m.flag_z = true;
    write_register(m, 'A', "00");
    return unconditional;
}

branch compare_with_operand(machine& m, std::uint8_t opcode)
{
    const operand source = operand_of(m, opcode);
    compare(m, source);
    return unconditional;
}

branch compare_with_a(machine& m, std::uint8_t)
{
    m.flag_z = true;
    m.flag_cy = false;
    m.flag_s = false;
    return unconditional;
}

branch logic_immediate(machine& m, std::uint8_t opcode)
{
    bitwise_into_a(m, bitwise_op_of(opcode), operand{0, cell_address::numbered(m.pc + 1)});
    ++m.pc;
    return unconditional;
}

branch compare_immediate(machine& m, std::uint8_t)
{
    compare(m, operand{0, cell_address::numbered(m.pc + 1)});
    ++m.pc;
    return unconditional;
}

} // namespace tavelin::handlers
