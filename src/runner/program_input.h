#pragma once

// A program file named on the command line, read and checked before anything runs: Intel HEX as the
// panel's Open reads it.

#include <optional>
#include <string>

#include "machine/intel_hex.h"
#include "machine/user_message.h"

namespace tavelin::runner {

// Larger files are refused unread, as Open refuses them: all of memory takes under 6 KB of HEX.
inline constexpr std::size_t program_file_limit = 1024 * 1024;

struct program_input {
    std::string file;                // as named on the command line
    std::optional<hex_image> image;  // set when the file is sound
    user_message error;              // otherwise "FILE: fault", naming the file
};

// Reads and parses the file as Open does; refuses what is no regular file (without blocking on a
// FIFO), a file over the limit, one that cannot be read, invalid HEX, bytes outside 8000..87FF, and .asm
// source, which this build cannot assemble. The message shows bytes of the name that are no UTF-8 as
// "\xE9".
program_input read_program(const std::string& file);

} // namespace tavelin::runner
