#pragma once

// The board's state and an assembly as JSON texts for the page's inspector and editor.

#include <string>
#include <string_view>

#include "assembler/assembler.h"
#include "machine/machine_state.h"

namespace tavelin::web {

// Mode, registers, flags, pc, stack pointer, current address and every memory cell.
std::string state_json(const machine_state& m);

// The written bytes with their addresses, the address to open, and every diagnostic with its message
// id and arguments.
std::string assembly_json(const assembler::assembly& result);

// A JSON string literal of text (UTF-8 passed through).
std::string json_string(std::string_view text);

} // namespace tavelin::web
