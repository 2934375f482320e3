#pragma once

// What the board is doing, as one line for the status lines of the inspector and the editor: read
// from the machine, from how the newest run left it and from how far the history was stepped back.
// No Qt, so it is tested as a table of board states.

#include <cstddef>
#include <string>

#include "machine/machine_state.h"
#include "machine/user_message.h"
#include "processor/breakpoints.h"

namespace tavelin::inspector {

enum class board_activity {
    switched_off,
    ready, // at rest: STEP and RUN start at the address
    running,
    paused_at_breakpoint, // a run paused before the instruction at the address, a breakpoint
    paused,               // the same at the one-time stop of a step over, no breakpoint there
    stopped_at_e7,        // a run ended on the E7 at the address
    stopped_past_memory,  // a run went on past 87FF
    stepped_back,         // the history stands `steps` instructions before its newest
};

struct board_status {
    board_activity activity = board_activity::switched_off;
    std::string address; // Next (or the breakpoint, the E7) as four digits; empty where none is told
    std::size_t steps = 0;

    bool operator==(const board_status&) const = default;
};

// The board's state: `stops` carries how the newest run ended, `stepped_back` is the number of
// instructions the history could replay. A pause or an E7 is told only while the board still stands
// where the run left it (Next and pc on that address).
board_status status_of(const machine_state& m, const breakpoint_set& stops, std::size_t stepped_back);

// The status line's text: "Ready at 8200", "Paused at breakpoint 8207 — F8 continues, Shift+F8 steps
// over"...
user_message status_text(const board_status& status);

} // namespace tavelin::inspector
