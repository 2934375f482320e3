// SHLD, LHLD, STA and LDA: transfers at the direct address of a three-byte instruction.

#include <string>

#include "handlers.h"
#include "machine/hex_text.h"
#include "processor/conventions.h"

namespace tavelin::first_group {

namespace {

// The address after a direct address, as plain dec_hex text (no padding, as the board forms it).
std::string following_address(std::string_view address)
{
    return dec_hex(hex_dec(address) + 1);
}

} // namespace

// SHLD is the one transfer that moves pc on itself, before its delay; the others leave it to the loop.
branch shld(machine_state& m, std::uint8_t opcode)
{
    const std::string address = direct_address(m);
    write_memory(m, address, read_register(m, 'L'));
    write_memory(m, following_address(address), read_register(m, 'H'));
    m.pc += 2;
    return unconditional;
}

branch lhld(machine_state& m, std::uint8_t opcode)
{
    const std::string address = direct_address(m);
    write_register(m, 'L', read_memory(m, address));
    write_register(m, 'H', read_memory(m, following_address(address)));
    return unconditional; // pc moves on after the delay
}

// STA reads the target cell before it reads A, then writes A's text into that cell.
branch sta(machine_state& m, std::uint8_t opcode)
{
    const std::string address = direct_address(m);
    read_memory(m, address);
    write_memory(m, address, read_register(m, 'A'));
    return unconditional; // pc moves on after the delay
}

branch lda(machine_state& m, std::uint8_t opcode)
{
    const std::string address = direct_address(m);
    write_register(m, 'A', read_memory(m, address));
    return unconditional; // pc moves on after the delay
}

} // namespace tavelin::first_group
