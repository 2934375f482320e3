/*
 * Loads one program file and reports either an image or a fault worded for the user. read_program
 * first decides whether the file is source, then reads it with a size limit, and passes the
 * content to the assembler or the HEX parser. Failures go through one local helper that fills both
 * the shown error and the English row error.
 */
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
    // The `>` asks for at least one character before the extension, so a file named just ".asm"
    // does not count as source.
    return file.size() > extension.size() && upper(file.substr(file.size() - extension.size())) == upper(extension);
}

user_message kind_text(file_kind kind)
{
    switch (kind) {
    case file_kind::folder: return TAVELIN_TEXT("runner", "a folder");
    case file_kind::fifo: return TAVELIN_TEXT("runner", "a FIFO");
    case file_kind::character_device:
    case file_kind::block_device: return TAVELIN_TEXT("runner", "a device");
    case file_kind::socket: return TAVELIN_TEXT("runner", "a socket");
    case file_kind::regular:
    case file_kind::other: break;
    }
    return TAVELIN_TEXT("runner", "no regular file");
}

} // namespace

user_message failure_text(const file_failure& failure)
{
    switch (failure.why) {
    case file_failure::reason::not_regular:
        return user_message(TAVELIN_TEXT("runner", "this is %1, not a program file"), {kind_text(failure.kind)});
    case file_failure::reason::too_large:
        return user_message(TAVELIN_TEXT("runner",
                                         "it has %1 bytes, more than the 1 MB a program file may have (all of "
                                         "memory takes under 6 KB)"),
                            {plain(std::to_string(failure.size))});
    case file_failure::reason::system: break;
    }
    // Only system failures get here, where error_number says what went wrong. A missing file has
    // its own translatable text; the others use the system's wording.
    if (failure.error_number == ENOENT) return TAVELIN_TEXT("runner", "there is no such file");
    return plain(std::strerror(failure.error_number));
}

program_input read_program(const std::string& file, const source_assembler* assembler)
{
    program_input input;
    input.file = file;
    input.name = unambiguous_name(file);
    const user_message name = plain(input.name);
    // Sets both errors together, so a path that has a better row error must assign it after
    // calling this.
    const auto fault = [&](user_message what) {
        input.error = user_message(TAVELIN_TEXT("runner", "%1: %2"), {name, std::move(what)});
        input.row_error = input.error.english();
    };
    const bool source = assembler ? assembler->is_source(file) : has_extension(file, ".asm");
    // Decided by the name alone, before the file is opened.
    if (source && !assembler) {
        fault(TAVELIN_TEXT("runner", "assembler source needs the assembler, which this build does not have; give the "
                                     "Intel HEX file that an 8080 assembler writes"));
        return input;
    }
    const checked_read read = read_file_checked(file, program_file_limit);
    if (!read.content) {
        fault(failure_text(read.failure));
        return input;
    }
    if (source) {
        assembled_source assembled = assembler->assemble(name.value, *read.content);
        // Moved over before the image is checked, so the assembler's lines and warnings reach the
        // caller even when the source has errors.
        input.lines = std::move(assembled.lines);
        input.warnings = std::move(assembled.warnings);
        if (!assembled.image) {
            // Has to come before the choice below, as it overwrites row_error. The first error
            // line is taken as it is, the English fault gets the file's name in front, and with
            // neither the text set here stays.
            fault(std::move(assembled.fault));
            // The row's error in English, where the fault above is in the user's language.
            if (!assembled.first_error.empty())
                input.row_error = assembled.first_error;
            else if (!assembled.fault_in_english.empty())
                input.row_error = input.name + ": " + assembled.fault_in_english;
            return input;
        }
        input.image = std::move(assembled.image);
        return input;
    }
    hex_parse_result parsed = parse_intel_hex(*read.content);
    if (!parsed.image) {
        fault(parsed.error);
        return input;
    }
    input.image = std::move(parsed.image);
    return input;
}

} // namespace tavelin::runner
