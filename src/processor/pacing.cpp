/*
 * Turns an instruction's machine states into pumps of window events: pace looks up the opcode's
 * count, delay scales it by pump_count.
 */
#include "pacing.h"

namespace tavelin {

namespace {

constexpr std::int64_t delay_step = 1000000;

} // namespace

void delay(machine_state& m, panel_port& port, int number)
{
    const std::int64_t n = static_cast<std::int64_t>(m.pump_count) * number;
    // The bound is inclusive, so n = 0 still pumps once and n = 1700000 twice.
    for (std::int64_t pumped = 0; pumped <= n; pumped += delay_step) port.pump_events();
}

void pace(machine_state& m, panel_port& port, std::uint8_t opcode)
{
    delay(m, port, state_counts[opcode]);
}

} // namespace tavelin
