#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "hex_text.h"
#include "machine_state.h"
#include "panel_port.h"
#include "recorded_writes.h"
#include "text_paths.h"

namespace tavelin {

// The only way into memory. address_cell: four hex digits, "INI" or empty; value_cell: empty to read,
// "DIS" for a display read, anything else to write. Returns the address followed by the content for an
// ordinary access, the current address and its content for an empty address, the content alone for
// "DIS", and an empty text for "INI". Outside run mode every ordinary access echoes into the display
// buffer.
std::string cell(machine_state& m, std::string_view address_cell, std::string_view value_cell);

// Draws the next random number of the fill, uniform in [0, 1).
using random_unit_source = std::function<double()>;

// The initialisation "INI" with the fill drawn from next_random: two numbers per cell, 8000 first.
// cell(m, "INI", "") is this with a source reseeded from the clock; a caller that wants the same fill
// again (a check of programs run without a window) hands in a seeded one.
void initialise(machine_state& m, random_unit_source next_random);

// The address of the current cell, as the empty access cell(m, "", "") reports it, with that access's
// echo outside a run.
std::string current_address(machine_state& m);

// cell_at for every case but the usual one of a run.
std::string_view cell_at_text(machine_state& m, std::int32_t address, std::string_view value_cell);

// An ordinary access to the cell at a numeric address: exactly cell(dec_hex(address), value_cell), but
// returning only the content (the floating bus "FF" outside memory). During a run a byte inside memory
// is read or written in place without text copies; the run loop and the instructions use it on their
// hot path. The view is valid until the cell is next written.
inline std::string_view cell_at(machine_state& m, std::int32_t address, std::string_view value_cell)
{
    std::string& current = m.current_address;
    if (address < memory_first || address > memory_last || !running(m) || text_paths_only || current.size() != 4 ||
        (!value_cell.empty() && value_cell.size() != 2))
        return cell_at_text(m, address, value_cell);
    std::string& content = m.memory[static_cast<std::size_t>(address - memory_first)];
    if (!value_cell.empty()) {
        if (m.hook.recorder) [[unlikely]] note_cell_overwrite(m, address - memory_first, content, false);
        if (in_display_buffer(address)) m.display_writes.note_at(address - display_buffer_first);
        const char high = upper_char(value_cell[0]);
        const char low = upper_char(value_cell[1]);
        if (content.size() != 2) content.resize(2);
        content.data()[0] = high;
        content.data()[1] = low;
    }
    // Inside memory dec_hex gives four digits: they become the current address.
    char* text = current.data();
    text[0] = hex_digit_char(address >> 12);
    text[1] = hex_digit_char(address >> 8);
    text[2] = hex_digit_char(address >> 4);
    text[3] = hex_digit_char(address);
    return content;
}

// Copies the eight display-buffer cells to the eight indicators.
void display(machine_state& m, panel_port& port);

// Segment code of one character ("5d" for B), "00" for the empty text, empty for anything unknown.
std::string_view convert(std::string_view hex) noexcept;

// convert read backwards: the character whose segment code this is, of either case ("5D" and "5d" are
// B), or 0 for a code the table has not.
char segment_character(std::string_view code) noexcept;

// The keypad's step through memory: an address past 87FF goes round to 8000, one below 8000 to 87FF.
constexpr int wrapped_address(int address) noexcept
{
    if (address > memory_last) return memory_first;
    if (address < memory_first) return memory_last;
    return address;
}

// Index of an address in memory, or -1 when the address text is not one of 8000..87FF.
int memory_index(std::string_view upper_address) noexcept;

} // namespace tavelin
