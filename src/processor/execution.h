#pragma once

// Execution control: start-up with the speed calibration, the run loop of the run key and the single
// step of the step key. The pacing of each instruction is in pacing.h, below the instructions.

#include <string>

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

// Press of the step key: executes the instruction at the current address (step position only; refuses
// "E7"); during a run only posts the key code "13".
void button_step_MouseDown(machine_state& m, panel_port& port);

} // namespace tavelin
