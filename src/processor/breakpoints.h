#pragma once

// Addresses where a paced run pauses before fetching an instruction: the student's breakpoints, kept
// until the board is switched off, and at most one one-time stop for stepping over a call. The run
// loop asks armed() once per instruction, so a run without any costs one compare. Every run with the
// set notes how it left the board, for the windows to tell.

#include <bitset>
#include <cstdint>
#include <vector>

#include "machine/machine_state.h"

namespace tavelin {

// How the newest run with a breakpoint_set left the board.
struct run_ending {
    enum class kind : std::uint8_t {
        none,   // no run since the set forgot the last one
        paused, // before the instruction at pc, at a stop
        ended,  // the mode left "run" (E7, RST, a power-off) or pc passed 87FF
    };
    kind how = kind::none;
    std::int32_t pc = -1; // where it paused, or pc as the run left it

    bool operator==(const run_ending&) const = default;
};

class breakpoint_set {
public:
    // True when any stop is set; the run loop looks no further otherwise.
    bool armed() const noexcept { return armed_; }

    // True when a run reaching this address (any number) pauses there.
    bool stops_at(std::int32_t address) const noexcept
    {
        const auto index = static_cast<std::uint32_t>(address - memory_first); // below 8000: very large
        return index < memory_size && stops_[index];
    }

    // The student's breakpoints.
    bool contains(std::int32_t address) const noexcept;
    void toggle(std::int32_t address) noexcept; // outside memory: nothing
    std::vector<std::int32_t> addresses() const;
    int count() const noexcept { return static_cast<int>(user_.count()); }

    // The one-time stop of a step over: replaces an earlier one; cleared when a run ends or pauses.
    void set_once(std::int32_t address) noexcept;
    void clear_once() noexcept;

    // Every stop gone: the board was switched off.
    void clear() noexcept;

    // How the newest run left the board; forgotten when anything else is executed since (a step).
    const run_ending& last_run() const noexcept { return last_run_; }
    void note_run_ending(run_ending ending) noexcept { last_run_ = ending; }
    void forget_last_run() noexcept { last_run_ = {}; }

private:
    void recount() noexcept
    {
        stops_ = user_ | once_;
        armed_ = stops_.any();
    }

    std::bitset<memory_size> user_;
    std::bitset<memory_size> once_;
    std::bitset<memory_size> stops_; // either kind, as the run loop asks
    bool armed_ = false;
    run_ending last_run_;
};

} // namespace tavelin
