// LXI, STAX, LDAX, INX, DCX and DAD: 16-bit values in the register pairs and the stack pointer.

#include <string>
#include <utility>

#include "handlers.h"
#include "machine/hex_text.h"
#include "machine/recorded_writes.h"
#include "processor/conventions.h"

namespace tavelin::first_group {

namespace {

using word_rule = std::int32_t (*)(machine_state&, std::int32_t);

void write_stack_pointer(machine_state& m, std::string text)
{
    note_stack_pointer_overwrite(m);
    m.stack_pointer = std::move(text);
}

// The stack pointer stays inside memory: above 87FF it becomes 87FF, then below 8000 it becomes 8000.
void limit_stack_pointer(machine_state& m)
{
    if (hex_dec(m.stack_pointer) > memory_last) write_stack_pointer(m, "87FF");
    if (hex_dec(m.stack_pointer) < memory_first) write_stack_pointer(m, "8000");
}

void step_pair(machine_state& m, std::uint8_t opcode, word_rule rule)
{
    const char high = pair_high(opcode);
    const char low = pair_low(opcode);
    const std::int32_t value = pair_value(m, high, low);
    write_pair(m, high, low, rule(m, value));
}

void step_stack_pointer(machine_state& m, word_rule rule)
{
    write_stack_pointer(m, word_text(rule(m, hex_dec(m.stack_pointer))));
    limit_stack_pointer(m);
}

} // namespace

// Byte 2 goes to the low register first, byte 3 to the high one.
branch lxi_pair(machine_state& m, std::uint8_t opcode)
{
    write_register(m, pair_low(opcode), operand_byte(m, 1));
    write_register(m, pair_high(opcode), operand_byte(m, 2));
    return unconditional; // pc moves on after the delay
}

branch lxi_sp(machine_state& m, std::uint8_t opcode)
{
    write_stack_pointer(m, direct_address(m));
    limit_stack_pointer(m);
    return unconditional; // pc moves on after the delay
}

branch stax(machine_state& m, std::uint8_t opcode)
{
    const cell_address address = pair_address(m, pair_high(opcode), pair_low(opcode));
    write_memory(m, address, read_register(m, 'A'));
    return unconditional;
}

branch ldax(machine_state& m, std::uint8_t opcode)
{
    const cell_address address = pair_address(m, pair_high(opcode), pair_low(opcode));
    write_register(m, 'A', read_memory(m, address));
    return unconditional;
}

branch inx_pair(machine_state& m, std::uint8_t opcode)
{
    step_pair(m, opcode, word_increment);
    return unconditional;
}

branch dcx_pair(machine_state& m, std::uint8_t opcode)
{
    step_pair(m, opcode, word_decrement);
    return unconditional;
}

branch inx_sp(machine_state& m, std::uint8_t)
{
    step_stack_pointer(m, word_increment);
    return unconditional;
}

branch dcx_sp(machine_state& m, std::uint8_t)
{
    step_stack_pointer(m, word_decrement);
    return unconditional;
}

// HL is read first; DAD H adds HL to itself without reading it again, and DAD SP takes the stack
// pointer's text, which is no register access.
branch dad(machine_state& m, std::uint8_t opcode)
{
    constexpr std::uint8_t stack_pointer_pair = 0x30;
    const std::int32_t hl = pair_value(m, 'H', 'L');
    std::int32_t operand = hl;
    if ((opcode & 0x30) == stack_pointer_pair)
        operand = hex_dec(m.stack_pointer);
    else if (pair_high(opcode) != 'H')
        operand = pair_value(m, pair_high(opcode), pair_low(opcode));
    write_pair(m, 'H', 'L', word_sum(m, operand, hl));
    return unconditional;
}

} // namespace tavelin::first_group
