/*
 * Holds the stops of a paced run as bit sets with one bit per memory cell, the student's apart
 * from the one-time one. Each change ends in recount, which rebuilds the merged set and the armed
 * flag the run loop reads.
 */
#include "breakpoints.h"

namespace tavelin {

namespace {

bool in_memory(std::int32_t address) noexcept { return address >= memory_first && address <= memory_last; }

std::size_t index_of(std::int32_t address) noexcept { return static_cast<std::size_t>(address - memory_first); }

} // namespace

bool breakpoint_set::contains(std::int32_t address) const noexcept
{
    return in_memory(address) && user_[index_of(address)];
}

void breakpoint_set::toggle(std::int32_t address) noexcept
{
    if (!in_memory(address)) return;
    user_.flip(index_of(address));
    recount();
}

std::vector<std::int32_t> breakpoint_set::addresses() const
{
    std::vector<std::int32_t> found;
    for (std::size_t i = 0; i < user_.size(); ++i)
        if (user_[i]) found.push_back(memory_first + static_cast<std::int32_t>(i));
    return found;
}

void breakpoint_set::set_once(std::int32_t address) noexcept
{
    // The earlier stop goes even when the new address is outside memory, as for a call at 87FD,
    // whose next instruction would be at 8800.
    once_.reset();
    if (in_memory(address)) once_.set(index_of(address));
    recount();
}

void breakpoint_set::clear_once() noexcept
{
    if (once_.none()) return;
    once_.reset();
    recount();
}

void breakpoint_set::clear() noexcept
{
    user_.reset();
    once_.reset();
    last_run_ = {};
    recount();
}

} // namespace tavelin
