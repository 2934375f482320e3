#pragma once

// A text that the Qt-free floors hand to the user: an English text with %1..%9 where its arguments go,
// and the arguments, each a plain value (an address, a number, a quoted word) or a message of its own.
// The window translates the text and renders the arguments into it; english() renders it untranslated,
// for tests, logs and the floors' own use.
//
// Every such text is written as TAVELIN_TEXT("context", "English"), the context naming the part of the
// program it belongs to ("intel_hex", "monitor"...): lupdate reads it as QT_TRANSLATE_NOOP, so the
// translation file holds it, and the window looks it up under the same context.

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#define TAVELIN_TEXT(context, english) (::tavelin::text_id{context, english})

namespace tavelin {

// A translatable text: where it belongs and its English.
struct text_id {
    const char* context;
    const char* english;
};

struct user_message {
    const char* context = nullptr;
    const char* text = nullptr;     // the English text; none for a plain value
    std::string value;              // a plain value, shown as it is
    std::vector<user_message> args; // for %1, %2...

    user_message() = default;
    // A text and its arguments.
    user_message(text_id id, std::initializer_list<user_message> arguments = {})
        : context(id.context), text(id.english), args(arguments)
    {
    }
    // A plain value.
    static user_message plain(std::string shown)
    {
        user_message m;
        m.value = std::move(shown);
        return m;
    }

    bool empty() const noexcept { return text == nullptr && value.empty(); }
    std::string english() const;
};

inline user_message plain(std::string shown) { return user_message::plain(std::move(shown)); }

// The position of the argument a text names at `at` ("%1" is 0), or -1 when no argument of `count` is
// named there; a % followed by anything else is a plain %.
template <typename Char>
int argument_at(Char c, Char next, std::size_t count) noexcept
{
    if (c != Char('%') || next < Char('1') || next > Char('9')) return -1;
    const auto index = static_cast<std::size_t>(next - Char('1'));
    return index < count ? static_cast<int>(index) : -1;
}

inline std::string user_message::english() const
{
    if (!text) return value;
    const std::string_view t = text;
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const int index = i + 1 < t.size() ? argument_at(t[i], t[i + 1], args.size()) : -1;
        if (index < 0) {
            out += t[i];
            continue;
        }
        out += args[static_cast<std::size_t>(index)].english();
        ++i;
    }
    return out;
}

// Tests compare and print a message by its English.
inline bool operator==(const user_message& message, std::string_view english) { return message.english() == english; }

inline std::ostream& operator<<(std::ostream& out, const user_message& message) { return out << message.english(); }

} // namespace tavelin
