#pragma once

// A program file named on the command line, read and checked before anything runs: Intel HEX as the
// panel's Open reads it, or assembly source assembled by the assembler the program hands in.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/checked_file_reader.h"
#include "machine/intel_hex.h"
#include "machine/user_message.h"

namespace tavelin::runner {

// Larger files are refused unread, as Open refuses them: all of memory takes under 6 KB of HEX.
inline constexpr std::size_t program_file_limit = 1024 * 1024;

// What the assembler made of one source file.
struct assembled_source {
    std::optional<hex_image> image; // set when the source assembled without error and has bytes
    std::vector<std::string> lines; // its "FILE:LINE:COLUMN: error: ..." and warning lines, in order
    user_message fault;             // without an image: what is wrong, after the file's name
    // For the rows, which are English whatever the language of the lines:
    std::vector<std::string> warnings; // the warning lines in English
    std::string first_error;           // the first error line in English, when there is one
    std::string fault_in_english;      // the fault in English, without the file's name
};

// Assembly source where a program file is expected. The runner has no assembler messages of its own
// (they are the window's, in the user's language), so the program hands this in.
class source_assembler {
public:
    virtual ~source_assembler() = default;
    // Whether the file's name marks assembly source rather than Intel HEX.
    virtual bool is_source(std::string_view file) const = 0;
    // shown_name: the file's name as the lines show it.
    virtual assembled_source assemble(std::string_view shown_name, std::string_view text) const = 0;
};

struct program_input {
    std::string file;                  // as named on the command line
    std::string name;                  // the file's name as results and messages show it (unambiguous_name)
    std::optional<hex_image> image;    // set when the file is sound
    std::vector<std::string> lines;    // the assembler's lines for a source file, printed as they are
    user_message error;                // without an image: "FILE: fault", naming the file
    std::string row_error;             // without an image: the error of its row, in English: a source's
                                       // first error line, else the error above
    std::vector<std::string> warnings; // a source's warning lines, in English
};

// Why a file could not be read, for the message after its name: "there is no such file".
user_message failure_text(const file_failure& failure);

// Reads and parses the file as Open does; refuses what is no regular file (without blocking on a
// FIFO), a file over the limit, one that cannot be read, invalid HEX, bytes outside 8000..87FF, and
// source with errors. Without an assembler, .asm source is refused unread. The name shows bytes that
// are no UTF-8 as "\xE9" and a backslash as "\\\\".
program_input read_program(const std::string& file, const source_assembler* assembler = nullptr);

} // namespace tavelin::runner
