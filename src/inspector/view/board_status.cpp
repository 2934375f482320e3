/*
 * Reduces the machine, the last run's ending and the history to one status, and turns that status
 * into text. status_of() tests by precedence: power, a program running, a history stepped back,
 * then how the last run ended; whatever matches none of these is ready.
 */
#include "inspector/view/board_status.h"

#include "machine/hex_text.h"
#include "inspector/view/machine_view.h"

namespace tavelin::inspector {

namespace {

// The range test must come first, as the address becomes the index; a negative Next therefore
// gives false.
bool holds_e7(const machine_state& m, std::int32_t address)
{
    return address >= memory_first && address <= memory_last &&
           m.memory[static_cast<std::size_t>(address - memory_first)] == "E7";
}

} // namespace

board_status status_of(const machine_state& m, const breakpoint_set& stops, std::size_t stepped_back)
{
    if (!m.power_on) return {board_activity::switched_off, {}, 0};
    if (running(m)) return {board_activity::running, {}, 0};
    if (stepped_back > 0) return {board_activity::stepped_back, {}, stepped_back};

    const std::int32_t next = next_address(m);
    // When Next gives no address, the text of current_address is told as it stands.
    const std::string at = next < 0 ? std::string(m.current_address) : hex_width(next, 4);
    const run_ending& run = stops.last_run();
    // Where the run left the board: Next and pc still on the same address, nothing executed since.
    const bool still_there = next >= 0 && run.pc == next && m.pc == next;
    // The breakpoint is looked up now, not when the run paused: with the board still at 8207,
    // removing the breakpoint there turns the status into a plain pause.
    if (run.how == run_ending::kind::paused && still_there)
        return {stops.contains(next) ? board_activity::paused_at_breakpoint : board_activity::paused, at, 0};
    if (run.how == run_ending::kind::ended) {
        // Only pc is compared here, not Next: a run that ended at 8800 is told for as long as pc
        // stays 8800.
        if (run.pc > memory_last && m.pc == run.pc) return {board_activity::stopped_past_memory, {}, 0};
        // The cell is read again, so once the E7 is overwritten the board counts as ready.
        if (still_there && holds_e7(m, next)) return {board_activity::stopped_at_e7, at, 0};
    }
    return {board_activity::ready, at, 0};
}

user_message status_text(const board_status& status)
{
    const user_message address = plain(status.address);
    switch (status.activity) {
    case board_activity::switched_off: return TAVELIN_TEXT("board_status", "Switched off");
    case board_activity::ready: return {TAVELIN_TEXT("board_status", "Ready at %1"), {address}};
    case board_activity::running: return TAVELIN_TEXT("board_status", "Running (F5) — RST stops");
    case board_activity::paused_at_breakpoint:
        return {TAVELIN_TEXT("board_status", "Paused at breakpoint %1 — F8 continues, Shift+F8 steps over"), {address}};
    case board_activity::paused:
        return {TAVELIN_TEXT("board_status", "Paused at %1 — F8 continues, Shift+F8 steps over"), {address}};
    case board_activity::stopped_at_e7: return {TAVELIN_TEXT("board_status", "Stopped at %1 (E7)"), {address}};
    case board_activity::stopped_past_memory:
        return TAVELIN_TEXT("board_status", "Stopped past the end of memory (87FF)");
    case board_activity::stepped_back:
        if (status.steps == 1) return TAVELIN_TEXT("board_status", "Stepped back 1 instruction");
        return {TAVELIN_TEXT("board_status", "Stepped back %1 instructions"), {plain(std::to_string(status.steps))}};
    }
    // Each activity returns above; this is left for a value outside the enumeration.
    return {};
}

} // namespace tavelin::inspector
