#pragma once

// Board keys pressed and let go of while a program runs, at chosen counts of executed instructions,
// through the keypad's own press and release handlers: key_code and CY change as a student's finger
// changes them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "machine/machine_state.h"
#include "machine/panel_port.h"

namespace tavelin::runner {

// One key held from one count to another.
struct key_window {
    std::string key;                   // "0".."F", "NEXT", "MEM", "REG", "ADDR", "CLR", "BRK", "STEP", "RUN"
    std::int64_t at = 0;               // pressed once this many instructions have run (0: as the run starts)
    std::optional<std::int64_t> until; // let go of once this many have run; never when empty

    bool operator==(const key_window&) const = default;
};

// The presses and releases of some windows that do not overlap, in the order of their counts; a
// release comes before a press at the same count.
class key_schedule {
public:
    key_schedule(machine& m, panel_port& port, const std::vector<key_window>& windows);

    bool empty() const noexcept { return events_.empty(); }
    // The first count after 0 with something to do, or 0 for none.
    std::int64_t first_count() const noexcept;
    // Does what is due once `executed` instructions have run; returns the next count, or 0 for none.
    std::int64_t at(std::int64_t executed);

private:
    struct event {
        std::int64_t count;
        bool press;
        std::string key;
    };
    machine& m_;
    panel_port& port_;
    std::vector<event> events_;
    std::size_t next_ = 0;
};

} // namespace tavelin::runner
