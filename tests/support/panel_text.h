#pragma once

// The eight indicators read back as characters, so a test states the panel as a person reads it:
// "8200  3E" in "addr" mode, "8200 .3E" in "mem" mode, "8200A-05" with a register shown. A dark digit
// reads as a blank, the point alone as ".", any code that is no character of the board as "#".

#include <map>
#include <string>
#include <string_view>

#include "machine/hex_text.h"
#include "machine/memory.h"

namespace tavelin::testing {

inline char panel_glyph(std::string_view code)
{
    static const std::map<std::string, char> glyphs = [] {
        std::map<std::string, char> table{{"00", ' '}, {"80", '.'}};
        for (char c : std::string_view("0123456789ABCDEFHL-")) table[upper(convert(std::string(1, c)))] = c;
        return table;
    }();
    const auto it = glyphs.find(upper(code));
    return it == glyphs.end() ? '#' : it->second;
}

template <typename Codes>
std::string panel_text(const Codes& codes)
{
    std::string text;
    for (const auto& code : codes) text += panel_glyph(code);
    return text;
}

// True when shown matches expected, where '?' in expected stands for any character (random memory).
inline bool panel_matches(std::string_view shown, std::string_view expected)
{
    if (shown.size() != expected.size()) return false;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (expected[i] != '?' && expected[i] != shown[i]) return false;
    return true;
}

} // namespace tavelin::testing
