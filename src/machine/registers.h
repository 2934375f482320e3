#pragma once

#include <string>
#include <string_view>

#include "machine_state.h"

namespace tavelin {

// The only way to the register file. name_register: "A".."F", "L", "H", "NO" or empty (read the
// current register); value_register: empty to read, otherwise the new value. Returns the name followed
// by the value, or an empty text. Outside run mode it echoes the register into the display buffer.
std::string register_(machine_state& m, std::string_view name_register, std::string_view value_register);

// A register by its one-letter name: exactly register_(name, value_register), but returning only the
// value (empty for a letter that names no register). During a run it works on the register in place
// without text copies; the instructions use it on their hot path. The view is valid until the register
// is next written.
std::string_view register_at(machine_state& m, char name, std::string_view value_register);

// Sets the panel mode when newmode is not empty; returns the mode after the call.
const std::string& mode(machine_state& m, std::string_view newmode);

// True while the power is on and no program runs: the keypad may act as the monitor.
bool condition(const machine_state& m) noexcept;

} // namespace tavelin
