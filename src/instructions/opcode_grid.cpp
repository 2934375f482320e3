/*
 * Lays out the 256 opcodes as plain text, one row per high digit. Both public functions pass
 * grid_of a cell width and a function from opcode to text; grid_of does the headers and the order,
 * append_cell the padding.
 */
#include "opcode_grid.h"

#include <cstddef>
#include <string_view>

#include "opcode_table.h"

namespace tavelin {

namespace {

constexpr std::string_view hex_digits = "0123456789ABCDEF";

// The text right-aligned in a cell of width characters and a space before it.
void append_cell(std::string& grid, std::string_view text, std::size_t width)
{
    grid += ' ';
    // Longer text is not cut and would push the rest of its row to the right, so width must cover
    // the longest entry; "PUSH PSW" fills its 8 exactly.
    if (text.size() < width) grid.append(width - text.size(), ' ');
    grid += text;
}

template <typename cell_text>
std::string grid_of(std::size_t width, cell_text text_of)
{
    std::string grid = "  ";
    for (char low : hex_digits) append_cell(grid, std::string{'x', low}, width);
    grid += '\n';
    for (std::size_t high = 0; high < 16; ++high) {
        grid += hex_digits[high];
        grid += 'x';
        // Row C, column 3 is 12 * 16 + 3 = 195, opcode C3.
        for (std::size_t low = 0; low < 16; ++low) append_cell(grid, text_of(high * 16 + low), width);
        grid += '\n';
    }
    return grid;
}

} // namespace

std::string state_grid()
{
    return grid_of(2, [](std::size_t opcode) {
        const int states = state_counts[opcode];
        return states == 0 ? std::string(".") : std::to_string(states);
    });
}

std::string mnemonic_grid()
{
    return grid_of(8, [](std::size_t opcode) {
        const std::string_view text = mnemonics[opcode];
        return text.empty() ? std::string(".") : std::string(text);
    });
}

} // namespace tavelin
