#pragma once

// Where the write paths of a run put their records: the open log's cursor, and the last place where a
// record of up to eight bytes still fits. A machine with nowhere to put them points at no_room, whose
// check always fails, so that one compare tells both a closed log and a full one.

#include <cstdint>

namespace tavelin {

struct note_room {
    std::uint8_t* cursor = nullptr;
    std::uint8_t* quick_limit = nullptr; // a record of up to quick_bytes fits below it

    static constexpr int quick_bytes = 8;

    // Whether a quick record fits at the cursor (never at no_room's).
    bool fits_quick() const noexcept { return cursor < quick_limit; }
};

inline constinit note_room no_room{};

} // namespace tavelin
