#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "hex_text.h"
#include "machine_state.h"
#include "panel_port.h"

namespace tavelin {

// The only way into memory. address_cell: four hex digits, "INI" or empty; value_cell: empty to read,
// "DIS" for a display read, anything else to write (a value of more than two characters is no text a
// cell holds: it is dropped and the access reads). Returns the address followed by the content for an
// ordinary access, the current address and its content for an empty address, the content alone for
// "DIS", and an empty text for "INI". Outside run mode every ordinary access echoes into the display
// buffer.
std::string cell(machine& m, std::string_view address_cell, std::string_view value_cell);

// Draws the next random number of the fill, uniform in [0, 1).
using random_unit_source = std::function<double()>;

// The initialisation "INI" with the fill drawn from next_random: two numbers per cell, 8000 first.
// cell(m, "INI", "") is this with a source reseeded from the clock; a caller that wants the same fill
// again (a check of programs run without a window) hands in a seeded one.
void initialise(machine& m, random_unit_source next_random);

// The address of the current cell, as the empty access cell(m, "", "") reports it.
std::string current_address(machine& m);

// Makes `address` the current address without an access, as a pause before the instruction there shows
// it: the four digits of a number 0000..FFFF. Any other number has no text of four digits and names no
// cell, and as an access to it would, this leaves the current address as it is.
constexpr void set_current_address(machine_state& m, std::int32_t address) noexcept
{
    if (address >= 0 && address <= 0xFFFF)
        m.current_address = address_text::digits(static_cast<std::uint32_t>(address));
}

// A cell's address as the instructions form it: a number 0000..FFFF whose text is four hex digits, or
// no_cell for a text that names no cell at all (not four hex digits), which an access leaves alone.
inline constexpr std::int32_t no_cell = -1;

// The address dec_hex(value) names: its text has four digits from 1000 to FFFF only.
constexpr std::int32_t numbered_address(std::int32_t value) noexcept
{
    return value >= 0x1000 && value <= 0xFFFF ? value : no_cell;
}

// The address a text of four hex digits of either case names, or no_cell.
constexpr std::int32_t address_of(std::string_view text) noexcept
{
    if (text.size() != 4) return no_cell;
    const std::int32_t high = hex_pair_value(text[0], text[1]);
    const std::int32_t low = hex_pair_value(text[2], text[3]);
    return (high | low) < 0 ? no_cell : high * 256 + low;
}

// An ordinary access to the cell at an address as above, exactly cell(text, value) with the text of
// the address: value null to read, otherwise two characters at most, stored upper-cased. Returns the
// content (the floating bus "FF" where no memory answers). Out of line: the echo outside a run.
cell_text access_cell(machine& m, std::int32_t address, const cell_text* value);

// The four digits of every address of memory, so that an access inside memory makes its address current
// with one load: a run does so at every fetch and at most operand accesses.
inline constexpr auto memory_address_texts = [] {
    std::array<address_text, memory_size> texts{};
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = address_text::digits(static_cast<std::uint32_t>(memory_first + i));
    return texts;
}();
constexpr address_text memory_address_text(std::int32_t address) noexcept // 8000..87FF
{
    return memory_address_texts[static_cast<std::size_t>(address - memory_first)];
}

// The access to the cell dec_hex(address) names, in place during a run for a cell inside memory: the run
// loop and the instructions use it on their hot path. An access outside memory or outside a run, and a
// write a recorder hears of, go out of line, so that the common access makes no call: after a call the
// handler would load again every value of the machine it had, the mode first.
// A write a recorder hears of is made in place too when the recorder's room takes the old value
// (machine_state.h): cell_at_recorded, apart so that the common access is laid out as without one.
cell_text cell_at_slowly(machine& m, std::int32_t address, const cell_text* value);
// The same for a write, the value passed by value: the in-place access then hands no address of the
// caller's value out. In WebAssembly a local whose address escapes lives in memory, and every handler
// that writes a cell would set up a stack frame for it.
[[gnu::noinline]] cell_text cell_write_slowly(machine& m, std::int32_t address, cell_text value);
inline cell_text cell_at_out_of_line(machine& m, std::int32_t address, const cell_text* value)
{
    return value ? cell_write_slowly(m, address, *value) : cell_at_slowly(m, address, nullptr);
}
inline cell_text cell_at_recorded(machine& m, std::int32_t address, const cell_text* value);
inline cell_text cell_at(machine& m, std::int32_t address, const cell_text* value = nullptr)
{
    if (address < memory_first || address > memory_last || !running(m) || (value && m.hook.recorder)) [[unlikely]]
        return cell_at_recorded(m, address, value);
    cell_text& content = m.memory[static_cast<std::size_t>(address - memory_first)];
    if (value) {
        if (in_display_buffer(address)) m.display_writes.note_at(address - display_buffer_first);
        content = value->upper();
    }
    m.current_address = memory_address_text(address);
    return content;
}
inline cell_text cell_at_recorded(machine& m, std::int32_t address, const cell_text* value)
{
    if (address < memory_first || address > memory_last || !running(m)) return cell_at_out_of_line(m, address, value);
    cell_text& content = m.memory[static_cast<std::size_t>(address - memory_first)];
    const cell_text stored = value->upper(); // a write: reads come here outside memory or a run only
    if (!noted_in_room(m, static_cast<location>(address - memory_first), content, stored))
        return cell_at_out_of_line(m, address, value);
    if (in_display_buffer(address)) m.display_writes.note_at(address - display_buffer_first);
    content = stored;
    m.current_address = memory_address_text(address);
    return content;
}

// Copies the eight display-buffer cells to the eight indicators.
void display(machine& m, panel_port& port);

// Segment code of one character ("5d" for B), "00" for the empty text, empty for anything unknown.
std::string_view convert(std::string_view hex) noexcept;
cell_text convert_code(char c) noexcept; // convert of one character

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
