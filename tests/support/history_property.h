#pragma once

// The property of reverse stepping, for any program: executed instructions stepped back one by one give
// the states before them, whole-state compared, and replayed give the states after them again. Inside a
// run's history the mode is "addr" and the current address the next instruction's.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "history/instruction_history.h"
#include "machine/hex_text.h"
#include "machine/machine_state.h"
#include "machine/memory.h"
#include "processor/execution.h"
#include "support/machine_fixture.h"

namespace tavelin::testing {

// A state as a run's history shows it: paused before the instruction at pc, whose four digits are the
// current address (a pc outside 0000..FFFF has no such text and leaves the current address).
inline machine_state paused(machine_state m)
{
    if (running(m)) {
        m.current_mode = board_mode::addr;
        if (m.pc >= 0 && m.pc <= 0xFFFF) m.current_address = address_text::fitted(hex_width(m.pc, 4));
    }
    return m;
}

// Stands between the machine and its history and keeps the state before each instruction of a run
// from the `first` on, as the run loop leaves it before the fetch.
class snapshot_recorder final : public write_recorder {
public:
    instruction_history* history;
    long first;
    long instructions = 0;
    std::vector<machine_state> before;

    snapshot_recorder(instruction_history* h, long first_kept) : history(h), first(first_kept) {}

    void cell_overwritten(const machine& m, int index, bool echo) override
    {
        if (history) history->cell_overwritten(m, index, echo);
    }
    void register_overwritten(const machine& m, int slot) override
    {
        if (history) history->register_overwritten(m, slot);
    }
    void stack_pointer_overwritten(const machine& m) override
    {
        if (history) history->stack_pointer_overwritten(m);
    }
    void saved_display_overwritten(const machine& m) override
    {
        if (history) history->saved_display_overwritten(m);
    }
    void forget() override
    {
        before.clear();
        if (history) history->forget();
    }
    void instruction_begins(const machine& m) override
    {
        if (instructions++ >= first) before.push_back(m);
        if (history) history->instruction_begins(m);
    }
    void execution_ends(const machine& m) override
    {
        if (history) history->execution_ends(m);
    }
};

// Steps back over `expected_before` (oldest first, the last entry the state before the newest
// instruction) and replays up to `after`; every intermediate state is compared whole.
inline void expect_round_trip(machine& m, instruction_history& history,
                              const std::vector<machine_state>& expected_before, const machine_state& after)
{
    const std::size_t k = expected_before.size();
    for (std::size_t i = 0; i < k; ++i) {
        ASSERT_EQ(history.step_back(m), instruction_history::outcome::done) << "step back " << i + 1;
        ASSERT_EQ(m, paused(expected_before[k - 1 - i])) << "after step back " << i + 1 << " of " << k;
    }
    for (std::size_t i = 0; i < k; ++i) {
        ASSERT_EQ(history.replay(m), instruction_history::outcome::done) << "replay " << i + 1;
        const machine_state& expected = i + 1 < k ? paused(expected_before[i + 1]) : after;
        ASSERT_EQ(m, expected) << "after replay " << i + 1 << " of " << k;
    }
}

// Single-steps up to k instructions (fewer when an E7 refuses), then checks the round trip.
inline void expect_steps_round_trip(machine& m, panel_port& port, int k)
{
    instruction_history history;
    history.attach(m);
    std::vector<machine_state> before;
    for (int i = 0; i < k; ++i) {
        const std::string open = cell(m, "", "");
        if (open.size() >= 2 && open.substr(open.size() - 2) == "E7") break; // the step refuses an E7
        before.push_back(m);
        button_step_MouseDown(m, port);
    }
    ASSERT_EQ(history.step_backs_available(), before.size());
    const machine_state after = m;
    expect_round_trip(m, history, before, after);
    history.detach(m);
}

// What happens during a run's pumps: keys pressed, RST, scheduled on the port for the machine.
using run_schedule = std::function<void(machine&, fake_port&)>;

// Runs `image` from its current address with the schedule, then steps back over up to `k` of the run's
// last instructions and replays them. The run is made twice from the same image, first to count its
// instructions, so that only the last k states are copied.
inline void expect_run_round_trip(const machine_state& image, const run_schedule& schedule, std::size_t k)
{
    long executed = 0;
    {
        machine m(image);
        fake_port port;
        schedule(m, port);
        snapshot_recorder counter(nullptr, -1);
        counter.first = 1L << 62;
        m.hook.recorder = &counter;
        button_run_MouseDown(m, port);
        executed = counter.instructions;
    }
    machine m(image);
    fake_port port;
    schedule(m, port);
    instruction_history history(k);
    history.attach(m);
    snapshot_recorder snapshots(&history, executed - static_cast<long>(k));
    m.hook.recorder = &snapshots;
    button_run_MouseDown(m, port);
    m.hook.recorder = &history;
    ASSERT_EQ(snapshots.instructions, executed) << "the second run went another way";
    const machine_state after = m;
    ASSERT_EQ(history.step_backs_available(), snapshots.before.size());
    expect_round_trip(m, history, snapshots.before, after);
    history.detach(m);
}

} // namespace tavelin::testing
