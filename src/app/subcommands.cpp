#include "app/subcommands.h"

#include <array>

namespace tavelin {

namespace {

// One row per command; the implementations live in their own files beside this one.
constexpr std::array<subcommand, 0> table{};

} // namespace

std::span<const subcommand> subcommands()
{
    return table;
}

} // namespace tavelin
