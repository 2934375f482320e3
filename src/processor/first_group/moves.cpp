// MOV d,s: destination in bits 5 to 3, source in bits 2 to 0; M is the cell at H followed by L. The
// text is copied unchanged and no flag changes.

#include <string>

#include "handlers.h"
#include "processor/conventions.h"

namespace tavelin::first_group {

// MOV M,s reads H and L before the source, so MOV M,H and MOV M,L read that register twice; MOV r,r
// touches no register at all.
branch mov(machine_state& m, std::uint8_t opcode)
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

} // namespace tavelin::first_group
