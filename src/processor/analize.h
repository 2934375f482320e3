#pragma once

// The board's two procedures that execute an instruction, one per opcode group (glossary names). Each
// executes one instruction given as its two-character opcode text, its delay included; a text that
// names no instruction of its group does nothing and takes no time.

#include <string_view>

#include "machine/machine_state.h"
#include "machine/panel_port.h"

namespace tavelin {

// The first group ends here, the second group begins above it.
inline constexpr int first_group_last_opcode = 0x9F;

void analize1(machine& m, panel_port& port, std::string_view command); // 00..9F
void analize2(machine& m, panel_port& port, std::string_view command); // A0..FF

} // namespace tavelin
