/*
 * Cuts a line into tokens in one scan from left to right, after a first pass over the whole line
 * for control bytes. The first character of a token decides how the rest is read. Names and
 * numbers take in the same characters, which keeps the letters of a number with its digits.
 * Columns come from a counter that moves along with the scan. A fault ends the line, and the
 * tokens cut before it stay in the result.
 */
#include "lexer.h"

#include "machine/hex_text.h"

namespace tavelin::assembler {

namespace {

constexpr bool is_letter(char c) noexcept
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '?' || c == '@';
}
constexpr bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }
constexpr bool is_name_char(char c) noexcept { return is_letter(c) || is_digit(c); }
// Bytes from 80H up are let through, since UTF-8 text consists of them; the parameter is unsigned
// so that they do not compare as negative.
constexpr bool is_control(unsigned char c) noexcept { return (c < 0x20 && c != '\t') || c == 0x7F; }

// Character columns of byte positions, counted forward as the scan moves right.
class column_counter {
public:
    explicit column_counter(std::string_view line) : line_(line) {}
    // Positions must not decrease from call to call: the counter never goes back, so an earlier
    // position would get the later column.
    int at(std::size_t position)
    {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte
        // character advances the column by one.
        for (; byte_ < position && byte_ < line_.size(); ++byte_)
            if ((static_cast<unsigned char>(line_[byte_]) & 0xC0) != 0x80) ++column_;
        return column_;
    }

private:
    std::string_view line_;
    std::size_t byte_ = 0;
    int column_ = 1;
};

int digit_in_base(char c, int base) noexcept
{
    const int value = hex_digit_value(upper_char(c));
    // A digit too high for the base is refused as well: 8 in base 8 gives -1, so 18Q is no number.
    return value >= 0 && value < base ? value : -1;
}

// The base of a number as written, its prefix or suffix taken off the digits: 255, 0FFH, 1010B, 377O,
// 377Q, 255D, or hexadecimal with C's prefix, 0x8200, as students bring it from other courses.
int base_of(std::string_view& digits)
{
    // The prefix is tested before the suffix, so 0x1B is 27 and its B is not taken for binary. A
    // bare 0x leaves no digits, which read_number refuses.
    if (digits.size() > 1 && digits[0] == '0' && upper_char(digits[1]) == 'X') {
        digits.remove_prefix(2);
        return 16;
    }
    int base = 10;
    // Needs at least one character. Only the last one decides: 0BH is hexadecimal because of its
    // H, while 1B is binary 1 and 1D is decimal 1.
    switch (upper_char(digits.back())) {
    case 'H': base = 16; break;
    case 'B': base = 2; break;
    case 'O':
    case 'Q': base = 8; break;
    case 'D': base = 10; break;
    default: return base;
    }
    digits.remove_suffix(1);
    return base;
}

// A number as written, digits and prefix or suffix together.
// Returns false when it is no number of its base; too_large when it passes 16 bits.
bool read_number(std::string_view text, std::int64_t& value, bool& too_large)
{
    std::string_view digits = text;
    const int base = base_of(digits);
    if (digits.empty()) return false;
    value = 0;
    too_large = false;
    for (char c : digits) {
        const int digit = digit_in_base(c, base);
        if (digit < 0) return false;
        value = value * base + digit;
        if (value > 0xFFFF) {
            too_large = true;
            // Holding the value here keeps long numbers from overflowing while the remaining
            // digits are still checked: 70000X is a bad number, not one that is too large.
            value = 0xFFFF;
        }
    }
    return true;
}

diagnostic problem(message_id id, int line_number, int column, std::vector<std::string> arguments = {})
{
    return {severity::error, line_number, column, id, std::move(arguments)};
}

} // namespace

lexed_line lex_line(std::string_view line, int line_number)
{
    lexed_line out;
    column_counter columns(line);

    // Binary bytes are faults anywhere, comments included: the file is not text.
    for (std::size_t i = 0; i < line.size(); ++i)
        if (is_control(static_cast<unsigned char>(line[i]))) {
            // The counter is first used here and the function returns at once, so the main scan
            // starts with an unused one.
            out.problems.push_back(problem(message_id::binary_byte, line_number, columns.at(i),
                                           {hex_width(static_cast<unsigned char>(line[i]), 2)}));
            return out;
        }

    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        // A semicolon inside quotes does not get here, because the string branch has already taken
        // it in.
        if (c == ';') break;
        token t;
        t.column = columns.at(i);
        const std::size_t start = i;
        if (is_letter(c)) {
            while (i < line.size() && is_name_char(line[i])) ++i;
            // The first character alone separates names from numbers: FFH is a name, 0FFH is the
            // number 255.
            t.kind = token_kind::name;
            t.text = upper(line.substr(start, i - start));
        } else if (is_digit(c)) {
            while (i < line.size() && is_name_char(line[i])) ++i;
            t.kind = token_kind::number;
            t.text = std::string(line.substr(start, i - start));
            bool too_large = false;
            if (!read_number(t.text, t.value, too_large)) {
                out.problems.push_back(problem(message_id::bad_number, line_number, t.column, {t.text}));
                return out;
            }
            if (too_large) {
                out.problems.push_back(problem(message_id::number_too_large, line_number, t.column, {t.text}));
                return out;
            }
        } else if (c == '\'' || c == '"') {
            // A doubled quote inside stands for the quote itself.
            t.kind = token_kind::string;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == c) {
                    // This must be tested before the string is closed: '''' opens, reads one quote
                    // as text and closes with the last. The other kind of quote is an ordinary
                    // character inside.
                    if (i + 1 < line.size() && line[i + 1] == c) {
                        t.text += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                t.text += line[i++];
            }
            if (!closed) {
                // Reported at the opening quote, since the scan itself has run to the end of the
                // line.
                out.problems.push_back(problem(message_id::unclosed_string, line_number, t.column));
                return out;
            }
        } else {
            ++i;
            switch (c) {
            case '$': t.kind = token_kind::dollar; break;
            case '+': t.kind = token_kind::plus; break;
            case '-': t.kind = token_kind::minus; break;
            case '*': t.kind = token_kind::star; break;
            case '/': t.kind = token_kind::slash; break;
            case '(': t.kind = token_kind::open; break;
            case ')': t.kind = token_kind::close; break;
            case ',': t.kind = token_kind::comma; break;
            case ':': t.kind = token_kind::colon; break;
            default: {
                // A whole UTF-8 character is named, not its first byte.
                std::size_t end = i;
                while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) ++end;
                out.problems.push_back(problem(message_id::unexpected_character, line_number, t.column,
                                               {std::string(line.substr(start, end - start))}));
                return out;
            }
            }
            t.text = std::string(1, c);
        }
        // The position is now just past the token, so this counts the token's characters, quotes
        // included.
        t.end_column = columns.at(i);
        out.tokens.push_back(std::move(t));
    }
    return out;
}

} // namespace tavelin::assembler
