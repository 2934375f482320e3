#pragma once

// A run of memory cells, such as the cells a save writes or a copy lists.

#include <vector>

#include "machine_state.h"

namespace tavelin {

// Cells first..last of memory, both inside 8000..87FF, first <= last.
struct cell_range {
    int first = memory_first;
    int last = memory_last;

    bool operator==(const cell_range&) const = default;
};

// Several runs in ascending order, none overlapping or touching another.
using cell_ranges = std::vector<cell_range>;

} // namespace tavelin
