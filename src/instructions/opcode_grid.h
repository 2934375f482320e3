#pragma once

// The opcode table laid out as an 8080 data sheet lays it out: 16 rows (the high digit) by 16 columns
// (the low digit) with hex headers, so that a reader checks a state count or a mnemonic at a glance.

#include <string>

namespace tavelin {

// The machine states of every opcode (a conditional one: taken), "." where no time passes.
std::string state_grid();

// The mnemonics without data operands, "." where the opcode names no instruction.
std::string mnemonic_grid();

} // namespace tavelin
