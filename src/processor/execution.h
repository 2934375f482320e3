#pragma once

// Execution control: start-up with the speed calibration, the run loop of the run key and the single
// step of the step key. Each instruction is paced after its handler, from the opcode table.

#include <cstdint>
#include <functional>
#include <string>

#include "breakpoints.h"
#include "machine/machine_state.h"
#include "machine/panel_port.h"

namespace tavelin {

inline constexpr int calibration_interval_ms = 500;
// Pumps before the counted interval, not counted: the first pumps after start-up or a pause are dearer
// than the steady ones (cold caches, the window system's last answers), and would lower the count.
inline constexpr int calibration_warm_up_ms = 5;

// Start-up of the window: INI, register A named, calibration of pump_count, the caption extended.
void Form_Load(machine& m, panel_port& port);

// A gap of more than this between two pumps is time the host gave to other programs (no pass over an
// idle event queue takes that long): the calibration leaves it out of the pace it measures.
inline constexpr std::int64_t calibration_hold_ns = 500'000;
// Intervals measured at most, when one plainly ran long or was mostly held up.
inline constexpr int calibration_tries = 3;

// The calibration of Form_Load: pumps the window's events, as a run's pumps reach it, for a warm-up of
// calibration_warm_up_ms, then counts them until its calibration timer of calibration_interval_ms has
// ticked. pump_count becomes the pumps that fit into the interval at the pace of the pumps the host did
// not hold up (at least 1): on a quiet host the pumps counted. An interval that ran more than a fifth
// long (a late tick) or that the host held up for more than three quarters of it is measured again,
// with a line for the starter, up to calibration_tries times; the first sound one counts, else the
// least held. Returns pump_count. A bench calls it again to compare a run's pumps with the
// calibration's.
std::int32_t calibrate(machine& m, panel_port& port);

// The caption suffix for a calibrated pump count: "         1 такт = 50мкс." for 100000.
std::string caption_suffix(int pump_count);

// Press of the run key: runs the program at the current address until the mode leaves "run" or pc
// passes 87FF; during a run only posts the key code "14".
void button_run_MouseDown(machine& m, panel_port& port);

// The same with breakpoints: the run pauses before fetching an instruction at one of the stops, never
// on the instruction it starts with.
void button_run_MouseDown(machine& m, panel_port& port, breakpoint_set& stops);

// Why a run with limits stopped.
enum class run_end {
    monitor,       // the mode left "run" (the program's E7, RST, a power-off)
    end_of_memory, // pc passed 87FF
    self_jump,     // an unconditional JMP to its own address was executed
    budget,        // max_instructions were executed
};

struct run_limits {
    std::int64_t max_instructions = 0; // the budget, at least 1
    std::function<void()> started;     // called once the mode is "run", before the first instruction
    // Called between two instructions once `first_pause` instructions have run, and then at each count
    // it returns, as long as that is higher, below the budget and the run still goes on: a finger on the
    // keypad at a chosen moment of the run. 0 and an empty function: no pause.
    std::int64_t first_pause = 0;
    std::function<std::int64_t(std::int64_t executed)> paused;
};

struct run_count {
    run_end end = run_end::monitor;
    std::int64_t instructions = 0; // executed, the E7, the self-jump and opcodes without a handler each once
    std::int64_t states = 0;       // the machine states they were paced by: what delay was asked for
};

// The run key's press outside a run, with limits: the same start, instructions and per-instruction
// steps as button_run_MouseDown, counted. After "monitor" and "end of memory" the run's closing steps
// follow as on the panel. A run that stops at a self-jump (pc on the jump) or on its budget (pc on the
// next instruction) is left as it stands, in "run" mode, as if frozen between two instructions.
run_count run_until(machine& m, panel_port& port, const run_limits& limits);

// Press of the step key: executes the instruction at the current address (step position only; refuses
// "E7"); during a run only posts the key code "13".
void button_step_MouseDown(machine& m, panel_port& port);

// Continue (the inspector's F8): the run loop from the current address in "run" mode, without the run
// key's start that sets the stack pointer to 87FF, so a program paused inside a subroutine returns
// correctly. Nothing happens while a program runs or with the power off.
void continue_run(machine& m, panel_port& port, breakpoint_set& stops);

// Step over (the inspector's Shift+F8): on a CALL or a conditional call, continue_run with a one-time
// stop on the instruction after it; on anything else one step as the step key makes it, in either
// position of the step/auto switch (an "E7" is refused as the step key refuses it). Nothing happens
// while a program runs or with the power off.
void step_over(machine& m, panel_port& port, breakpoint_set& stops);

// True for CALL and the eight conditional calls.
constexpr bool is_call(int opcode) noexcept { return opcode == 0xCD || (opcode & 0xC7) == 0xC4; }

// Leaves a run paused before the instruction at `address`, as a breakpoint leaves it: mode "addr", the
// address is the current address (where STEP and RUN go on) and pc, without an echo, so the display
// buffer keeps what the program wrote there; the lamps and the indicators show the state.
void pause_run_at(machine& m, panel_port& port, std::int32_t address);

} // namespace tavelin
