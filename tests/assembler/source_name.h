#pragma once

// Test names made from assembler sources, the same in every build. GoogleTest takes only letters,
// digits and '_' in a name: blanks, commas and line feeds become one '_'; the operators, the quotes,
// colons, a CR and a comma before an empty operand become words; any other byte (a control character,
// UTF-8) becomes its hex code. Two sources that differ give two names, or GoogleTest stops at the
// second one.

#include <cstddef>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace tavelin::assembler::testing {

// After a comma: nothing but blanks up to the end of the statement or the next comma.
inline bool empty_operand_follows(std::string_view rest)
{
    const auto next = rest.find_first_not_of(" \t");
    return next == std::string_view::npos || std::string_view(",;\r\n").find(rest[next]) != std::string_view::npos;
}

inline std::string name_of_source(std::string_view source)
{
    std::string name;
    const auto separate = [&] {
        if (!name.empty() && name.back() != '_') name += '_';
    };
    const auto word = [&](std::string_view text) {
        separate();
        name += text;
        separate();
    };
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            name += c;
            continue;
        }
        switch (c) {
        case ',':
            if (empty_operand_follows(source.substr(i + 1)))
                word("comma");
            else
                separate();
            break;
        case ' ':
        case '\t':
        case '\n':
        case '_': separate(); break;
        case ':': word("colon"); break;
        case '+': word("plus"); break;
        case '-': word("minus"); break;
        case '*': word("times"); break;
        case '/': word("over"); break;
        case '(': word("open"); break;
        case ')': word("close"); break;
        case '\'': word("quote"); break;
        case '"': word("dquote"); break;
        case '$': word("dollar"); break;
        case ';': word("semicolon"); break;
        case '#': word("hash"); break;
        case '\r': word("cr"); break;
        default: {
            static constexpr char digits[] = "0123456789ABCDEF";
            word(std::string{'x', digits[byte >> 4], digits[byte & 0xF]});
        }
        }
    }
    if (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "empty" : name;
}

// The name generator of a table whose rows hold their source in `source`.
struct source_name {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const
    {
        return name_of_source(info.param.source);
    }
};

} // namespace tavelin::assembler::testing
