#pragma once

// A window that costs nothing, for the benches: codes, lamps and the caption go nowhere, the calibration
// timer never runs, and the pumps are counted. With pump_count 1 every instruction of the benches' mixes
// paces itself with exactly one pump (none of them is a JMP or PCHL, which pump once more; only the
// closing E7 takes no time), so the pumps count the instructions too.

#include <cstdint>
#include <string_view>

#include "machine/memory.h"
#include "machine/panel_port.h"
#include "machine/registers.h"

namespace tavelin {

class counting_port : public panel_port {
public:
    std::int64_t pumps = 0;
    void show_code(int, std::string_view) override {}
    void show_lamp(lamp, bool) override {}
    void pump_events() override { ++pumps; }
    void start_calibration_timer(int) override {}
    bool calibration_timer_running() override { return false; }
    void append_caption(std::string_view) override {}
    void show_power_switch(bool) override {}
    void show_step_switch(bool) override {}
};

// A board as the benches start it: memory initialised, register A read once, and one pump per
// instruction, as on a fast host.
inline void start_bench_board(machine& m)
{
    cell(m, "INI", "");
    register_(m, "A", "");
    m.pump_count = 1;
}

} // namespace tavelin
