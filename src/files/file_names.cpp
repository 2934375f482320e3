/*
 * Splits paths at their last slash and turns raw name bytes into valid UTF-8 text. Both escaping
 * functions share one loop, which asks utf8_sequence at each position whether a whole character
 * starts there, copies it if so and otherwise writes that one byte in hexadecimal; they differ
 * only in whether backslashes are doubled.
 */
#include "files/file_names.h"

namespace tavelin {

namespace {

// The length of the valid UTF-8 sequence at the start of `text`, or 0 when its first byte starts none.
std::size_t utf8_sequence(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80; // the bounds of the second byte rule out overlong forms and surrogates
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 9F BF would be an overlong form of U+07FF and ED A0 80 the surrogate U+D800, so both
        // fail on their second byte.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The size is tested first, so that byte(1) is not read past the end.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

std::string escaped(std::string_view bytes, bool double_backslashes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string shown;
    while (!bytes.empty()) {
        const std::size_t length = utf8_sequence(bytes);
        if (length > 0) {
            if (double_backslashes && bytes.front() == '\\') shown += '\\';
            shown.append(bytes.substr(0, length));
            bytes.remove_prefix(length);
            continue;
        }
        // Unsigned, so that the shift gives an index from 0 to 15: the byte E9 becomes the digits
        // at 14 and 9.
        const auto value = static_cast<unsigned char>(bytes.front());
        shown += "\\x";
        shown += digits[value >> 4];
        shown += digits[value & 0x0F];
        bytes.remove_prefix(1);
    }
    return shown;
}

} // namespace

// The result points into `path`, and is empty when the path ends in a slash.
std::string_view base_name(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // Cutting at 0 would give an empty folder instead of the root.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string escaped_name(std::string_view bytes) { return escaped(bytes, false); }

std::string unambiguous_name(std::string_view bytes) { return escaped(bytes, true); }

} // namespace tavelin
