#pragma once

// Values of operand expressions: numbers, 'c' and 'cc' constants, $, names, + - * / MOD, unary minus
// and plus, HIGH and LOW, parentheses. Usual precedence: unary before * / MOD before + -. Arithmetic is
// on whole numbers (division truncates toward zero); a result beyond 31 bits and sign is an error.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "diagnostic.h"
#include "lexer.h"

namespace tavelin::assembler {

// Deepest nesting of parentheses and unary operators in one expression, and of names defined by other
// names, before giving up (the stack stays small whatever the text).
inline constexpr int nesting_bound = 100;
inline constexpr int definition_bound = 50;

struct expression_context {
    int line = 0;
    std::int64_t dollar = 0; // address of the current statement
    int depth = 0;           // of definitions being evaluated inside one another
    // The value of a name token; reports its own problems. No value: unknown or faulty.
    std::function<std::optional<std::int64_t>(const token&, const expression_context&)> symbol;
    std::vector<diagnostic>* problems = nullptr; // nullptr: quiet, nothing is reported
};

// Evaluates the whole token span as one expression. end_column is where the line ends, for a value
// that is missing there.
std::optional<std::int64_t> evaluate(std::span<const token> tokens, int end_column, expression_context& context);

// True for the names the expressions keep for themselves.
bool is_operator_name(std::string_view name) noexcept;

} // namespace tavelin::assembler
