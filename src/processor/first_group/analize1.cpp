#include "processor/analize.h"

#include "families.h"

namespace tavelin {

namespace {

constexpr std::array<instruction_handler, 256> dispatch = expand(first_group::families);

} // namespace

// A text that is not two upper-case hex digits, an unassigned opcode and one of the second group all
// find no handler and change nothing.
void analize1(machine_state& m, panel_port& port, std::string_view command)
{
    const int opcode = opcode_value(command);
    if (opcode < 0) return;
    if (const instruction_handler run = dispatch[static_cast<std::size_t>(opcode)]) run(m, port, static_cast<std::uint8_t>(opcode));
}

} // namespace tavelin
