#include "registers.h"

#include <array>

#include "hex_text.h"
#include "memory.h"

namespace tavelin {

namespace {

constexpr int no_register = 9;

struct register_entry {
    std::string_view name;
    int index;
};

// The register table; L comes before H.
constexpr std::array<register_entry, 9> register_table{{
    {"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"E", 5}, {"F", 6}, {"L", 7}, {"H", 8}, {"NO", no_register},
}};

// True when name is the table's name in either case.
bool names(std::string_view table_name, std::string_view name) noexcept
{
    if (name.size() != table_name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if ((c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c) != table_name[i]) return false;
    }
    return true;
}

// Position in the register table of a one-letter name in either case, or -1.
constexpr int letter_position(char letter) noexcept
{
    switch (letter) {
    case 'A': case 'a': return 0;
    case 'B': case 'b': return 1;
    case 'C': case 'c': return 2;
    case 'D': case 'd': return 3;
    case 'E': case 'e': return 4;
    case 'F': case 'f': return 5;
    case 'L': case 'l': return 6;
    case 'H': case 'h': return 7;
    default: return -1;
    }
}

// The table entry of a name in either case, or nullptr. No upper-cased copy: register_ is on the run
// loop's hot path.
const register_entry* find_register(std::string_view name) noexcept
{
    if (name.size() == 1) {
        const int position = letter_position(name[0]);
        return position < 0 ? nullptr : &register_table[static_cast<std::size_t>(position)];
    }
    for (const auto& entry : register_table)
        if (names(entry.name, name)) return &entry;
    return nullptr;
}

// Rewrites the right half of the display buffer with four codes through ordinary cell accesses, then
// reopens the address that was current, so the echo rules of memory apply to every step.
void echo_right_half(machine_state& m, const std::array<std::string_view, 4>& codes)
{
    const std::string remembered = cell(m, "", "").substr(0, 4);
    static constexpr std::array<std::string_view, 4> addresses{"83FC", "83FD", "83FE", "83FF"};
    for (std::size_t i = 0; i < addresses.size(); ++i) cell(m, addresses[i], codes[i]);
    cell(m, remembered, "");
}

// Stores a value as register_ does: one character gets a "0" in front; an empty value leaves the
// register, or makes a never-used one "00". Two characters, the usual case, are set in place.
void store(std::string& slot, std::string_view value)
{
    if (value.size() == 2) {
        const char high = value[0];
        const char low = value[1];
        if (slot.size() != 2) slot.resize(2);
        slot[0] = high;
        slot[1] = low;
    } else if (value.size() == 1) {
        const char digit = value[0];
        slot.assign(1, '0');
        slot += digit;
    } else if (!value.empty()) {
        slot.assign(value);
    } else if (slot.empty()) {
        slot = "00";
    }
}

// Names are one or two letters: a name of the same length is overwritten in place.
void make_current(machine_state& m, const register_entry& entry)
{
    std::string& current = m.current_register_name;
    if (current.size() == entry.name.size())
        for (std::size_t i = 0; i < current.size(); ++i) current[i] = entry.name[i];
    else
        current.assign(entry.name);
    m.current_register_index = entry.index;
}

} // namespace

std::string register_(machine_state& m, std::string_view name_register, std::string_view value_register)
{
    if (name_register.empty()) {
        const int current = m.current_register_index;
        if (current < 1 || current > 8) return {};
        return m.current_register_name + m.registers[static_cast<std::size_t>(current)];
    }
    const register_entry* entry = find_register(name_register);
    if (entry == nullptr) return {}; // not a register of the board: nothing to name
    const std::string_view name = entry->name;

    std::string result;
    if (entry->index == no_register) {
        echo_right_half(m, {"00", "00", "00", "00"});
    } else {
        std::string& slot = m.registers[static_cast<std::size_t>(entry->index)];
        store(slot, value_register);
        result.assign(name);
        result += slot;
        if (!running(m)) {
            const std::string_view shown = slot;
            echo_right_half(m, {convert(name), convert("-"), convert(shown.substr(0, 1)),
                                convert(shown.size() > 1 ? shown.substr(1, 1) : std::string_view{})});
        }
    }
    make_current(m, *entry);
    return result;
}

std::string_view register_at(machine_state& m, char name, std::string_view value_register)
{
    const int position = letter_position(name);
    if (position < 0) return {};
    const register_entry& entry = register_table[static_cast<std::size_t>(position)];
    std::string& slot = m.registers[static_cast<std::size_t>(entry.index)];
    std::string& current = m.current_register_name;
    // The usual case during a run: a byte read or written, a one-letter register current before.
    if (running(m) && slot.size() == 2 && current.size() == 1 && (value_register.empty() || value_register.size() == 2)) {
        if (!value_register.empty()) {
            const char high = value_register[0];
            const char low = value_register[1];
            slot.data()[0] = high;
            slot.data()[1] = low;
        }
        current.data()[0] = entry.name[0];
        m.current_register_index = entry.index;
    } else {
        register_(m, entry.name, value_register);
    }
    return slot;
}

const std::string& mode(machine_state& m, std::string_view newmode)
{
    if (!newmode.empty()) m.current_mode = std::string(newmode);
    return m.current_mode;
}

bool condition(const machine_state& m) noexcept
{
    return m.power_on && !running(m);
}

} // namespace tavelin
