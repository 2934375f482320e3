/*
 * Builds the listing as one string by pairing each source line with the result at the same index
 * in the assembled program. Each row is put together from fixed-width columns and then stripped of
 * trailing blanks; symbols follow in the order the program holds them. The source must therefore
 * be the text the program was assembled from.
 */
#include "listing.h"

#include <algorithm>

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
    case line_result::shown::address:
        // Continuation rows count on from the line's address: 0100 is followed by 0104.
        text = word_hex(line.number + static_cast<std::int64_t>(from)) + "  ";
        break;
    case line_result::shown::value: text = "= " + word_hex(line.number); break;
    case line_result::shown::nothing: text = "      "; break;
    }
    text = padded(text, 8);
    std::string bytes;
    for (std::size_t i = from; i < std::min(line.bytes.size(), from + bytes_per_line); ++i)
        bytes += hex_width(line.bytes[i], 2) + " ";
    // Four bytes take 12 characters, plus one blank, so the source column lines up even when no
    // bytes were written.
    return text + padded(bytes, 3 * bytes_per_line + 1);
}

} // namespace

std::string listing_text(std::string_view source, const assembly& program, std::string_view symbols_heading)
{
    const auto lines = source_lines(source);
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Stands in for source lines beyond the program's results, so they are still listed.
        const line_result empty;
        const line_result& line = i < program.lines.size() ? program.lines[i] : empty;
        text += trimmed(first_columns(line, 0) + right_aligned(std::to_string(i + 1), 5) + "  " + std::string(lines[i]));
        // The bytes of a long DB go on under it, each row with its address.
        for (std::size_t from = bytes_per_line; from < line.bytes.size(); from += bytes_per_line)
            text += trimmed(first_columns(line, from));
    }
    if (!program.symbols.empty()) {
        std::size_t width = 6;
        // Leaves at least two blanks after the longest name.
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
