#pragma once

// The board's state and an assembly as JSON texts for the page's inspector and editor.

#include <string>
#include <string_view>

#include "assembler/assembler.h"
#include "machine/machine_state.h"
#include "machine/user_message.h"

namespace tavelin::web {

// Mode, registers, flags, pc, stack pointer, current address and every memory cell.
std::string state_json(const machine_state& m);

// The written bytes with their addresses, the address to open, the address of each source line (-1 for
// a line that writes nothing), and every diagnostic with its message id and arguments.
std::string assembly_json(const assembler::assembly& result);

// A message for the user: its context, English text, plain value and arguments, for the page to
// translate and render as the window does.
std::string message_json(const user_message& message);

// A JSON string literal of text (UTF-8 passed through).
std::string json_string(std::string_view text);

} // namespace tavelin::web
