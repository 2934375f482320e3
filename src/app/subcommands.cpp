#include "app/subcommands.h"

#include <array>

#include "app/asm_command.h"
#include "app/run_command.h"

namespace tavelin {

namespace {

// One row per command; the implementations live in their own files beside this one.
constexpr std::array table{
    subcommand{"asm", asm_command},
    subcommand{"run", run_command},
};

} // namespace

std::span<const subcommand> subcommands() { return table; }

} // namespace tavelin
