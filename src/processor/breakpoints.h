#pragma once

// Addresses where a paced run pauses before fetching an instruction: the student's breakpoints, kept
// until the board is switched off, and at most one one-time stop for stepping over a call. The run
// loop asks armed() once per instruction, so a run without any costs one compare.

#include <bitset>
#include <cstdint>
#include <vector>

#include "machine/machine_state.h"

namespace tavelin {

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
};

} // namespace tavelin
