#pragma once

// Pacing: the time an instruction takes on the board. An instruction's machine states become pumps of
// window events through delay, which the loop calls once after each instruction's handler
// (execute_instruction in opcode_table.h).

#include <array>
#include <cstdint>

#include "machine/machine_state.h"
#include "machine/panel_port.h"

namespace tavelin {

// Machine states of every opcode as the board paces it (8080 data sheet timing; F9 takes 17 here).
// Conditional jumps, calls and returns: the taken count; the not-taken counts are below. 0 = no delay.
inline constexpr std::array<std::uint8_t, 256> state_counts{
//  x0  x1  x2  x3  x4  x5  x6  x7  x8  x9  xA  xB  xC  xD  xE  xF
     4, 10,  7,  5,  5,  5,  7,  4,  0, 10,  7,  5,  5,  5,  7,  4, // 0x
     0, 10,  7,  5,  5,  5,  7,  4,  0, 10,  7,  5,  5,  5,  7,  4, // 1x
     0, 10, 16,  5,  5,  5,  7,  4,  0, 10, 16,  5,  5,  5,  7,  4, // 2x
     0, 10, 13,  5, 10, 10, 10,  4,  0, 10, 13,  5,  5,  5,  7,  4, // 3x
     5,  5,  5,  5,  5,  5,  7,  5,  5,  5,  5,  5,  5,  5,  7,  5, // 4x
     5,  5,  5,  5,  5,  5,  7,  5,  5,  5,  5,  5,  5,  5,  7,  5, // 5x
     5,  5,  5,  5,  5,  5,  7,  5,  5,  5,  5,  5,  5,  5,  7,  5, // 6x
     7,  7,  7,  7,  7,  7,  0,  7,  5,  5,  5,  5,  5,  5,  7,  5, // 7x
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4, // 8x
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4, // 9x
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4, // Ax
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4, // Bx
    11, 10, 10, 10, 17, 11,  7,  0, 11, 10, 10,  0, 17, 17,  7,  0, // Cx
    11, 10, 10, 10, 17, 11,  7,  0, 11,  0, 10, 10, 17,  0,  7,  0, // Dx
    11, 10, 10, 18, 17, 11,  7,  0, 11,  5, 10,  4, 17,  0,  7,  0, // Ex
    11, 10, 10,  0, 17, 11,  7,  0, 11, 17, 10,  0, 17,  0,  7,  0, // Fx
};

// States of a conditional instruction whose condition is false.
inline constexpr int return_not_taken_states = 5;
inline constexpr int call_not_taken_states = 11;
inline constexpr int jump_not_taken_states = 10;

// Pumps window events pump_count * number / 1000000 + 1 times: the time of `number` machine states.
// In line: every instruction paces, most with a single pump.
inline void delay(machine_state& m, panel_port& port, int number)
{
    constexpr std::int64_t delay_step = 1000000;
    const std::int64_t n = static_cast<std::int64_t>(m.pump_count) * number;
    for (std::int64_t pumped = 0; pumped <= n; pumped += delay_step) port.pump_events();
}

} // namespace tavelin
