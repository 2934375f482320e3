#pragma once

// The keypad monitor: what the hex keys, the command keys, the power switch and the step/auto switch do
// to the machine. Plain C++ over machine_state and panel_port, so it runs without a window. The run and
// step keys are button_run_MouseDown and button_step_MouseDown of the processor; their releases, like
// those of every other key but RST, are button_MouseUp.

#include <string_view>

#include "machine/machine_state.h"
#include "machine/panel_port.h"

namespace tavelin {

// The command keys of the keypad, in the order of the codes they post while a program runs.
enum class command_key { mem, reg, addr, step, run, next, brk, clr };

// The code a command key posts while a program runs: "10" for MEM .. "17" for CLR.
std::string_view key_code_of(command_key key) noexcept;

// Press of the hex key with the digit 0..15 (button_0 .. button_F).
void button_hex_MouseDown(machine& m, panel_port& port, int digit);

// Press of a command key.
void button_addr_MouseDown(machine& m, panel_port& port);
void button_mem_MouseDown(machine& m, panel_port& port);
void button_reg_MouseDown(machine& m, panel_port& port);
void button_next_MouseDown(machine& m, panel_port& port);
void button_clr_MouseDown(machine& m, panel_port& port);
void button_brk_MouseDown(machine& m, panel_port& port);
void button_rst_MouseDown(machine& m, panel_port& port); // RST has no release

// Release of any key but RST: no key is held any more.
void button_MouseUp(machine& m);

// The power switch: a press on the lever shown down switches on, on the lever shown up switches off.
void switchOFF_MouseDown(machine& m, panel_port& port);
void switchON_MouseDown(machine& m, panel_port& port);

// The step/auto switch, which moves only while the power is on: a press on the lever shown down
// (`edit`, step position) moves it to auto, on the lever shown up (`run`) back to step.
void edit_MouseDown(machine& m, panel_port& port);
void run_MouseDown(machine& m, panel_port& port);

} // namespace tavelin
