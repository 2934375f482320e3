#pragma once

#include <string>
#include <string_view>

#include "hex_text.h"
#include "machine_state.h"
#include "recorded_writes.h"
#include "text_paths.h"

namespace tavelin {

// The only way to the register file. name_register: "A".."F", "L", "H", "NO" or empty (read the
// current register); value_register: empty to read, otherwise the new value. Returns the name followed
// by the value, or an empty text. Outside run mode it echoes the register into the display buffer.
std::string register_(machine_state& m, std::string_view name_register, std::string_view value_register);

// Slot in machine_state::registers of a one-letter register name, either case, or 0 for none.
constexpr int register_slot(char name) noexcept
{
    switch (name) {
    case 'A': case 'a': return 1;
    case 'B': case 'b': return 2;
    case 'C': case 'c': return 3;
    case 'D': case 'd': return 4;
    case 'E': case 'e': return 5;
    case 'F': case 'f': return 6;
    case 'L': case 'l': return 7;
    case 'H': case 'h': return 8;
    default: return 0;
    }
}

// register_at for every case but the usual one of a run.
std::string_view register_at_text(machine_state& m, char name, std::string_view value_register);

// A register by its one-letter name: exactly register_(name, value_register), but returning only the
// value (empty for a letter that names no register). During a run a byte is read or written in place
// without text copies; the instructions use it on their hot path. The view is valid until the register
// is next written.
inline std::string_view register_at(machine_state& m, char name, std::string_view value_register)
{
    const int slot_index = register_slot(name);
    if (slot_index == 0) return {};
    std::string& slot = m.registers[static_cast<std::size_t>(slot_index)];
    std::string& current = m.current_register_name;
    if (!running(m) || text_paths_only || slot.size() != 2 || current.size() != 1 || (!value_register.empty() && value_register.size() != 2))
        return register_at_text(m, name, value_register);
    if (!value_register.empty()) {
        if (m.hook.recorder) [[unlikely]] note_register_overwrite(m, slot_index, slot);
        const char high = value_register[0];
        const char low = value_register[1];
        slot.data()[0] = high;
        slot.data()[1] = low;
    }
    current.data()[0] = upper_char(name);
    m.current_register_index = slot_index;
    return slot;
}

// Sets the panel mode when newmode is not empty; returns the mode after the call.
const std::string& mode(machine_state& m, std::string_view newmode);

// True while the power is on and no program runs: the keypad may act as the monitor.
bool condition(const machine_state& m) noexcept;

} // namespace tavelin
