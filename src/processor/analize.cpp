#include "analize.h"

#include "machine/hex_text.h"
#include "opcode_table.h"

namespace tavelin {

// A text that is not two upper-case hex digits, an opcode the board does not execute and one of the
// other group all find no handler and change nothing.
void analize1(machine& m, panel_port& port, std::string_view command)
{
    const int opcode = byte_value(command);
    if (opcode < 0 || opcode > first_group_last_opcode) return;
    execute_instruction(m, port, static_cast<std::uint8_t>(opcode));
}

void analize2(machine& m, panel_port& port, std::string_view command)
{
    const int opcode = byte_value(command);
    if (opcode <= first_group_last_opcode) return; // -1 too
    execute_instruction(m, port, static_cast<std::uint8_t>(opcode));
}

} // namespace tavelin
