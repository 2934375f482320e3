#pragma once

// A line of the code view with the names of the program the editor loaded: the label of the address
// in a column of its own, and a word operand that is a label or an EQU shown as that name with the
// word beside it, "8205  C3 02 82  LOOP:  JMP LOOP (8202)". No Qt.

#include <cstdint>
#include <string>

#include "assembler/line_map.h"
#include "machine/machine_state.h"
#include "processor/disassembler.h"

namespace tavelin::inspector {

std::string named_code_line(const machine_state& m, std::int32_t address, const disassembly& instruction,
                            const assembler::line_map& program);

} // namespace tavelin::inspector
