/*
 * Turns JSON text into a json_value tree, and a tree back into one line of text. parse_json runs a
 * recursive-descent reader: read_value looks at the next byte and hands over to the method for
 * that kind, and the object and array methods call read_value again one level deeper. They share
 * one position in the text and one stored fault. An empty optional travels back up to whole(),
 * which turns the fault into a message with its line and column. Writing shares no state:
 * write_value walks the tree and appends to one string, and write_string escapes texts and field
 * names.
 */
#include "json.h"

#include <limits>

namespace tavelin::runner {

namespace {

// The outermost value has depth 0 and the test is `>`, so a value at depth 64 is still read and
// one at depth 65 is refused. The limit also bounds the recursion, so a long run of '[' ends in a
// message instead of using up the stack.
constexpr int deepest_nesting = 64;

// Good for one text: nothing resets at_ or error_, so whole() is called once per reader. The text
// is only viewed and must outlive the reader; the values returned own their strings.
class reader {
public:
    explicit reader(std::string_view text) : text_(text) {}

    json_parse_result whole()
    {
        json_parse_result result;
        skip_blanks();
        std::optional<json_value> value = read_value(0);
        if (value) {
            skip_blanks();
            if (at_ < text_.size()) fail(TAVELIN_TEXT("json", "text after the value"));
        }
        // The stored fault decides, not `value`: for `1 2` the value 1 was read, but the text
        // after it is a fault, so the value is dropped and result.value stays empty.
        if (!error_.empty()) {
            result.error = user_message(TAVELIN_TEXT("json", "at character %1: %2"),
                                        {plain(std::to_string(error_at_ + 1)), error_});
            result.fault = error_;
            place(result);
            return result;
        }
        result.value = std::move(value);
        return result;
    }

private:
    // The line and column of the fault, as an editor counts them: a line ends at LF, CR LF or a lone
    // CR, and a column is a character, however many bytes of UTF-8 it takes.
    void place(json_parse_result& result) const
    {
        result.line = 1;
        result.column = 1;
        for (std::size_t i = 0; i < error_at_ && i < text_.size(); ++i) {
            const char c = text_[i];
            // The CR of a CR LF matches neither branch, so the pair ends one line, at its LF.
            // UTF-8 continuation bytes (10xxxxxx) match neither as well, so 'é' (C3 A9) moves the
            // column by 1.
            if (c == '\n' || (c == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n'))) {
                ++result.line;
                result.column = 1;
            } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                ++result.column;
            }
        }
    }

    // The empty result lets a method that reads a value return the call directly. read_string
    // returns another type, so it calls this for the stored fault and returns its own nullopt.
    std::optional<json_value> fail(user_message what) { return fail_at(at_, std::move(what)); }

    std::optional<json_value> fail_at(std::size_t where, user_message what)
    {
        // The first fault wins, so a later call cannot replace the place where reading broke off.
        if (error_.empty()) {
            error_ = std::move(what);
            error_at_ = where;
        }
        return std::nullopt;
    }

    bool more() const { return at_ < text_.size(); }
    // Needs more() to hold first: indexing a string_view is not checked against its end.
    char peek() const { return text_[at_]; }

