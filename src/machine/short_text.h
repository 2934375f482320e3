#pragma once

// The small texts the board keeps: a cell or a register of up to two characters, an address of up to
// four, each with its length, case kept as written ("5d", the segment code of B, stays lower-case). The
// names of the panel's modes and of the register table as enums, with the texts the board spells them in.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace tavelin {

// The two upper-case hex digits of every byte.
struct byte_digit_table {
    char digits[256][2];
};
inline constexpr byte_digit_table byte_digit_pairs = [] {
    byte_digit_table table{};
    for (int i = 0; i < 256; ++i) {
        table.digits[i][0] = "0123456789ABCDEF"[i >> 4];
        table.digits[i][1] = "0123456789ABCDEF"[i & 0xF];
    }
    return table;
}();

// The same two digits as one 16-bit word laid out as the characters are, for building texts a word at a
// time: the four digits of an address are two loads and one store instead of eight byte moves.
inline constexpr auto byte_digit_words = [] {
    std::array<std::uint16_t, 256> words{};
    for (std::size_t i = 0; i < 256; ++i)
        words[i] = std::bit_cast<std::uint16_t>(std::array<char, 2>{byte_digit_pairs.digits[i][0], byte_digit_pairs.digits[i][1]});
    return words;
}();

// Aligned to a power of two of its size and filled up to it, so that a copy, a store and a comparison
// are each one move of a word: without the filler bytes the compiler copies the characters and the
// length one by one.
template <std::size_t capacity>
class alignas(capacity <= 2 ? 4 : 8) short_text {
    template <std::size_t>
    friend class short_text;

public:
    constexpr short_text() noexcept = default;
    // A literal that fits, checked when the program is built: m.memory[i] = "3E".
    template <std::size_t n>
        requires(n - 1 <= capacity)
    constexpr short_text(const char (&text)[n]) noexcept
    {
        for (std::size_t i = 0; i + 1 < n; ++i) chars_[i] = text[i];
        size_ = static_cast<std::uint8_t>(n - 1);
    }

    // A text that fits, or nothing.
    static constexpr std::optional<short_text> of(std::string_view text) noexcept
    {
        if (text.size() > capacity) return std::nullopt;
        short_text result;
        for (std::size_t i = 0; i < text.size(); ++i) result.chars_[i] = text[i];
        result.size_ = static_cast<std::uint8_t>(text.size());
        return result;
    }
    // The first `capacity` characters of a text, for callers that have already checked its length.
    static constexpr short_text fitted(std::string_view text) noexcept
    {
        return *of(text.substr(0, text.size() < capacity ? text.size() : capacity));
    }
    // Two characters as they are.
    static constexpr short_text pair(char high, char low) noexcept
        requires(capacity >= 2)
    {
        short_text result;
        result.chars_[0] = high;
        result.chars_[1] = low;
        result.size_ = 2;
        return result;
    }
    // The two upper-case hex digits of a byte (its low eight bits), built as one word.
    static constexpr short_text byte_digits(std::uint32_t value) noexcept
        requires(capacity == 2)
    {
        return std::bit_cast<short_text>(std::array<std::uint16_t, 2>{byte_digit_words[value & 0xFF], length_word(2)});
    }

    // Four upper-case hex digits of a 16-bit value.
    static constexpr short_text digits(std::uint32_t value) noexcept
        requires(capacity == 4)
    {
        // Built as one word: a run rewrites the current address at every access.
        return std::bit_cast<short_text>(std::array<std::uint16_t, 4>{byte_digit_words[(value >> 8) & 0xFF],
                                                                      byte_digit_words[value & 0xFF], length_word(4), 0});
    }
    // Two texts of two characters joined.
    static constexpr short_text pair4(short_text<2> high, short_text<2> low) noexcept
        requires(capacity == 4)
    {
        short_text result;
        std::size_t size = 0;
        for (char c : high.view()) result.chars_[size++] = c;
        for (char c : low.view()) result.chars_[size++] = c;
        result.size_ = static_cast<std::uint8_t>(size);
        return result;
    }
    // The text with its ASCII letters upper-cased.
    constexpr short_text upper() const noexcept
    {
        short_text result = *this;
        for (std::size_t i = 0; i < size_; ++i)
            if (chars_[i] >= 'a' && chars_[i] <= 'z') result.chars_[i] = static_cast<char>(chars_[i] - 'a' + 'A');
        return result;
    }

