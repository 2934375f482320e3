// INR, DCR and MVI: one register, or M, the cell at H followed by L (bits 5 to 3 of the opcode).

#include <string>

#include "handlers.h"
#include "processor/conventions.h"

namespace tavelin::first_group {

namespace {

using byte_rule = std::int32_t (*)(machine_state&, std::int32_t);

// Applies INR's or DCR's rule to the register or the cell. A cell stores its text unchanged, so the
// result goes back as two digits.
void step_operand(machine_state& m, std::uint8_t opcode, byte_rule rule)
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

} // namespace

branch inr(machine_state& m, std::uint8_t opcode)
{
    step_operand(m, opcode, byte_increment);
    return unconditional;
}

branch dcr(machine_state& m, std::uint8_t opcode)
{
    step_operand(m, opcode, byte_decrement);
    return unconditional;
}

// MVI M reads the cell at HL before the immediate byte and then writes that byte into it.
branch mvi(machine_state& m, std::uint8_t opcode)
{
    const char target = destination_register(opcode);
    if (target == 'M') {
        const cell_address address = hl_cell(m);
        read_memory(m, address);
        write_memory(m, address, operand_byte(m, 1));
    } else {
        write_register(m, target, operand_byte(m, 1));
    }
    return unconditional; // pc moves on after the delay
}

} // namespace tavelin::first_group
