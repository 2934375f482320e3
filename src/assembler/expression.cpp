/*
 * Computes one integer from a span of tokens by recursive descent: sum calls product, product
 * calls unary, unary calls primary, and primary goes back to sum inside a parenthesis. All of them
 * read through one shared position that only moves forward. An empty optional means a fault and is
 * passed straight up, so the first fault ends the evaluation. Names get their value from the
 * context's callback, and faults go to its problem list if there is one.
 */
#include "expression.h"

#include <string>

#include "instruction_set.h"

namespace tavelin::assembler {

namespace {

constexpr std::int64_t value_limit = std::int64_t{1} << 31; // keeps every product inside 64 bits

class parser {
public:
    parser(std::span<const token> tokens, int end_column, expression_context& context)
        : tokens_(tokens), end_column_(end_column), context_(context)
    {
    }

    // A value alone is not enough, since tokens may be left over: "1 2" yields 1 and then reports
    // the 2. A closing parenthesis found here has no partner, because primary consumes the one
    // that matches its opening.
    std::optional<std::int64_t> whole()
    {
        auto value = sum();
        if (failed_) return std::nullopt;
        if (position_ < tokens_.size()) {
            const token& extra = tokens_[position_];
            if (extra.kind == token_kind::close)
                report(message_id::unmatched_parenthesis, extra.column);
            else
                report(message_id::unexpected_token, extra.column, {extra.text});
            return std::nullopt;
        }
        return value;
    }

private:
    // Null at the end of the tokens, which makes next_is false there, so the loops need no bounds
    // check of their own.
    const token* peek() const { return position_ < tokens_.size() ? &tokens_[position_] : nullptr; }
    bool next_is(token_kind kind) const { return peek() != nullptr && peek()->kind == kind; }
    bool next_is_name(std::string_view name) const { return next_is(token_kind::name) && peek()->text == name; }

    void report(message_id id, int column, std::vector<std::string> arguments = {})
    {
        // Set even when nothing is collected, so a quiet evaluation fails in the same cases as a
        // reporting one.
        failed_ = true;
        if (context_.problems != nullptr)
            context_.problems->push_back({severity::error, context_.line, column, id, std::move(arguments)});
    }

    int column_here() const { return peek() != nullptr ? peek()->column : end_column_; }

    // The limit is exclusive on both sides: 2147483647 passes, while 2147483648 and -2147483648
    // are refused.
    std::optional<std::int64_t> checked(std::int64_t value, int column)
    {
        if (value >= value_limit || value <= -value_limit) {
            report(message_id::value_out_of_range, column);
            return std::nullopt;
        }
        return value;
    }

    std::optional<std::int64_t> sum()
    {
        auto left = product();
        // Looping instead of recursing groups from the left: 10 - 3 - 2 is 7 - 2 = 5. An
        // out-of-range step empties left, which ends the loop.
        while (left && (next_is(token_kind::plus) || next_is(token_kind::minus))) {
            const token& op = tokens_[position_++];
            auto right = product();
            if (!right) return std::nullopt;
            left = checked(op.kind == token_kind::plus ? *left + *right : *left - *right, op.column);
        }
        return left;
    }

    std::optional<std::int64_t> product()
    {
        auto left = unary();
        while (left && (next_is(token_kind::star) || next_is(token_kind::slash) || next_is_name("MOD"))) {
            const token& op = tokens_[position_++];
            auto right = unary();
            if (!right) return std::nullopt;
            if (op.kind == token_kind::star) {
                left = checked(*left * *right, op.column);
            } else if (*right == 0) {
                report(message_id::division_by_zero, op.column);
                return std::nullopt;
            } else {
                // Neither result can exceed the left operand in magnitude, so no range check is
                // needed. The remainder takes the sign of the left operand: -7 / 2 is -3 and -7
                // MOD 2 is -1.
                left = op.kind == token_kind::slash ? *left / *right : *left % *right;
            }
        }
        return left;
    }

    // Applies to the nearest operand only: HIGH 1234H + 1 is 12H + 1 = 13H. Operators in a row are
    // applied from the right, by recursion.
    std::optional<std::int64_t> unary()
    {
        if (next_is(token_kind::minus) || next_is(token_kind::plus) || next_is_name("HIGH") || next_is_name("LOW")) {
            const token& op = tokens_[position_++];
            if (!enter(op.column)) return std::nullopt;
            auto value = unary();
            --nesting_;
            if (!value) return std::nullopt;
            if (op.kind == token_kind::minus) return -*value;
            if (op.kind == token_kind::plus) return value;
            // Masking first gives negative values their 16-bit form: -1 becomes FFFFH, so both
            // HIGH and LOW of it are 255.
            const std::int64_t word = *value & 0xFFFF;
            return op.text == "HIGH" ? word >> 8 : word & 0xFF;
        }
        return primary();
    }

    // Parentheses and unary operators share this count. Level 100 is accepted and level 101
    // refused; each successful call must be paired with a decrement once the inner value is read.
    bool enter(int column)
    {
        if (++nesting_ > nesting_bound) {
            report(message_id::nesting_too_deep, column);
            return false;
        }
        return true;
    }

    std::optional<std::int64_t> primary()
    {
        const token* t = peek();
        if (t == nullptr) {
            report(message_id::expression_expected, end_column_, {""});
            return std::nullopt;
        }
        switch (t->kind) {
        case token_kind::number: ++position_; return t->value;
        case token_kind::dollar: ++position_; return context_.dollar;
        case token_kind::string: {
            ++position_;
            if (t->text.empty() || t->text.size() > 2) {
                report(message_id::string_as_value, t->column);
                return std::nullopt;
            }
            std::int64_t value = 0;
            // The first character becomes the high byte: 'AB' is 41H * 256 + 42H = 4142H. The cast
            // keeps bytes from 80H up from counting as negative.
            for (char c : t->text) value = value * 256 + static_cast<unsigned char>(c);
            return value;
        }
        case token_kind::name:
            ++position_;
            // Checked before the lookup, as are register names, so neither kind reaches the symbol
            // callback.
            if (is_operator_name(t->text)) {
                report(message_id::expression_expected, t->column, {t->text});
                return std::nullopt;
            }
            if (is_register_name(t->text)) {
                report(message_id::register_as_value, t->column, {t->text});
                return std::nullopt;
            }
            {
                auto value = context_.symbol(*t, context_);
                // The callback reports its own problem, so only the flag is set here; a report
                // would give a second message.
                if (!value) failed_ = true;
                return value;
            }
        case token_kind::open: {
            const token& open = tokens_[position_++];
            if (!enter(open.column)) return std::nullopt;
            auto value = sum();
            --nesting_;
            if (!value) return std::nullopt;
            if (!next_is(token_kind::close)) {
                // Points at the opening parenthesis rather than at the place where the closing one
                // was expected.
                report(message_id::unclosed_parenthesis, open.column);
                return std::nullopt;
            }
            ++position_;
            return value;
        }
        default: report(message_id::expression_expected, t->column, {t->text}); return std::nullopt;
        }
    }

    std::span<const token> tokens_;
    int end_column_;
    expression_context& context_;
    std::size_t position_ = 0;
    int nesting_ = 0;
    bool failed_ = false;
};

} // namespace

std::optional<std::int64_t> evaluate(std::span<const token> tokens, int end_column, expression_context& context)
{
    return parser(tokens, end_column, context).whole();
}

bool is_operator_name(std::string_view name) noexcept { return name == "MOD" || name == "HIGH" || name == "LOW"; }

} // namespace tavelin::assembler
