#pragma once

// The small texts the board keeps: a cell or a register of up to two characters, an address of up to
// four, each with its length, case kept as written ("5d", the segment code of B, stays lower-case). The
// names of the panel's modes and of the register table as enums, with the texts the board spells them in.

#include <array>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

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

// Every character with its ASCII letter upper-cased.
inline constexpr auto upper_chars = [] {
    std::array<char, 256> chars{};
    for (std::size_t c = 0; c < 256; ++c) chars[c] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return chars;
}();

// A text kept as one unsigned word: character i in byte i (counted from the least significant byte),
// the length in the byte after the last character, every other byte zero. One word rather than an
// array of characters and a length, because the compiler then copies, compares, builds and takes
// apart a text in registers: with separate members it moves every character and the length one by one
// through memory, and a run makes several such accesses an instruction. On a little-endian host the
// word's bytes in memory are the characters in order, so data() points at them.
static_assert(std::endian::native == std::endian::little, "short_text's data() reads its word's bytes in memory order");

template <std::size_t capacity>
class short_text {
    static_assert(capacity == 2 || capacity == 4);
    template <std::size_t>
    friend class short_text;

public:
    // The word a text is kept in, for the records that copy texts as they are.
    using word_type = std::conditional_t<capacity == 2, std::uint32_t, std::uint64_t>;
    constexpr word_type word() const noexcept { return word_; }
    // The text of a word that word() gave.
    static constexpr short_text from_word(word_type word) noexcept
    {
        short_text text;
        text.word_ = word;
        return text;
    }

private:
    static constexpr unsigned length_shift = 8 * capacity;
    static constexpr word_type characters_mask = (word_type{1} << length_shift) - 1;

public:
    constexpr short_text() noexcept = default;
    // A literal that fits, checked when the program is built: m.memory[i] = "3E".
    template <std::size_t n>
        requires(n - 1 <= capacity)
    constexpr short_text(const char (&text)[n]) noexcept : word_(pack(text, n - 1)) {}

    // A text that fits, or nothing.
    static constexpr std::optional<short_text> of(std::string_view text) noexcept
    {
        if (text.size() > capacity) return std::nullopt;
        return from_word(pack(text.data(), text.size()));
    }
    // The first `capacity` characters of a text, for callers that have already checked its length.
    static constexpr short_text fitted(std::string_view text) noexcept
    {
        return from_word(pack(text.data(), text.size() < capacity ? text.size() : capacity));
    }
    // Two characters as they are.
    static constexpr short_text pair(char high, char low) noexcept
    {
        return from_word(byte_of(high) | byte_of(low) << 8 | word_type{2} << length_shift);
    }
    // The two upper-case hex digits of a byte (its low eight bits).
    static constexpr short_text byte_digits(std::uint32_t value) noexcept requires(capacity == 2)
    {
        return from_word(digit_words[value & 0xFF] | word_type{2} << length_shift);
    }
    // Four upper-case hex digits of a 16-bit value.
    static constexpr short_text digits(std::uint32_t value) noexcept requires(capacity == 4)
    {
        return from_word(word_type{digit_words[(value >> 8) & 0xFF]} | word_type{digit_words[value & 0xFF]} << 16 |
                         word_type{4} << length_shift);
    }
    // Two texts of two characters joined.
    static constexpr short_text pair4(short_text<2> high, short_text<2> low) noexcept requires(capacity == 4)
    {
        const word_type high_characters = high.word_ & short_text<2>::characters_mask;
        const word_type low_characters = low.word_ & short_text<2>::characters_mask;
        const std::size_t size = high.size() + low.size();
        return from_word(high_characters | low_characters << (8 * high.size()) |
                         static_cast<word_type>(size) << length_shift);
    }
    // The text with its ASCII letters upper-cased. Every character byte goes through the table, the
    // zeros past the length too, so that there is no test: a run upper-cases every value it stores.
    constexpr short_text upper() const noexcept
    {
        // A lower-case ASCII letter has the bits 40 and 20 both set; a text with no such character (the
        // hex digits a program stores) is its own upper case.
        constexpr word_type bit_40_of_every_character = characters_mask / 0xFF * 0x40;
        if ((word_ & (word_ << 1) & bit_40_of_every_character) == 0) return *this;
        word_type result = word_ & ~characters_mask;
        for (unsigned i = 0; i < capacity; ++i) result |= byte_of(upper_chars[(word_ >> (8 * i)) & 0xFF]) << (8 * i);
        return from_word(result);
    }

