#include "hex_listing.h"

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
            error = {TAVELIN_TEXT("hex_listing", "line %1, column %2: \"%3\" is not a hex byte (one or two hex digits)"),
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

std::string hex_listing(const machine_state& m, int from)
{
    if (from < memory_first || from > memory_last) return {};
    std::string listing;
    for (int count = 0, address = from; count < listing_byte_limit && address <= memory_last; ++count, ++address) {
        const bool line_start = count % listing_bytes_per_line == 0;
        if (line_start) {
            if (count > 0) listing += '\n';
            listing += hex_width(address, 4) + ":";
        }
        const auto byte = cell_byte(m.memory[static_cast<std::size_t>(address - memory_first)]);
        listing += ' ';
        listing += byte.value_or("??");
        if (byte == "E7") break;
    }
    listing += '\n';
    return listing;
}

} // namespace tavelin
