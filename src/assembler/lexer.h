#pragma once

// One source line cut into tokens. The comment (from ';' on) is dropped; names are upper-cased, since
// the language is case-insensitive; numbers are read with their suffix (H, B, O, Q, D).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostic.h"

namespace tavelin::assembler {

enum class token_kind { name, number, string, dollar, plus, minus, star, slash, open, close, comma, colon };

struct token {
    token_kind kind = token_kind::name;
    std::string text;       // a name upper-cased; a string's characters without quotes; else as written
    std::int64_t value = 0; // of a number
    int column = 1;         // 1-based, in characters
    int end_column = 1;     // the column just after it
};

struct lexed_line {
    std::vector<token> tokens;
    std::vector<diagnostic> problems; // at most one: lexing stops at the first fault of a line
};

// Cuts one line (without its line end). line_number goes into the problems.
lexed_line lex_line(std::string_view line, int line_number);

} // namespace tavelin::assembler
