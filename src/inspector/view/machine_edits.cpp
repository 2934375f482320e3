/*
 * Puts the student's typed values into the machine. Each edit parses or checks its text and asks
 * editable() before it writes, so a refused edit returns false and leaves the machine as it was.
 */
#include "inspector/view/machine_edits.h"

#include <string>

#include "machine/hex_text.h"
#include "machine/memory.h"
#include "machine/registers.h"

namespace tavelin::inspector {

bool editable(const machine_state& m) { return condition(m); }

bool edit_cell(machine& m, std::int32_t address, std::string_view text)
{
    const std::optional<std::int32_t> value = parse_hex(text, 2);
    if (!editable(m) || !value || address < memory_first || address > memory_last) return false;
    // Keeps the first four characters cell() gives before the write; the last call passes them
    // back as the address, so the edited address does not stay the one cell() was last given.
    const std::string remembered = cell(m, "", "").substr(0, 4);
    cell(m, hex_width(address, 4), hex_width(*value, 2));
    cell(m, remembered, "");
    return true;
}

bool edit_register(machine& m, char name, std::string_view text)
{
    const std::optional<std::int32_t> value = parse_hex(text, 2);
    // A name without a slot of its own, slot 0, is refused.
    if (!editable(m) || !value || register_slot(name) == 0) return false;
    register_(m, std::string_view(&name, 1), hex_width(*value, 2));
    return true;
}

bool edit_stack_pointer(machine& m, std::string_view text)
{
    const std::optional<std::int32_t> value = parse_hex(text, 4);
    if (!editable(m) || !value) return false;
    m.stack_pointer = address_text::digits(static_cast<std::uint32_t>(*value));
    return true;
}

bool edit_flag(machine& m, flag which, std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Tested after the spaces are trimmed: " 1 " sets the flag, while "10" or an empty text is
    // refused.
    if (!editable(m) || (text != "0" && text != "1")) return false;
    const bool set = text == "1";
    switch (which) {
    case flag::cy: m.flag_cy = set; break;
    case flag::z: m.flag_z = set; break;
    case flag::s: m.flag_s = set; break;
    case flag::p: m.flag_p = set; break;
    }
    return true;
}

} // namespace tavelin::inspector
