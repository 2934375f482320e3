#include "registers.h"

#include <array>

#include "hex_text.h"
#include "memory.h"

namespace tavelin {

namespace {

constexpr int no_register = 9;

// Index of an upper-cased name in the register table: the letters of register_slot (L before H), and
// "NO" for no register; -1 for any other text.
int register_index(std::string_view name) noexcept
{
    if (name == "NO") return no_register;
    const int slot = name.size() == 1 ? register_slot(name[0]) : 0;
    return slot != 0 ? slot : -1;
}

// Rewrites the right half of the display buffer with four codes through ordinary cell accesses, then
// reopens the address that was current, so the echo rules of memory apply to every step.
void echo_right_half(machine_state& m, const std::array<std::string_view, 4>& codes)
{
    const std::string remembered = current_address(m);
    static constexpr std::array<std::string_view, 4> addresses{"83FC", "83FD", "83FE", "83FF"};
    m.hook.register_echo = true; // these stores are echo, not a change of memory
    for (std::size_t i = 0; i < addresses.size(); ++i) cell(m, addresses[i], codes[i]);
    m.hook.register_echo = false;
    cell(m, remembered, "");
}

} // namespace

std::string register_(machine_state& m, std::string_view name_register, std::string_view value_register)
{
    const std::string name = upper(name_register);
    std::string value(value_register);
    if (value.size() == 1) value.insert(0, 1, '0');

    if (name.empty()) {
        const int current = m.current_register_index;
        if (current < 1 || current > 8) return {};
        return m.current_register_name + m.registers[static_cast<std::size_t>(current)];
    }
    const int index = register_index(name);
    if (index < 0) return {}; // not a register of the board: nothing to name

    std::string result;
    if (index == no_register) {
        echo_right_half(m, {"00", "00", "00", "00"});
    } else {
        std::string& slot = m.registers[static_cast<std::size_t>(index)];
        if (m.hook.recorder && (!value.empty() || slot.empty())) note_register_overwrite(m, index, slot);
        if (!value.empty())
            slot = value;
        else if (slot.empty())
            slot = "00";
        result = name + slot;
        if (!running(m)) {
            const std::string_view shown = slot;
            echo_right_half(m, {convert(name), convert("-"), convert(shown.substr(0, 1)),
                                convert(shown.size() > 1 ? shown.substr(1, 1) : std::string_view{})});
        }
    }
    m.current_register_name = name;
    m.current_register_index = index;
    return result;
}

std::string_view register_at_text(machine_state& m, char name, std::string_view value_register)
{
    const int slot = register_slot(name);
    if (slot == 0) return {};
    register_(m, std::string_view(&name, 1), value_register);
    return m.registers[static_cast<std::size_t>(slot)];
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
