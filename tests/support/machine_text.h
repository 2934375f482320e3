#pragma once

// Reading a machine in tests: one cell by address, the display buffer as one text, and the slot of a
// register letter.

#include <cstddef>
#include <string>
#include <string_view>

#include "machine/machine_state.h"

namespace tavelin::testing {

// Slot of a register letter in machine_state::registers (1..8 = A B C D E F L H), npos for any other
// letter. The tests spell the order out themselves rather than trust the machine's own table.
inline std::size_t register_index(char name) { return std::string_view("?ABCDEFLH").find(name); }

inline tavelin::cell_text& cell_text(machine_state& m, int address)
{
    return m.memory.at(static_cast<std::size_t>(address - memory_first));
}

// The eight buffer cells 83F8..83FF, each followed by a space: "7F 5B 3F 3F 00 00 4F 79 ".
inline std::string buffer_text(machine_state& m)
{
    std::string all;
    for (int a = display_buffer_first; a < display_buffer_first + display_buffer_size; ++a)
        all += std::string(cell_text(m, a)) + " ";
    return all;
}

} // namespace tavelin::testing