    void skip_blanks()
    {
        while (more() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++at_;
    }

    bool take(std::string_view word)
    {
        // substr shortens itself at the end of the text, so a cut-off word compares unequal. On a
        // mismatch at_ stays put, which lets read_value try one word after another.
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    std::optional<json_value> read_value(int depth)
    {
        if (!more()) return fail(TAVELIN_TEXT("json", "a value is missing"));
        if (depth > deepest_nesting) return fail(TAVELIN_TEXT("json", "nested too deeply"));
        const char c = peek();
        if (c == '{') return read_object(depth);
        if (c == '[') return read_array(depth);
        if (c == '"') {
            std::optional<std::string> s = read_string();
            if (!s) return std::nullopt;
            return json_value(std::move(*s));
        }
        if (c == '-' || (c >= '0' && c <= '9')) return read_number();
        // Only the start is matched: `truex` gives true here, and the caller then refuses the `x`,
        // where it expects a separator, a closing bracket or the end of the text.
        if (take("true")) return json_value(true);
        if (take("false")) return json_value(false);
        if (take("null")) return json_value(nullptr);
        return fail(user_message(TAVELIN_TEXT("json", "unexpected '%1'"), {plain(std::string(1, c))}));
    }

    std::optional<json_value> read_object(int depth)
    {
        ++at_; // '{'
        json_object fields;
        skip_blanks();
        // The empty object is settled before the loop, because the loop insists on a field name
        // each time round. That is also what refuses the trailing comma of `{"a": 1,}`.
        if (more() && peek() == '}') {
            ++at_;
            return json_value(std::move(fields));
        }
        for (;;) {
            skip_blanks();
            if (!more() || peek() != '"') return fail(TAVELIN_TEXT("json", "a field name in double quotes is missing"));
            // Kept because at_ is already past the name when a repeat is found; the fault then
            // points at the name's opening quote.
            const std::size_t name_at = at_;
            std::optional<std::string> name = read_string();
            if (!name) return std::nullopt;
            for (const auto& [existing, value] : fields)
                if (existing == *name)
                    return fail_at(
                        name_at, user_message(TAVELIN_TEXT("json", "the field \"%1\" is given twice"), {plain(*name)}));
            skip_blanks();
            if (!more() || peek() != ':') return fail(TAVELIN_TEXT("json", "':' is missing after a field name"));
            ++at_;
            skip_blanks();
            std::optional<json_value> value = read_value(depth + 1);
            if (!value) return std::nullopt;
            fields.emplace_back(std::move(*name), std::move(*value));
            skip_blanks();
            if (more() && peek() == ',') {
                ++at_;
                continue;
            }
            if (more() && peek() == '}') {
                ++at_;
                return json_value(std::move(fields));
            }
            return fail(TAVELIN_TEXT("json", "',' or '}' is missing"));
        }
    }

    std::optional<json_value> read_array(int depth)
    {
        ++at_; // '['
        json_array items;
        skip_blanks();
        if (more() && peek() == ']') {
            ++at_;
            return json_value(std::move(items));
        }
        for (;;) {
            skip_blanks();
            // After the comma of `[1,]` this meets the ']' and refuses it as an unexpected
            // character; only the check before the loop accepts a list without items.
            std::optional<json_value> value = read_value(depth + 1);
            if (!value) return std::nullopt;
            items.push_back(std::move(*value));
            skip_blanks();
            if (more() && peek() == ',') {
                ++at_;
                continue;
            }
            if (more() && peek() == ']') {
                ++at_;
                return json_value(std::move(items));
            }
            return fail(TAVELIN_TEXT("json", "',' or ']' is missing"));
        }
    }

    std::optional<json_value> read_number()
    {
        const std::size_t number_at = at_;
        const bool negative = peek() == '-';
        if (negative) ++at_;
        if (!more() || peek() < '0' || peek() > '9') return fail(TAVELIN_TEXT("json", "a digit is missing"));
        // Looks one byte past the zero: `0` and `-0` pass and both give 0, while `07` and `-07`
        // are refused.
        if (peek() == '0' && at_ + 1 < text_.size() && text_[at_ + 1] >= '0' && text_[at_ + 1] <= '9')
            return fail(TAVELIN_TEXT("json", "a number starts with 0"));
        // Accumulated as a negative number, which reaches the lowest 64-bit value too.
        std::int64_t value = 0;
        constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
        while (more() && peek() >= '0' && peek() <= '9') {
            const int digit = peek() - '0';
            // Tests before multiplying, since signed overflow is undefined. With value at
            // -922337203685477580, the digit 8 gives the bound -922337203685477580 and passes,
            // reaching exactly the lowest value; the digit 9 gives -922337203685477579 and is
            // refused.
            if (value < (lowest + digit) / 10)
                return fail_at(number_at, TAVELIN_TEXT("json", "the number is too large"));
            value = value * 10 - digit;
            ++at_;
        }
        // Without this check the number would end at the '.' or 'e', and the message would be
        // about a missing separator or text after the value.
        if (more() && (peek() == '.' || peek() == 'e' || peek() == 'E'))
            return fail(TAVELIN_TEXT("json", "only whole numbers are taken"));
        if (!negative) {
            // The lowest value has no positive counterpart in 64 bits, so 9223372036854775808 is
            // refused here while the same digits after a '-' are accepted.
            if (value == lowest) return fail_at(number_at, TAVELIN_TEXT("json", "the number is too large"));
            value = -value;
        }
        return json_value(value);
    }

    // The code must be at most 0x10FFFF and no surrogate, which read_string sees to before it
    // calls. U+20AC takes the three-byte branch: 0x20AC >> 12 is 2, giving E2, the middle six bits
    // give 82 and the last six AC.
    static void append_utf8(std::string& out, std::uint32_t code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Takes exactly four hex digits in either case, so `00E9` gives 14 * 16 + 9 = 233. With fewer
    // than four bytes left it takes none.
    std::optional<std::uint32_t> read_hex4()
    {
        if (at_ + 4 > text_.size()) return std::nullopt;
        std::uint32_t code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0) return std::nullopt;
            code = code * 16 + static_cast<std::uint32_t>(digit);
        }
        return code;
    }

    std::optional<std::string> read_string()
    {
        ++at_; // '"'
        std::string out;
        for (;;) {
            if (!more()) {
                fail(TAVELIN_TEXT("json", "the text has no closing '\"'"));
                return std::nullopt;
            }
            // at_ moves on before the byte is judged, so the branches for a control character and
            // an unknown escape step back by one to make the fault point at that byte.
            const char c = text_[at_++];
            if (c == '"') return out;
            if (static_cast<unsigned char>(c) < 0x20) {
                --at_;
                fail(TAVELIN_TEXT("json", "a control character inside a text"));
                return std::nullopt;
            }
            // Bytes from 0x80 up are copied as they stand, without a UTF-8 check; write_string
            // does that check when a text is written out.
            if (c != '\\') {
                out += c;
                continue;
            }
            if (!more()) {
                fail(TAVELIN_TEXT("json", "an escape is cut off"));
                return std::nullopt;
            }
            const char e = text_[at_++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                std::optional<std::uint32_t> code = read_hex4();
                if (!code) {
                    fail(TAVELIN_TEXT("json", "\\u needs four hex digits"));
                    return std::nullopt;
                }
                // A character above U+FFFF comes as two escapes, a high surrogate and then a low
                // one, each carrying ten bits. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600. If the second escape is missing or is no low surrogate, `low` fails the
                // test below.
                if (*code >= 0xD800 && *code < 0xDC00) {
                    std::optional<std::uint32_t> low;
                    if (take("\\u")) low = read_hex4();
                    if (!low || *low < 0xDC00 || *low >= 0xE000) {
                        fail(TAVELIN_TEXT("json", "a lone surrogate in \\u escapes"));
                        return std::nullopt;
                    }
                    *code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
                } else if (*code >= 0xDC00 && *code < 0xE000) {
                    fail(TAVELIN_TEXT("json", "a lone surrogate in \\u escapes"));
                    return std::nullopt;
                }
                append_utf8(out, *code);
                break;
            }
            default:
                --at_;
                fail(user_message(TAVELIN_TEXT("json", "unknown escape \\%1"), {plain(std::string(1, e))}));
                return std::nullopt;
            }
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    // Empty means no fault so far, and whole() takes that for success, so each path that gives up
    // has to store a fault before it returns nullopt.
    user_message error_;
    std::size_t error_at_ = 0;
};

// Length of the valid UTF-8 sequence at text[at], or 0 when the byte there starts none.
std::size_t utf8_sequence(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    std::uint32_t lowest = 0;
    // C0 and C1 are left out because they could only begin an overlong form of an ASCII character,
    // and leads above F4 would go beyond U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    // Strips the length marker from the lead byte: the mask is 0x1F for two bytes, 0x0F for three
    // and 0x07 for four.
    std::uint32_t code = lead & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // Refuses what has the right shape but is not valid: E0 80 80 decodes to 0, below the 0x800
    // that needs three bytes; ED A0 80 is the surrogate D800; F4 90 80 80 is 0x110000.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return 0;
    return length;
}

void write_string(std::string& out, std::string_view text)
{
    static constexpr char digits[] = "0123456789abcdef";
    out += '"';
    // The step is left to the body, because a valid UTF-8 sequence moves i by its whole length and
    // other bytes move it by one.
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            out += "\\u00";
            out += digits[c >> 4];
            out += digits[c & 0xF];
        } else if (c >= 0x80) {
            const std::size_t length = utf8_sequence(text, i);
            if (length == 0) {
                // Only one byte is given up, and the next is judged afresh: a cut-off E2 82 yields
                // two replacement characters, and a valid character after it is kept.
                out += "\\ufffd";
                ++i;
                continue;
            }
            out.append(text.substr(i, length));
            i += length;
            continue;
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    out += '"';
}

// The variant holds one alternative at a time, so the order of the tests does not matter. Lists
// and objects recurse as deep as the tree goes; the reader's nesting limit does not apply here.
void write_value(std::string& out, const json_value& value)
{
    if (value.is_null()) {
        out += "null";
    } else if (const bool* b = value.boolean()) {
        out += *b ? "true" : "false";
    } else if (const std::int64_t* n = value.integer()) {
        out += std::to_string(*n);
    } else if (const std::string* s = value.string()) {
        write_string(out, *s);
    } else if (const json_array* a = value.array()) {
        out += '[';
        for (std::size_t i = 0; i < a->size(); ++i) {
            if (i > 0) out += ", ";
            write_value(out, (*a)[i]);
        }
        out += ']';
    } else if (const json_object* o = value.object()) {
        out += '{';
        for (std::size_t i = 0; i < o->size(); ++i) {
            if (i > 0) out += ", ";
            write_string(out, (*o)[i].first);
            out += ": ";
            write_value(out, (*o)[i].second);
        }
        out += '}';
    }
}

} // namespace

const json_value* json_value::field(std::string_view name) const
{
    // A value that is no object gives nullptr too, so a caller need not test the kind first. The
    // pointer leads into this object's own vector and is good only until the object is changed or
    // destroyed.
    if (const json_object* o = object())
        for (const auto& [key, value] : *o)
            if (key == name) return &value;
    return nullptr;
}

user_message kind_name(const json_value& value)
{
    if (value.is_null()) return TAVELIN_TEXT("json", "null");
    if (value.boolean()) return TAVELIN_TEXT("json", "a boolean");
    if (value.integer()) return TAVELIN_TEXT("json", "a number");
    if (value.string()) return TAVELIN_TEXT("json", "a text");
    if (value.array()) return TAVELIN_TEXT("json", "a list");
    // Reached by elimination, without a test: a new alternative in the variant would be called an
    // object until it gets a line above.
    return TAVELIN_TEXT("json", "an object");
}

json_parse_result parse_json(std::string_view text) { return reader(text).whole(); }

std::string to_json(const json_value& value)
{
    std::string out;
    write_value(out, value);
    return out;
}

} // namespace tavelin::runner
