#include "program_input.h"

#include <cerrno>
#include <cstring>

#include "machine/hex_text.h"
#include "files/checked_file_reader.h"
#include "files/file_names.h"

namespace tavelin::runner {

namespace {

bool has_extension(const std::string& file, std::string_view extension)
{
    return file.size() > extension.size() && upper(file.substr(file.size() - extension.size())) == upper(extension);
}

std::string kind_text(file_kind kind)
{
    switch (kind) {
    case file_kind::folder: return "a folder";
    case file_kind::fifo: return "a FIFO";
    case file_kind::character_device:
    case file_kind::block_device: return "a device";
    case file_kind::socket: return "a socket";
    case file_kind::regular:
    case file_kind::other: break;
    }
    return "no regular file";
}

std::string failure_text(const file_failure& failure)
{
    switch (failure.why) {
    case file_failure::reason::not_regular: return "this is " + kind_text(failure.kind) + ", not a program file";
    case file_failure::reason::too_large:
        return "it has " + std::to_string(failure.size) + " bytes, more than the 1 MB a program file may have "
               "(all of memory takes under 6 KB)";
    case file_failure::reason::system: break;
    }
    if (failure.error_number == ENOENT) return "there is no such file";
    return std::strerror(failure.error_number);
}

} // namespace

program_input read_program(const std::string& file)
{
    program_input input;
    input.file = file;
    const std::string name = escaped_name(file);
    if (has_extension(file, ".asm")) {
        input.error = name + ": assembler source needs the assembler, which this build does not have; "
                             "give the Intel HEX file that an 8080 assembler writes";
        return input;
    }
    const checked_read read = read_file_checked(file, program_file_limit);
    if (!read.content) {
        input.error = name + ": " + failure_text(read.failure);
        return input;
    }
    hex_parse_result parsed = parse_intel_hex(*read.content);
    if (!parsed.image) {
        input.error = name + ": " + parsed.error;
        return input;
    }
    input.image = std::move(parsed.image);
    return input;
}

} // namespace tavelin::runner
