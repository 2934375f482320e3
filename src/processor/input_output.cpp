// IN from the keypad port and OUT to the display port.

#include <array>
#include <string>
#include <string_view>

#include "handlers.h"
#include "machine/hex_text.h"
#include "machine/registers.h"
#include "processor/operands.h"

namespace tavelin::handlers {

namespace {

constexpr cell_text keypad_port = "00";
constexpr cell_text display_port = "02";

// The display buffer, left to right; saved_display keeps its texts in the same order.
constexpr cell_address display_cell(std::size_t i) { return {display_buffer_first + static_cast<std::int32_t>(i)}; }

// Saves the buffer, then writes the dark code into every cell.
void blank_display(machine& m)
{
    note_saved_display(m);
    for (std::size_t i = 0; i < display_buffer_size; ++i) m.saved_display[i] = read_memory(m, display_cell(i));
    for (std::size_t i = 0; i < display_buffer_size; ++i) write_memory(m, display_cell(i), "00");
}

// Writes the saved texts back; an empty saved text makes its access a read.
void restore_display(machine& m)
{
    for (std::size_t i = 0; i < display_buffer_size; ++i) write_memory(m, display_cell(i), m.saved_display[i]);
}

} // namespace

branch input(machine& m, std::uint8_t)
{
    // An empty key_code (no key released since start-up) makes the write a read: A keeps its value.
    if (operand_byte(m, 1) == keypad_port) write_register(m, 'A', m.key_code);
    ++m.pc;
    return unconditional;
}

branch output(machine& m, std::uint8_t)
{
    if (operand_byte(m, 1) == display_port) {
        // Bit 0 of A decides: "0" blanks; "1" (or no eighth bit at all) restores.
        const std::string bits = hex_bin(read_register(m, 'A'));
        if (bits.size() == 8 && bits[7] == '0')
            blank_display(m);
        else
            restore_display(m);
    }
    ++m.pc;
    return unconditional;
}

} // namespace tavelin::handlers
