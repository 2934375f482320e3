#pragma once

// Reading a machine's memory in tests: one cell by address, and the display buffer as one text.

#include <string>

#include "machine/machine_state.h"

namespace tavelin::testing {

inline std::string& cell_text(machine_state& m, int address)
{
    return m.memory.at(static_cast<std::size_t>(address - memory_first));
}

// The eight buffer cells 83F8..83FF, each followed by a space: "7F 5B 3F 3F 00 00 4F 79 ".
inline std::string buffer_text(machine_state& m)
{
    std::string all;
    for (int a = display_buffer_first; a < display_buffer_first + display_buffer_size; ++a) all += cell_text(m, a) + " ";
    return all;
}

} // namespace tavelin::testing
