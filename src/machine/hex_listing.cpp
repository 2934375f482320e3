#include "hex_listing.h"

#include <algorithm>

#include "hex_text.h"
#include "intel_hex.h"

namespace tavelin {

namespace {

constexpr bool is_separator(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A token as a message shows it: cut after a dozen characters, never inside a UTF-8 sequence.
std::string shown_token(std::string_view token)
{
    constexpr std::size_t longest = 12;
    if (token.size() <= longest) return std::string(token);
    // token[cut] is the first byte dropped. While it is a UTF-8 continuation byte (10xxxxxx) the
    // cut moves back, so a two-byte character at 11 and 12 is dropped whole and 11 bytes are
    // shown.
    std::size_t cut = longest;
    while (cut > 0 && (static_cast<unsigned char>(token[cut]) & 0xC0) == 0x80) --cut;
    return std::string(token.substr(0, cut)) + "...";
}

} // namespace

std::optional<std::vector<std::string>> parse_hex_bytes(std::string_view text, user_message& error)
{
    std::vector<std::string> bytes;
    int line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (is_separator(text[i])) {
            if (text[i] == '\n') {
                ++line;
                line_start = i + 1;
            }
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !is_separator(text[end])) ++end;
        const std::string_view token = text.substr(i, end - i);
        const auto byte = cell_byte(token);
        if (!byte) {
            error = {
                TAVELIN_TEXT("hex_listing", "line %1, column %2: \"%3\" is not a hex byte (one or two hex digits)"),
                {plain(std::to_string(line)), plain(std::to_string(i - line_start + 1)), plain(shown_token(token))}};
            return std::nullopt;
        }
        bytes.push_back(*byte);
        i = end;
    }
    if (bytes.empty()) {
        error = TAVELIN_TEXT("hex_listing", "no hex bytes in the text");
        return std::nullopt;
    }
    error = {};
    return bytes;
}

namespace {

// "8200:" as the start of a listing line: the address, or -1.
int listing_address(std::string_view word)
{
    // The word must be exactly four digits and the colon, so "8200:3E" without a space is refused.
    // "8200:" gives 33280.
    if (word.size() != 5 || word[4] != ':') return -1;
    int address = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const int digit = hex_digit_value(word[i]);
        if (digit < 0) return -1;
        address = address * 16 + digit;
    }
    return address;
}

std::string_view first_word(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && is_separator(text[start])) ++start;
    std::size_t end = start;
    while (end < text.size() && !is_separator(text[end])) ++end;
    return text.substr(start, end - start);
}

} // namespace

bool is_hex_listing(std::string_view text)
{
    // A UTF-8 byte order mark is no separator: left in place, it would join the first word and
    // make it too long for an address.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return listing_address(first_word(text)) >= 0;
}

std::optional<hex_image> parse_hex_listing(std::string_view text, user_message& error)
{
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    hex_image image;
    int line_number = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        ++line_number;
        const std::string_view word = first_word(line);
        if (word.empty()) continue;
        const std::string line_text = std::to_string(line_number);
        const int address = listing_address(word);
        if (address < 0) {
            error = {TAVELIN_TEXT("hex_listing", "line %1: \"%2\" is no address such as 8200: (a listing line starts "
                                                 "with the address of its first byte)"),
                     {plain(line_text), plain(shown_token(word))}};
            return std::nullopt;
        }
        if (address < memory_first || address > memory_last) {
            error = {TAVELIN_TEXT("hex_listing", "line %1: the address %2 is outside memory %3..%4"),
                     {plain(line_text), plain(hex_width(address, 4)), plain(hex_width(memory_first, 4)),
                      plain(hex_width(memory_last, 4))}};
            return std::nullopt;
        }
        // The bytes after the address, with columns counted from the start of the line.
        const std::size_t after = static_cast<std::size_t>(word.data() - line.data()) + word.size();
        std::string padded(after, ' ');
        padded.append(line.substr(after));
        user_message fault;
        const auto bytes = parse_hex_bytes(padded, fault);
        if (!bytes) {
            if (fault.args.size() == 3) { // "line 1, column C: ..." of the one line: name the text's line
                fault.args[0] = plain(line_text);
                error = fault;
            } else {
                error = {TAVELIN_TEXT("hex_listing", "line %1: no bytes after the address"), {plain(line_text)}};
            }
            return std::nullopt;
        }
        if (address + static_cast<int>(bytes->size()) - 1 > memory_last) {
            error = {TAVELIN_TEXT("hex_listing", "line %1: the bytes from %2 run past the end of memory (%3)"),
                     {plain(line_text), plain(hex_width(address, 4)), plain(hex_width(memory_last, 4))}};
            return std::nullopt;
        }
        if (image.bytes.empty()) image.first_address = address;
        for (std::size_t i = 0; i < bytes->size(); ++i)
            image.bytes.emplace_back(address + static_cast<int>(i), (*bytes)[i]);
    }
    if (image.bytes.empty()) {
        error = TAVELIN_TEXT("hex_listing", "no hex bytes in the text");
        return std::nullopt;
    }
    error = {};
    return image;
}

std::string hex_listing(const machine_state& m, int from)
{
    if (from < memory_first || from > memory_last) return {};
    int last = from;
    while (last - from + 1 < listing_byte_limit && last < memory_last &&
           cell_byte(m.memory[static_cast<std::size_t>(last - memory_first)]) != "E7")
        ++last;
    return hex_listing(m, cell_ranges{{from, last}});
}

std::string hex_listing(const machine_state& m, const cell_ranges& ranges)
{
    std::string listing;
    for (const cell_range& range : ranges) {
        for (int address = std::max(range.first, memory_first); address <= std::min(range.last, memory_last);
             ++address) {
            if ((address - range.first) % listing_bytes_per_line == 0) {
                if (!listing.empty()) listing += '\n';
                listing += hex_width(address, 4) + ":";
            }
            const auto byte = cell_byte(m.memory[static_cast<std::size_t>(address - memory_first)]);
            listing += ' ';
            listing += byte.value_or("??");
        }
    }
    if (!listing.empty()) listing += '\n';
    return listing;
}

} // namespace tavelin
