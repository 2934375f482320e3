#pragma once

#include <string>
#include <string_view>

#include "hex_text.h"
#include "machine_state.h"

namespace tavelin {

// The only way to the register file. name_register: "A".."F", "L", "H", "NO" or empty (read the
// current register); value_register: empty to read, otherwise the new value, one character padded with
// "0" (a value of more than two characters is no text a register holds: it is dropped and the call
// reads). Returns the name followed by the value, or an empty text. Outside run mode it echoes the register into the display buffer.
std::string register_(machine& m, std::string_view name_register, std::string_view value_register);

// Slot in machine_state::registers of a one-letter register name, either case, or 0 for none.
constexpr int register_slot(char name) noexcept { return register_index(register_letter(name)); }

// The access register_(name, value) makes to one of the eight registers, value null to read; the value
// is stored as it is. Returns the register's value. Out of line: the echo outside a run.
cell_text access_register(machine& m, register_name name, const cell_text* value);

// The same, in place during a run: the instructions use it on their hot path. An access outside a
// run, the read of a register never used (which fills it) and a write a recorder hears of go out of
// line, so that the common access makes no call: after a call the handler would load again every
// value of the machine it had, the mode first.
// A write a recorder hears of is made in place too when the recorder's room takes the old value
// (machine_state.h): register_at_recorded, apart so that the common access is laid out as without one.
cell_text register_at_slowly(machine& m, register_name name, const cell_text* value);
// The same for a write, the value passed by value, as cell_write_slowly and for the same reason.
[[gnu::noinline]] cell_text register_write_slowly(machine& m, register_name name, cell_text value);
inline cell_text register_at_out_of_line(machine& m, register_name name, const cell_text* value)
{
    return value ? register_write_slowly(m, name, *value) : register_at_slowly(m, name, nullptr);
}
inline cell_text register_at_recorded(machine& m, register_name name, const cell_text* value)
{
    if (!running(m) || !value) return register_at_out_of_line(m, name, value);
    cell_text& slot = m.registers[static_cast<std::size_t>(name)];
    if (!noted_in_room(m, static_cast<location>(first_register_location + register_index(name)), slot, *value))
        return register_at_out_of_line(m, name, value);
    slot = *value;
    m.current_register = name;
    return *value;
}
inline cell_text register_at(machine& m, register_name name, const cell_text* value = nullptr)
{
    cell_text& slot = m.registers[static_cast<std::size_t>(name)];
    if (!running(m) || (value ? m.hook.recorder != nullptr : slot.empty())) [[unlikely]]
        return register_at_recorded(m, name, value);
    if (value) slot = *value;
    // Taken before the current register is stored: a store of that one-byte name may alias the slot,
    // and the slot would be loaded again.
    const cell_text result = slot;
    m.current_register = name;
    return result;
}

// Sets the panel mode when newmode is one of "addr", "mem", "reg", "run"; any other text changes
// nothing. Returns the mode after the call.
std::string_view mode(machine& m, std::string_view newmode);
inline void mode(machine& m, board_mode newmode) noexcept { m.current_mode = newmode; }

// True while the power is on and no program runs: the keypad may act as the monitor.
bool condition(const machine_state& m) noexcept;

} // namespace tavelin
