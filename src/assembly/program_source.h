#pragma once

// Source files of programs on disk: read whole when they are regular files of a sane size, written so
// that a failure never destroys the old file, and the name of the HEX file that goes beside a source.

#include <optional>
#include <string>

#include <QString>

#include "files/file_failure.h"

namespace tavelin {

// Larger source files are refused unread; the whole memory takes a few kilobytes of source.
inline constexpr std::size_t source_size_limit = 1024 * 1024;

struct source_read {
    std::optional<std::string> text; // the file's bytes when read
    QString failure;                 // else why not, in the user's language
};

// path: the system's bytes of the name.
source_read read_program_source(const std::string& path);

// Why a program file could not be read or written, in the user's language.
QString file_failure_text(const file_failure& failure);

// Writes the text in place of the file at path; returns why it failed, or nothing.
std::optional<QString> write_program_file(const std::string& path, const std::string& text);

// prog.asm -> prog.hex; a name without the .asm ending gets .hex added.
std::string hex_name_beside(const std::string& source_path);

} // namespace tavelin
