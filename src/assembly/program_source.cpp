/*
 * Reads and writes program sources through the checked reader and the safe writer, and turns their
 * failures into sentences for the user. It also derives the HEX file's name from the source's.
 */
#include "assembly/program_source.h"

#include <cctype>
#include <cstring>

#include <QCoreApplication>

#include "files/checked_file_reader.h"
#include "files/safe_file_writer.h"

namespace tavelin {

QString file_failure_text(const file_failure& failure)
{
    switch (failure.why) {
    case file_failure::reason::not_regular:
        return QCoreApplication::translate("program_source", "it is not a regular file");
    case file_failure::reason::too_large:
        return QCoreApplication::translate("program_source", "it is larger than 1 MB");
    // Leaves the switch for the line below it, where the system's error number supplies the text.
    case file_failure::reason::system: break;
    }
    // strerror answers in the locale's encoding, hence fromLocal8Bit.
    return QString::fromLocal8Bit(std::strerror(failure.error_number));
}

source_read read_program_source(const std::string& path)
{
    checked_read read = read_file_checked(path, source_size_limit);
    if (!read.content) return {std::nullopt, file_failure_text(read.failure)};
    return {std::move(read.content), {}};
}

std::optional<QString> write_program_file(const std::string& path, const std::string& text)
{
    if (const auto failure = write_file_safely(path, text)) return file_failure_text(*failure);
    return std::nullopt;
}

std::string hex_name_beside(const std::string& source_path)
{
    const std::size_t slash = source_path.rfind('/');
    const std::size_t dot = source_path.rfind('.');
    // A dot in a folder's name does not count: "v1.2/prog" becomes "v1.2/prog.hex".
    const bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    if (has_extension) {
        std::string extension = source_path.substr(dot);
        for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Compared in lower case while the stem keeps its spelling: "Prog.ASM" gives "Prog.hex",
        // but "notes.txt" gives "notes.txt.hex", so an unrelated ending is not replaced.
        if (extension == ".asm" || extension == ".s" || extension == ".a80" || extension == ".mac")
            return source_path.substr(0, dot) + ".hex";
    }
    return source_path + ".hex";
}

} // namespace tavelin
