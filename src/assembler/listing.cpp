#include "listing.h"

#include <algorithm>
#include <vector>

#include "machine/hex_text.h"

namespace tavelin::assembler {

namespace {

constexpr std::size_t bytes_per_line = 4;

// The mask keeps four digits: -1 shows as FFFF.
std::string word_hex(std::int64_t value) { return hex_width(static_cast<std::int32_t>(value & 0xFFFF), 4); }

std::string padded(std::string text, std::size_t width)
{
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string right_aligned(const std::string& text, std::size_t width)
{
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// The row without trailing blanks, with its line end.
std::string trimmed(std::string row)
{
    // On an all-blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased.
    row.erase(row.find_last_not_of(" \t") + 1);
    return row + "\n";
}

// "AAAA  " / "= VVVV" / blanks, then up to four bytes, padded to a fixed width.
std::string first_columns(const line_result& line, std::size_t from)
{
    std::string text;
    switch (line.shows) {
    case line_result::shown::address: text = word_hex(line.number + static_cast<std::int64_t>(from)) + "  "; break;
    case line_result::shown::value: text = "= " + word_hex(line.number); break;
    case line_result::shown::nothing: text = "      "; break;
    }
    text = padded(text, 8);
    std::string bytes;
    for (std::size_t i = from; i < std::min(line.bytes.size(), from + bytes_per_line); ++i)
        bytes += hex_width(line.bytes[i], 2) + " ";
    return text + padded(bytes, 3 * bytes_per_line + 1);
}

// The width of the columns before the source text: address, bytes, line number and two blanks.
constexpr std::size_t source_offset = 8 + 3 * bytes_per_line + 1 + 5 + 2;
constexpr std::size_t tab_width = 8;

// A source line with its tabs expanded to the next multiple of eight characters, so that a tab-indented
// source keeps its alignment behind the listing's columns; and where each character column went.
struct expanded_line {
    std::string text;
    std::vector<std::size_t> positions; // positions[c - 1]: where the character of column c stands
};

expanded_line expanded(std::string_view line)
{
    expanded_line out;
    std::size_t position = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const bool continues_a_character = (static_cast<unsigned char>(line[i]) & 0xC0) == 0x80;
        if (continues_a_character) {
            out.text += line[i];
            continue;
        }
        out.positions.push_back(position);
        if (line[i] == '\t') {
            const std::size_t next = (position / tab_width + 1) * tab_width;
            out.text.append(next - position, ' ');
            position = next;
        } else {
            out.text += line[i];
            ++position;
        }
    }
    out.positions.push_back(position); // just past the end, where a missing operand is reported
    return out;
}

// A diagnostic under its line: a caret under its column, then its text.
std::string under_line(const expanded_line& line, const diagnostic& d, const std::string& message)
{
    const std::size_t column = static_cast<std::size_t>(std::max(d.column, 1)) - 1;
    const std::size_t position = column < line.positions.size() ? line.positions[column] : line.positions.back();
    return std::string(source_offset + position, ' ') + "^ " + message + "\n";
}

} // namespace

std::string listing_text(std::string_view source, const assembly& program, std::string_view symbols_heading,
                         const diagnostic_text& message_of)
{
    const auto lines = source_lines(source);
    std::string text;
    auto next_diagnostic = program.diagnostics.begin(); // in source order
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const line_result empty;
        const line_result& line = i < program.lines.size() ? program.lines[i] : empty;
        const expanded_line source_line = expanded(lines[i]);
        text += trimmed(first_columns(line, 0) + right_aligned(std::to_string(i + 1), 5) + "  " + source_line.text);
        for (; next_diagnostic != program.diagnostics.end() && next_diagnostic->line <= static_cast<int>(i + 1);
             ++next_diagnostic)
            text += under_line(source_line, *next_diagnostic, message_of(*next_diagnostic));
        // The bytes of a long DB go on under it, each row with its address.
        for (std::size_t from = bytes_per_line; from < line.bytes.size(); from += bytes_per_line)
            text += trimmed(first_columns(line, from));
    }
    // A diagnostic of a source without lines (an empty file).
    for (; next_diagnostic != program.diagnostics.end(); ++next_diagnostic) text += message_of(*next_diagnostic) + "\n";
    if (!program.symbols.empty()) {
        std::size_t width = 6;
        for (const symbol& s : program.symbols) width = std::max(width, s.name.size() + 2);
        text += "\n";
        text += symbols_heading;
        text += "\n";
        for (const symbol& s : program.symbols)
            text += padded(s.name, width) + word_hex(s.value) + (s.is_label ? "    " : "  = ") +
                    right_aligned(std::to_string(s.line), 5) + "\n";
    }
    return text;
}

} // namespace tavelin::assembler