    std::string_view view() const noexcept { return {data(), size()}; }
    operator std::string_view() const noexcept { return view(); }
    // The bytes above the length are zero, and so is the whole word of the empty text: no mask, no shift.
    constexpr std::size_t size() const noexcept { return static_cast<std::size_t>(word_ >> length_shift); }
    constexpr bool empty() const noexcept { return word_ == 0; }
    constexpr char operator[](std::size_t i) const noexcept { return static_cast<char>((word_ >> (8 * i)) & 0xFF); }
    const char* data() const noexcept { return reinterpret_cast<const char*>(&word_); }
    const char* begin() const noexcept { return data(); }
    const char* end() const noexcept { return data() + size(); }

    // The bytes past the length are always zero, so comparing the words compares the texts.
    constexpr bool operator==(const short_text&) const noexcept = default;
    friend bool operator==(const short_text& a, std::string_view b) noexcept { return a.view() == b; }
    // The order of the texts as strings (characters as unsigned bytes, a prefix first), from the words:
    // byte-swapped, a word holds the characters from the most significant byte down and the length below
    // them, so that comparing the numbers compares the characters in order and then the lengths. A
    // compare instruction reads two registers' texts; the views' compare would be a call to memcmp.
    friend constexpr std::strong_ordering operator<=>(const short_text& a, const short_text& b) noexcept
    {
        return order_key(a.word_) <=> order_key(b.word_);
    }
    friend bool operator==(const short_text& a, const char* b) noexcept { return a.view() == std::string_view(b); }
    friend std::string operator+(std::string a, const short_text& b) { return a.append(b.view()); }
    friend std::string operator+(const char* a, const short_text& b) { return std::string(a).append(b.view()); }
    friend std::ostream& operator<<(std::ostream& os, const short_text& text)
    {
        return os << '"' << text.view() << '"';
    }

private:
    // The two digits of every byte as the low 16 bits of a word: the high digit first.
    static constexpr std::array<std::uint16_t, 256> digit_words = [] {
        std::array<std::uint16_t, 256> words{};
        for (std::size_t i = 0; i < 256; ++i)
            words[i] = static_cast<std::uint16_t>(static_cast<unsigned char>(byte_digit_pairs.digits[i][0]) |
                                                  static_cast<unsigned char>(byte_digit_pairs.digits[i][1]) << 8);
        return words;
    }();

    static constexpr word_type order_key(word_type word) noexcept
    {
        if constexpr (capacity == 2)
            return __builtin_bswap32(word);
        else
            return __builtin_bswap64(word);
    }
    static constexpr word_type byte_of(char c) noexcept { return static_cast<unsigned char>(c); }
    static constexpr word_type pack(const char* text, std::size_t size) noexcept
    {
        word_type word = static_cast<word_type>(size) << length_shift;
        for (std::size_t i = 0; i < size; ++i) word |= byte_of(text[i]) << (8 * i);
        return word;
    }
    word_type word_ = 0;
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
    case 'A':
    case 'a': return register_name::A;
    case 'B':
    case 'b': return register_name::B;
    case 'C':
    case 'c': return register_name::C;
    case 'D':
    case 'd': return register_name::D;
    case 'E':
    case 'e': return register_name::E;
    case 'F':
    case 'f': return register_name::F;
    case 'L':
    case 'l': return register_name::L;
    case 'H':
    case 'h': return register_name::H;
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

inline std::ostream& operator<<(std::ostream& os, register_name name)
{
    return os << '"' << register_text(name) << '"';
}

} // namespace tavelin
