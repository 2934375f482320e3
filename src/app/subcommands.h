#pragma once

// Commands of the program that need no window: `tavelin NAME ARGS...`. Each is decided before any Qt
// application object exists, so it works where there is no display (a terminal over ssh, CI).

#include <span>
#include <string_view>

namespace tavelin {

struct subcommand {
    std::string_view name;              // the first argument that selects it
    int (*run)(int argc, char* argv[]); // argv[0] is the command's name; returns the exit status
};

// The table of commands; empty names are not allowed.
std::span<const subcommand> subcommands();

} // namespace tavelin
