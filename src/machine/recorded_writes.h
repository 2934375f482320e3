#pragma once

// What the write paths call, under `if (m.hook.recorder)`, before they overwrite a cell or a register:
// inside an instruction the old value goes straight into the open log; otherwise the recorder hears of
// the write and decides what it means.

#include <string_view>

#include "change_records.h"
#include "machine_state.h"

namespace tavelin {

inline void note_cell_overwrite(const machine_state& m, int index, std::string_view old, bool echo)
{
    if (change_log* log = m.hook.open_log)
        records::note_cell(*log, index, old);
    else
        m.hook.recorder->cell_overwritten(m, index, echo);
}

inline void note_register_overwrite(const machine_state& m, int slot, std::string_view old)
{
    if (change_log* log = m.hook.open_log)
        records::note_register(*log, slot, old);
    else
        m.hook.recorder->register_overwritten(m, slot);
}

} // namespace tavelin
