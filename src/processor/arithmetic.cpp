// Arithmetic: INR and DCR of a register or M, INX, DCX and DAD of the pairs and the stack pointer, ADD,
// ADC, SUB and SBB with a register or M, the same with the byte after the opcode (ADI ACI SUI SBI), and
// DAA. The board's rules of alu.h bring each result back into range; none of them wraps.

#include <array>
#include <string>

#include "handlers.h"
#include "machine/hex_text.h"
#include "processor/alu.h"
#include "processor/operands.h"
#include "stack.h"

namespace tavelin::handlers {

namespace {

using value_rule = std::int32_t (*)(machine&, std::int32_t); // the rules of INR, DCR, INX and DCX

// Applies INR's or DCR's rule to the register or the cell. A cell stores its text unchanged, so the
// result goes back as two digits.
void step_operand(machine& m, std::uint8_t opcode, value_rule rule)
{
    const char target = destination_register(opcode);
    if (target == 'M') {
        const cell_address address = hl_cell(m);
        const std::int32_t value = memory_value(m, address);
        write_memory(m, address, byte_digits(rule(m, value)));
    } else {
        const std::int32_t value = register_value(m, target);
        write_register(m, target, byte_digits(rule(m, value)));
    }
}

void step_pair(machine& m, std::uint8_t opcode, value_rule rule)
{
    const char high = pair_high(opcode);
    const char low = pair_low(opcode);
    const std::int32_t value = pair_value(m, high, low);
    write_pair(m, high, low, rule(m, value));
}

void step_stack_pointer(machine& m, value_rule rule)
{
    write_stack_pointer(m, address_text::digits(static_cast<std::uint32_t>(rule(m, stack_pointer_value(m)))));
    limit_stack_pointer(m);
}

using byte_rule = std::int32_t (*)(machine&, std::int32_t, std::int32_t);

// ADD and ADC read the operand (M: H, L, then the cell) before A; with A as operand A is read once.
void accumulate(machine& m, std::uint8_t opcode, byte_rule rule)
{
    const char source = source_register(opcode);
    std::int32_t operand = 0;
    if (source == 'M') {
        const cell_address address = hl_cell(m);
        operand = memory_value(m, address);
    } else if (source != 'A') {
        operand = register_value(m, source);
    }
    const std::int32_t accumulator = register_value(m, 'A');
    if (source == 'A') operand = accumulator;
    write_register(m, 'A', byte_digits(rule(m, operand, accumulator)));
}

// SUB and SBB: A minus the operand. A register operand is read before A; with M, H and L are read,
// then A, then the cell. SUB M is the one form that leaves the carry as it was. With A as operand the
// result is "00" without A being read.
void subtract(machine& m, std::uint8_t opcode, byte_rule rule, bool memory_keeps_carry)
{
    const char source = source_register(opcode);
    if (source == 'A') {
        m.flag_cy = false;
        write_register(m, 'A', "00");
        m.flag_z = true;
    } else {
        std::int32_t operand = 0;
        std::int32_t accumulator = 0;
        if (source == 'M') {
            const cell_address address = hl_cell(m);
            accumulator = register_value(m, 'A');
            operand = memory_value(m, address);
            if (!memory_keeps_carry) m.flag_cy = false;
        } else {
            m.flag_cy = false;
            operand = register_value(m, source);
            accumulator = register_value(m, 'A');
        }
        write_register(m, 'A', byte_digits(rule(m, accumulator, operand)));
    }
}

struct arithmetic_rule {
    std::int32_t (*apply)(machine& m, std::int32_t a, std::int32_t v);
    bool subtracts; // reads A before byte 2 and moves pc itself; the additions the other way round, and
                    // their pc moves on after the delay (the table says so)
};

// By bits 5..3 of the opcode (0 to 3 here): ADI, ACI, SUI, SBI. The carry is cleared first and never
// taken in.
constexpr std::array<arithmetic_rule, 4> arithmetic_rules{{
    {[](machine& m, std::int32_t a, std::int32_t v) { return byte_sum(m, a, v); }, false},
    {[](machine& m, std::int32_t a, std::int32_t v) { return byte_sum_carry_out(m, a, v); }, false},
    {[](machine& m, std::int32_t a, std::int32_t v) {
         m.flag_cy = false;
         return byte_difference(m, a, v);
     },
     true},
    {[](machine& m, std::int32_t a, std::int32_t v) {
         m.flag_cy = false;
         return byte_difference_floor(m, a, v);
     },
     true},
}};

} // namespace

branch inr(machine& m, std::uint8_t opcode)
{
    step_operand(m, opcode, byte_increment);
    return unconditional;
}

branch dcr(machine& m, std::uint8_t opcode)
{
    step_operand(m, opcode, byte_decrement);
    return unconditional;
}

branch inx_pair(machine& m, std::uint8_t opcode)
{
    step_pair(m, opcode, word_increment);
    return unconditional;
}

branch dcx_pair(machine& m, std::uint8_t opcode)
{
    step_pair(m, opcode, word_decrement);
    return unconditional;
}

branch inx_sp(machine& m, std::uint8_t)
{
    step_stack_pointer(m, word_increment);
    return unconditional;
}

branch dcx_sp(machine& m, std::uint8_t)
{
    step_stack_pointer(m, word_decrement);
    return unconditional;
}

// HL is read first; DAD H adds HL to itself without reading it again, and DAD SP takes the stack
// pointer's text, which is no register access.
branch dad(machine& m, std::uint8_t opcode)
{
    constexpr std::uint8_t stack_pointer_pair = 0x30;
    const std::int32_t hl = pair_value(m, 'H', 'L');
    std::int32_t operand = hl;
    if ((opcode & 0x30) == stack_pointer_pair)
        operand = stack_pointer_value(m);
    else if (pair_high(opcode) != 'H')
        operand = pair_value(m, pair_high(opcode), pair_low(opcode));
    write_pair(m, 'H', 'L', word_sum(m, operand, hl));
    return unconditional;
}

branch add(machine& m, std::uint8_t opcode)
{
    accumulate(m, opcode, byte_sum);
    return unconditional;
}

branch adc(machine& m, std::uint8_t opcode)
{
    accumulate(m, opcode, byte_sum_carry_out);
    return unconditional;
}

branch sub(machine& m, std::uint8_t opcode)
{
    subtract(m, opcode, byte_difference, true);
    return unconditional;
}

branch sbb(machine& m, std::uint8_t opcode)
{
    subtract(m, opcode, byte_difference_floor, false);
    return unconditional;
}

branch arithmetic_immediate(machine& m, std::uint8_t opcode)
{
    const arithmetic_rule& rule = arithmetic_rules[(opcode >> 3) & 3];
    std::int32_t a = 0;
    std::int32_t v = 0;
    if (rule.subtracts) {
        a = register_value(m, 'A');
        v = operand_value(m, 1);
    } else {
        v = operand_value(m, 1);
        a = register_value(m, 'A');
    }
    write_register(m, 'A', byte_digits(rule.apply(m, a, v)));
    if (rule.subtracts) ++m.pc;
    return unconditional;
}

// A's value in decimal keeps its last two digits; a hundreds digit sets the carry.
branch daa(machine& m, std::uint8_t)
{
    m.flag_cy = false;
    const std::int32_t value = register_value(m, 'A'); // at most 255: two hex digits
    if (value > 99) m.flag_cy = true;
    const char digits[2] = {static_cast<char>('0' + value % 100 / 10), static_cast<char>('0' + value % 10)};
    write_register(m, 'A', cell_text::pair(digits[0], digits[1]));
    return unconditional;
}

} // namespace tavelin::handlers
