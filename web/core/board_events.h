#pragma once

// What the page sends the board: one number per press, release or switch move, in the order they
// happened, so a running program sees every edge. The kind sits above the low byte, its argument in it.

#include <array>
#include <string_view>

namespace tavelin::web {

enum class event_kind : int {
    key_press = 1,    // argument: the key's index in key_roles
    key_release = 2,  // argument: the key's index (every key but RST releases)
    power_lever = 3,  // argument: 0 the lever shown down was pressed (switches on), 1 the one shown up
    step_lever = 4,   // argument: 0 the lever shown down (step) was pressed, 1 the one shown up (auto)
    continue_run = 5, // the inspector's F8: the run goes on from the current address, with the breakpoints
    step_over = 6,    // the inspector's Shift+F8: a call runs through to the instruction after it, else one step
};

constexpr int event_code(event_kind kind, int argument) noexcept
{
    return static_cast<int>(kind) << 8 | (argument & 0xFF);
}

// The 25 keys by role, the hex keys first; the page names its key areas with these.
inline constexpr std::array<std::string_view, 25> key_roles{
    "0", "1", "2", "3",   "4",   "5",   "6",   "7",   "8",    "9",   "A",    "B",    "C",
    "D", "E", "F", "reg", "mem", "brk", "clr", "rst", "step", "run", "addr", "next",
};

} // namespace tavelin::web
