// Transfers: MOV, MVI, LXI, STAX, LDAX, STA, LDA, SHLD, LHLD, and the board's three 16-bit moves of H
// and L: EB (copy into D and E), F9 (store at a direct address) and E3 (swap with the stack pointer
// itself). No flag changes.

#include <string>

#include "handlers.h"
#include "machine/hex_text.h"
#include "processor/operands.h"
#include "stack.h"

namespace tavelin::handlers {

namespace {

// The address after a direct address, as plain dec_hex text (no padding, as the board forms it).
cell_address following_address(const address_text& address)
{
    const std::int32_t value = address_of(address);
    return cell_address::numbered((value < 0 ? 0 : value) + 1); // hex_dec's 0 for a text that is not hex
}

} // namespace

// MOV M,s reads H and L before the source, so MOV M,H and MOV M,L read that register twice; MOV r,r
// touches no register at all.
branch mov(machine& m, std::uint8_t opcode)
{
    const char destination = destination_register(opcode);
    const char source = source_register(opcode);
    if (destination == 'M') {
        const cell_address address = hl_cell(m);
        write_memory(m, address, read_register(m, source));
    } else if (source == 'M') {
        const cell_address address = hl_cell(m);
        write_register(m, destination, read_memory(m, address));
    } else if (destination != source) {
        write_register(m, destination, read_register(m, source));
    }
    return unconditional;
}

// MVI M reads the cell at HL before the immediate byte and then writes that byte into it.
branch mvi(machine& m, std::uint8_t opcode)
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

// Byte 2 goes to the low register first, byte 3 to the high one.
branch lxi_pair(machine& m, std::uint8_t opcode)
{
    write_register(m, pair_low(opcode), operand_byte(m, 1));
    write_register(m, pair_high(opcode), operand_byte(m, 2));
    return unconditional; // pc moves on after the delay
}

branch lxi_sp(machine& m, std::uint8_t)
{
    write_stack_pointer(m, direct_address(m));
    limit_stack_pointer(m);
    return unconditional; // pc moves on after the delay
}

branch stax(machine& m, std::uint8_t opcode)
{
    const cell_address address = pair_address(m, pair_high(opcode), pair_low(opcode));
    write_memory(m, address, read_register(m, 'A'));
    return unconditional;
}

branch ldax(machine& m, std::uint8_t opcode)
{
    const cell_address address = pair_address(m, pair_high(opcode), pair_low(opcode));
    write_register(m, 'A', read_memory(m, address));
    return unconditional;
}

// SHLD is the one transfer that moves pc on itself, before its delay; the others leave it to the loop.
// The board's F9 (SPHL) is the same store with its own state count.
branch shld(machine& m, std::uint8_t)
{
    const address_text address = direct_address(m);
    write_memory(m, cell_address::of_text(address), read_register(m, 'L'));
    write_memory(m, following_address(address), read_register(m, 'H'));
    m.pc += 2;
    return unconditional;
}

branch lhld(machine& m, std::uint8_t)
{
    const address_text address = direct_address(m);
    write_register(m, 'L', read_memory(m, cell_address::of_text(address)));
    write_register(m, 'H', read_memory(m, following_address(address)));
    return unconditional; // pc moves on after the delay
}

// STA reads the target cell before it reads A, then writes A's text into that cell.
branch sta(machine& m, std::uint8_t)
{
    const cell_address address = cell_address::of_text(direct_address(m));
    read_memory(m, address);
    write_memory(m, address, read_register(m, 'A'));
    return unconditional; // pc moves on after the delay
}

branch lda(machine& m, std::uint8_t)
{
    const cell_address address = cell_address::of_text(direct_address(m));
    write_register(m, 'A', read_memory(m, address));
    return unconditional; // pc moves on after the delay
}

branch copy_hl_into_de(machine& m, std::uint8_t)
{
    write_register(m, 'D', read_register(m, 'H'));
    write_register(m, 'E', read_register(m, 'L'));
    return unconditional;
}

branch exchange_hl_with_stack_pointer(machine& m, std::uint8_t)
{
    const address_text old = m.stack_pointer;
    note_stack_pointer_overwrite(m);
    m.stack_pointer = pair_text(m, 'H', 'L');
    const std::string_view old_text = old;
    write_register(m, 'H', cell_text::fitted(old_text.substr(0, 2)));
    write_register(m, 'L', cell_text::fitted(old_text.size() > 2 ? old_text.substr(old_text.size() - 2) : old_text));
    return unconditional;
}

} // namespace tavelin::handlers
