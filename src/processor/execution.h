#pragma once

// Execution control: start-up with the speed calibration, the run loop of the run key and the single
// step of the step key. The pacing of each instruction is in pacing.h, below the instructions.

#include <string>

#include "breakpoints.h"
#include "machine/machine_state.h"
#include "machine/panel_port.h"

namespace tavelin {

inline constexpr int calibration_interval_ms = 500;

// Start-up of the window: INI, register A named, calibration of pump_count, the caption extended.
void Form_Load(machine_state& m, panel_port& port);

// The caption suffix for a calibrated pump count: "         1 такт = 50мкс." for 100000.
std::string caption_suffix(int pump_count);

// Press of the run key: runs the program at the current address until the mode leaves "run" or pc
// passes 87FF; during a run only posts the key code "14".
void button_run_MouseDown(machine_state& m, panel_port& port);

// The same with breakpoints: the run pauses before fetching an instruction at one of the stops, never
// on the instruction it starts with.
void button_run_MouseDown(machine_state& m, panel_port& port, breakpoint_set& stops);

// Press of the step key: executes the instruction at the current address (step position only; refuses
// "E7"); during a run only posts the key code "13".
void button_step_MouseDown(machine_state& m, panel_port& port);

// Continue (the inspector's F8): the run loop from the current address in "run" mode, without the run
// key's start that sets the stack pointer to 87FF, so a program paused inside a subroutine returns
// correctly. Nothing happens while a program runs or with the power off.
void continue_run(machine_state& m, panel_port& port, breakpoint_set& stops);

// Step over (the inspector's Shift+F8): on a CALL or a conditional call, continue_run with a one-time
// stop on the instruction after it; on anything else one step as the step key makes it, in either
// position of the step/auto switch (an "E7" is refused as the step key refuses it). Nothing happens
// while a program runs or with the power off.
void step_over(machine_state& m, panel_port& port, breakpoint_set& stops);

// True for CALL and the eight conditional calls.
constexpr bool is_call(int opcode) noexcept
{
    return opcode == 0xCD || (opcode & 0xC7) == 0xC4;
}

// Leaves a run paused before the instruction at `address`, as a breakpoint leaves it: mode "addr", the
// address is the current address (where STEP and RUN go on) and pc, without an echo, so the display
// buffer keeps what the program wrote there; the lamps and the indicators show the state.
void pause_run_at(machine_state& m, panel_port& port, std::int32_t address);

} // namespace tavelin
