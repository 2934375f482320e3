/*
 * Turns 8080 assembly source into a memory image and tells source names from others by their
 * extension. Source is assembled first; its result then passes a check for errors, a check for an
 * empty program, and a round trip through Intel HEX text. A caller gets the image, or a message in
 * the user's language.
 */
#include "assembly/assembled_program.h"

#include <algorithm>
#include <array>
#include <cctype>

#include <QCoreApplication>

#include "assembler/hex_output.h"
#include "assembly/assembler_messages.h"

namespace tavelin {

namespace {

} // namespace

bool is_source_name(std::string_view path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: in "v1.2/prog" the dot is at 2 and the
    // slash at 4, so the name has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return false;
    std::string extension(path.substr(dot + 1));
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    constexpr std::array<std::string_view, 4> source_extensions{"asm", "s", "a80", "mac"};
    return std::find(source_extensions.begin(), source_extensions.end(), extension) != source_extensions.end();
}

assembled_image image_of(const assembler::assembly& program)
{
    const int errors = program.count(assembler::severity::error);
    if (errors > 0) {
        // Dereferenced below without a check against end(): the error count above zero is what
        // promises a match.
        const auto first = std::find_if(program.diagnostics.begin(), program.diagnostics.end(),
                                        [](const auto& d) { return d.level == assembler::severity::error; });
        QString text =
            QCoreApplication::translate("assembled_program", "line %1, column %2: %3")
                .arg(QString::number(first->line), QString::number(first->column), assembler_message(*first));
        // The first error is already in the text: of 3 errors, 2 are "more".
        if (errors > 1)
            text += QCoreApplication::translate("assembled_program", " (and %1 more errors)").arg(errors - 1);
        return {std::nullopt, text};
    }
    if (program.bytes().empty())
        return {std::nullopt, QCoreApplication::translate("assembled_program", "the program has no bytes to load")};
    hex_parse_result read = parse_intel_hex(assembler::intel_hex_text(program));
    // The text was written just above: a fault in reading it back is an internal one, shown as it is.
    return {std::move(read.image), QString::fromStdString(read.error.english())};
}

assembled_image assemble_source(std::string_view source) { return image_of(assembler::assemble(source)); }

} // namespace tavelin
