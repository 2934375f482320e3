// ADD, ADC, SUB and SBB into A; the operand is bits 2 to 0 of the opcode (a register, M or A itself).

#include <string>

#include "handlers.h"
#include "processor/conventions.h"

namespace tavelin::first_group {

namespace {

using byte_rule = std::int32_t (*)(machine_state&, std::int32_t, std::int32_t);

// ADD and ADC read the operand (M: H, L, then the cell) before A; with A as operand A is read once.
void accumulate(machine_state& m, std::uint8_t opcode, byte_rule rule)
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
void subtract(machine_state& m, std::uint8_t opcode, byte_rule rule, bool memory_keeps_carry)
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

} // namespace

branch add(machine_state& m, std::uint8_t opcode)
{
    accumulate(m, opcode, byte_sum);
    return unconditional;
}

branch adc(machine_state& m, std::uint8_t opcode)
{
    accumulate(m, opcode, byte_sum_carry_out);
    return unconditional;
}

branch sub(machine_state& m, std::uint8_t opcode)
{
    subtract(m, opcode, byte_difference, true);
    return unconditional;
}

branch sbb(machine_state& m, std::uint8_t opcode)
{
    subtract(m, opcode, byte_difference_floor, false);
    return unconditional;
}

} // namespace tavelin::first_group
