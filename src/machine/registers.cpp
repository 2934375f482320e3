#include "registers.h"

#include <array>
#include <optional>

#include "hex_text.h"
#include "memory.h"

namespace tavelin {

namespace {

// The register table's entry of an upper-cased name: the letters of register_letter (L before H), "NO"
// for no register, none for the empty name; nothing for any other text.
std::optional<register_name> table_entry(std::string_view name) noexcept
{
    if (name.empty()) return register_name::none;
    if (name == "NO") return register_name::NO;
    const register_name letter = name.size() == 1 ? register_letter(name[0]) : register_name::none;
    if (letter == register_name::none) return std::nullopt;
    return letter;
}

// Rewrites the right half of the display buffer with four codes through ordinary cell accesses, then
// reopens the address that was current, so the echo rules of memory apply to every step.
void echo_right_half(machine& m, const std::array<cell_text, 4>& codes)
{
    const std::int32_t remembered = address_of(m.current_address);
    m.hook.register_echo = true;                   // these stores are echo, not a change of memory
    for (std::size_t i = 0; i < codes.size(); ++i) // an empty code (a character convert does not know) reads
        access_cell(m, display_buffer_first + 4 + static_cast<std::int32_t>(i), codes[i].empty() ? nullptr : &codes[i]);
    m.hook.register_echo = false;
    access_cell(m, remembered, nullptr);
}

cell_text code_at(const cell_text& value, std::size_t i)
{
    return i < value.size() ? convert_code(value[i]) : cell_text("00");
}

} // namespace

cell_text access_register(machine& m, register_name name, const cell_text* value)
{
    cell_text& slot = m.registers[static_cast<std::size_t>(name)];
    if (value || slot.empty()) {
        const cell_text stored = value ? *value : cell_text("00");
        note_register_write(m, register_index(name), stored);
        slot = stored;
    }
    const cell_text shown = slot;
    if (!running(m))
        echo_right_half(m, {convert_code(register_text(name)[0]), "40", code_at(shown, 0), code_at(shown, 1)});
    m.current_register = name;
    return shown;
}

cell_text register_write_slowly(machine& m, register_name name, cell_text value)
{
    return register_at_slowly(m, name, &value);
}

cell_text register_at_slowly(machine& m, register_name name, const cell_text* value)
{
    if (!running(m)) return access_register(m, name, value);
    cell_text& slot = m.registers[static_cast<std::size_t>(name)];
    if (value || slot.empty()) {
        const cell_text stored = value ? *value : cell_text("00");
        note_register_write(m, register_index(name), stored);
        slot = stored;
    }
    m.current_register = name;
    return slot;
}

std::string register_(machine& m, std::string_view name_register, std::string_view value_register)
{
    const std::string name = upper(name_register);
    const std::optional<register_name> entry = table_entry(name);
    if (!entry) return {}; // not a register of the board: nothing to name

    if (*entry == register_name::none) {
        const register_name current = m.current_register;
        if (current == register_name::none || current == register_name::NO) return {};
        std::string result(register_text(current));
        result += m.registers[static_cast<std::size_t>(current)];
        return result;
    }
    if (*entry == register_name::NO) {
        echo_right_half(m, {"00", "00", "00", "00"});
        m.current_register = register_name::NO;
        return {};
    }
    std::optional<cell_text> value;
    if (value_register.size() == 1)
        value = cell_text::pair('0', value_register[0]);
    else if (!value_register.empty())
        value = cell_text::of(value_register); // a longer text is dropped
    std::string result = name;
    result += access_register(m, *entry, value ? &*value : nullptr);
    return result;
}

std::string_view mode(machine& m, std::string_view newmode)
{
    if (const std::optional<board_mode> named = mode_named(newmode); named && !newmode.empty()) m.current_mode = *named;
    return mode_text(m.current_mode);
}

bool condition(const machine_state& m) noexcept { return m.power_on && !running(m); }

} // namespace tavelin
