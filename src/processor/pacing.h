#pragma once

// Pacing: the time an instruction takes on the board. An instruction's machine states become pumps of
// window events through delay, which the loop calls once after each instruction's handler
// (execute_instruction in opcode_table.h).

#include <cstdint>

#include "instructions/opcode_table.h" // state_counts
#include "machine/machine_state.h"
#include "machine/panel_port.h"

namespace tavelin {

// Pumps window events pump_count * number / 1000000 + 1 times: the time of `number` machine states.
// In line, and a template on the port so that the run loop's batching port is called without a virtual
// call: every instruction paces, most with a single pump.
template <typename Port>
inline void delay(machine& m, Port& port, int number)
{
    constexpr std::int64_t delay_step = 1000000;
    const std::int64_t n = static_cast<std::int64_t>(m.pump_count) * number;
    // One pump, without the loop, for the states of most instructions at most pump counts; a negative
    // n (no pump at all) goes to the loop too.
    if (static_cast<std::uint64_t>(n) < static_cast<std::uint64_t>(delay_step)) [[likely]] {
        port.pump_events();
        return;
    }
    for (std::int64_t pumped = 0; pumped <= n; pumped += delay_step) port.pump_events();
}

} // namespace tavelin
