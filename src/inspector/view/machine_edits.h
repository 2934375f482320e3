#pragma once

// What the inspector changes when the student types into it (power on, no program running). Memory
// and registers go the ways the keypad and the instructions use, so the display echo follows as it
// would; the stack pointer and the flags, for which the board has no key, are set in machine_state.
// Each returns false and changes nothing when the text is refused or the board cannot be edited now.
// The caller shows the display and the lamps afterwards. No Qt.

#include <cstdint>
#include <string_view>

#include "machine/machine_state.h"
#include "inspector/view/machine_view.h"

namespace tavelin::inspector {

// True while the inspector may change the board: the power is on and no program runs.
bool editable(const machine_state& m);

// Writes two hex digits (one is taken as 0x) to the cell through `cell`, as typing in "mem" mode
// writes it; then the current address goes back to what it was, so Next does not move.
bool edit_cell(machine& m, std::int32_t address, std::string_view text);

// Writes one or two hex digits to a register through `register`: it becomes the current register and
// is echoed as `register` echoes outside a run.
bool edit_register(machine& m, char name, std::string_view text);

// One to four hex digits as the stack pointer.
bool edit_stack_pointer(machine& m, std::string_view text);

// "0" or "1" for a flag.
bool edit_flag(machine& m, flag which, std::string_view text);

} // namespace tavelin::inspector