    constexpr std::string_view view() const noexcept { return {chars_, size_}; }
    constexpr operator std::string_view() const noexcept { return view(); }
    constexpr std::size_t size() const noexcept { return size_; }
    constexpr bool empty() const noexcept { return size_ == 0; }
    constexpr char operator[](std::size_t i) const noexcept { return chars_[i]; }
    constexpr const char* data() const noexcept { return chars_; }
    constexpr const char* begin() const noexcept { return chars_; }
    constexpr const char* end() const noexcept { return chars_ + size_; }

    // The characters past the length are always zero, so comparing everything compares the texts.
    constexpr bool operator==(const short_text&) const noexcept = default;
    friend constexpr bool operator==(const short_text& a, std::string_view b) noexcept { return a.view() == b; }
    // compare() rather than <=> on the views: the WebAssembly build's libc++ has no <=> for string_view.
    friend constexpr auto operator<=>(const short_text& a, const short_text& b) noexcept { return a.view().compare(b.view()) <=> 0; }
    friend constexpr bool operator==(const short_text& a, const char* b) noexcept { return a.view() == std::string_view(b); }
    friend std::string operator+(std::string a, const short_text& b) { return a.append(b.view()); }
    friend std::string operator+(const char* a, const short_text& b) { return std::string(a).append(b.view()); }
    friend std::ostream& operator<<(std::ostream& os, const short_text& text) { return os << '"' << text.view() << '"'; }

private:
    static constexpr std::size_t word = capacity <= 2 ? 4 : 8;

    // The length byte and the filler byte after it as one 16-bit word.
    static constexpr std::uint16_t length_word(std::uint8_t length) noexcept
    {
        return std::bit_cast<std::uint16_t>(std::array<std::uint8_t, 2>{length, 0});
    }

    char chars_[capacity]{};
    std::uint8_t size_ = 0;
    std::uint8_t filler_[word - capacity - 1]{}; // always zero
};

using cell_text = short_text<2>;    // a memory cell, a register, a segment code, a key code
using address_text = short_text<4>; // an address or the stack pointer
static_assert(sizeof(cell_text) == 4 && sizeof(address_text) == 8);

// The panel's modes; none before the first initialisation.
enum class board_mode : std::uint8_t { none, addr, mem, reg, run };

constexpr std::string_view mode_text(board_mode mode) noexcept
{
    switch (mode) {
    case board_mode::addr: return "addr";
    case board_mode::mem: return "mem";
    case board_mode::reg: return "reg";
    case board_mode::run: return "run";
    case board_mode::none: break;
    }
    return "";
}

// The mode a text names, exactly as the board spells it ("" is none), or nothing.
constexpr std::optional<board_mode> mode_named(std::string_view text) noexcept
{
    for (board_mode mode : {board_mode::none, board_mode::addr, board_mode::mem, board_mode::reg, board_mode::run})
        if (mode_text(mode) == text) return mode;
    return std::nullopt;
}

// The mode's text, for the places that show or compare it as the board spells it.
constexpr std::string_view text_of(board_mode mode) noexcept { return mode_text(mode); }

inline std::ostream& operator<<(std::ostream& os, board_mode mode) { return os << '"' << mode_text(mode) << '"'; }

// The register table: each name's value is its index (L before H); NO clears the register display,
// none is the current register before any was named.
enum class register_name : std::uint8_t { none, A, B, C, D, E, F, L, H, NO };

constexpr int register_index(register_name name) noexcept { return static_cast<int>(name); }

constexpr std::string_view register_text(register_name name) noexcept
{
    constexpr std::string_view names[] = {"", "A", "B", "C", "D", "E", "F", "L", "H", "NO"};
    return names[static_cast<std::size_t>(name) % 10];
}

// The register a one-letter name of either case names, or none.
constexpr register_name register_letter_named(char letter) noexcept
{
    switch (letter) {
    case 'A': case 'a': return register_name::A;
    case 'B': case 'b': return register_name::B;
    case 'C': case 'c': return register_name::C;
    case 'D': case 'd': return register_name::D;
    case 'E': case 'e': return register_name::E;
    case 'F': case 'f': return register_name::F;
    case 'L': case 'l': return register_name::L;
    case 'H': case 'h': return register_name::H;
    default: return register_name::none;
    }
}
inline constexpr auto register_letters = [] {
    struct table {
        register_name names[256]{};
    } letters;
    for (int c = 0; c < 256; ++c) letters.names[c] = register_letter_named(static_cast<char>(c));
    return letters;
}();
constexpr register_name register_letter(char letter) noexcept
{
    return register_letters.names[static_cast<unsigned char>(letter)];
}

inline std::ostream& operator<<(std::ostream& os, register_name name) { return os << '"' << register_text(name) << '"'; }

} // namespace tavelin
