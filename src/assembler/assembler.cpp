/*
 * Turns assembly source into bytes, a result for each line, a symbol list and diagnostics. A
 * single-use run object makes two passes: the first splits lines into tokens, assigns addresses,
 * defines symbols and settles ORG and DS, which must be known before later addresses are.
 * Statements that still need values are kept, and the second pass evaluates their operands,
 * encodes them and places the bytes in a map of board memory that detects overlaps. Both passes
 * must agree on a statement's size, because labels are fixed before any byte exists. Faults are
 * collected as they are found, then sorted by position and cut at a bound just before the result
 * is handed over.
 */
#include "assembler.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <unordered_map>

#include "expression.h"
#include "instruction_set.h"
#include "instructions/opcode_table.h"
#include "lexer.h"
#include "machine/hex_text.h"
#include "machine/machine_state.h"

namespace tavelin::assembler {

namespace {

// none covers instructions as well as unknown words; first_pass_statement tells those apart with
// find_instruction.
enum class directive { none, org, db, dw, ds, end, equ };

// The last return takes whatever is_directive_name accepts and the comparisons above do not match.
// A directive added there needs its own line here, or it would be treated as EQU.
directive directive_of(std::string_view name) noexcept
{
    if (!is_directive_name(name)) return directive::none;
    if (name == "ORG") return directive::org;
    if (name == "DB") return directive::db;
    if (name == "DW") return directive::dw;
    if (name == "DS") return directive::ds;
    if (name == "END") return directive::end;
    return directive::equ;
}

// Words that already have a meaning to the assembler. define refuses them, so a symbol cannot hide
// a register, an operator, an instruction or a directive.
bool is_reserved(std::string_view name) noexcept
{
    return is_register_name(name) || is_operator_name(name) || find_instruction(name) != nullptr ||
           directive_of(name) != directive::none;
}

// The mask keeps the low 16 bits, so -1 is shown as FFFF.
std::string word_hex(std::int64_t value) { return hex_width(static_cast<std::int32_t>(value & 0xFFFF), 4); }

// An address that may lie past 0FFFFH (DS reserves up to 65535 bytes): all its digits, at least four.
std::string address_hex(std::int64_t value)
{
    return value > 0xFFFF ? hex_width(static_cast<std::int32_t>(value), 5) : word_hex(value);
}

// A statement kept from the first pass for the second: its tokens and where its operands begin.
struct statement {
    // Counted from 1; the entry for this line in result_.lines is at line - 1.
    int line = 0;
    std::vector<token> tokens;
    std::size_t operation = 0; // index of the mnemonic or directive token
    int end_column = 1;        // just past the last character of the line's code
    directive kind = directive::none;
    // Null for directives. encode dereferences it, which holds because first_pass_statement does
    // not keep a word that is neither directive nor instruction.
    const instruction* op = nullptr;
    // Where the first byte goes, and also the value of $ in the operands. It is taken before the
    // statement's own size is added.
    std::int64_t address = 0;
    int section = 0; // counts the ORGs before it: bytes outside memory are reported once a section
};

// A label has its value from the start and its status is not consulted. An EQU goes from pending
// through evaluating to done or failed. The first pass puts an unsuccessful one back to pending,
// since a later line may still define what it needs; failed is set only in the second pass.
struct symbol_entry {
    std::string name;
    int line = 0;
    bool is_label = true;
    std::int64_t value = 0;    // a label's address; an EQU's value once done
    // An index and not a pointer, because statements_ still grows and may move its elements after
    // the symbol is defined.
    std::size_t statement = 0; // an EQU's statement
    enum class state { pending, evaluating, done, failed } status = state::pending;
    int failed_round = -1; // the first-pass evaluation that found it unknown
};

// The span looks into the token vector of a statement and is valid only as long as that vector
// lives unchanged.
struct operand_span {
    std::span<const token> tokens;
    int column = 1; // of its first token, or of the comma before an empty one
};

// Edits between two names (insert, delete, replace, swap of neighbours), for the nearest name to a
// misspelt one.
int distance(std::string_view a, std::string_view b)
{
    // Cell (i, j) of the table holds the edits between the first i characters of a and the first j
    // of b, stored row by row in one vector.
    const std::size_t width = b.size() + 1;
    std::vector<int> d((a.size() + 1) * width);
    auto at = [&](std::size_t i, std::size_t j) -> int& { return d[i * width + j]; };
    // Against an empty name the cost is the length: that many characters deleted, or inserted in
    // the loop below.
    for (std::size_t i = 0; i <= a.size(); ++i) at(i, 0) = static_cast<int>(i);
    for (std::size_t j = 0; j <= b.size(); ++j) at(0, j) = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The cheapest of deleting from a, inserting from b, or keeping or replacing the last
            // character, where keeping costs nothing.
            at(i, j) =
                std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // Two neighbours in swapped order count as one edit. LOPO against LOOP costs 1 here,
            // where two replacements would cost 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
        }
    return at(a.size(), b.size());
}

// FFH, ABCDH: a hex number written without the leading digit that makes it a number.
bool looks_like_hex(std::string_view name) noexcept
{
    // A single H is too short to qualify. Real words can match too, such as EACH, but this only
    // picks the message for a name that is undefined anyway.
    if (name.size() < 2 || name.back() != 'H') return false;
    for (char c : name.substr(0, name.size() - 1))
        if (hex_digit_value(c) < 0) return false;
    return true;
}

// Text for the register_not_allowed message only; the codes themselves come from register_code and
// pair_code. The default serves destination and source, the two remaining kinds register_operand
// is called with.
std::string_view allowed_registers(operand_kind kind) noexcept
{
    switch (kind) {
    case operand_kind::pair: return "B, D, H, SP";
    case operand_kind::stack_pair: return "B, D, H, PSW";
    case operand_kind::pointer: return "B, D";
    default: return "B, C, D, E, H, L, M, A";
    }
}

// Holds the state shared by the passes and is meant for one call of finish, which moves the result
// out. lines_ refers to the caller's source text, so that text has to outlive the run.
class two_pass_run {
public:
    explicit two_pass_run(std::string_view source) : lines_(source_lines(source))
    {
        // One result for each source line from the start, so that line N can be filled at index N
        // - 1 whether or not it produces anything.
        result_.lines.resize(lines_.size());
    }

    // The order matters. Values need the complete symbol table of the first pass, the check for an
    // empty program needs the errors of both passes, and order_and_bound comes last of the
    // reporting steps because it moves the diagnostics away.
    assembly finish()
    {
        first_pass();
        second_pass();
        report_unknown_from_first_pass();
        warn_when_nothing_is_written();
        order_and_bound();
        // An EQU without a value is left out of the list; its fault is among the diagnostics.
        for (const auto& [name, entry] : symbols_)
            if (entry.is_label || entry.status == symbol_entry::state::done)
                result_.symbols.push_back({name, entry.value, entry.line, entry.is_label});
        // The hash map has no defined order. Sorting by name gives the same list for the same
        // source.
        std::sort(result_.symbols.begin(), result_.symbols.end(),
                  [](const symbol& a, const symbol& b) { return a.name < b.name; });
        return std::move(result_);
    }

private:
    // ---- reporting

    void error(int line, int column, message_id id, std::vector<std::string> arguments = {})
    {
        diagnostics_.push_back({severity::error, line, column, id, std::move(arguments)});
    }
    void warning(int line, int column, message_id id, std::vector<std::string> arguments = {})
    {
        diagnostics_.push_back({severity::warning, line, column, id, std::move(arguments)});
    }

    // ---- first pass: addresses of labels, sizes of statements

    void first_pass()
    {
        // Lines after END are not even split into tokens, so faults there go unreported.
        for (std::size_t index = 0; index < lines_.size() && !ended_; ++index) {
            const int line = static_cast<int>(index) + 1;
            lexed_line lexed = lex_line(lines_[index], line);
            if (!lexed.problems.empty()) {
                // A line the lexer objects to is dropped whole: it defines no label and takes no
                // space, and later addresses go on as if it were blank.
                diagnostics_.insert(diagnostics_.end(), lexed.problems.begin(), lexed.problems.end());
                continue;
            }
            if (lexed.tokens.empty()) continue;
            statement s;
            s.line = line;
            // Read before the next line moves the tokens away.
            s.end_column = lexed.tokens.back().end_column;
            s.tokens = std::move(lexed.tokens);
            s.address = address_;
            s.section = section_;
            first_pass_statement(std::move(s));
        }
    }

    // Recognises an optional label, then EQU, a directive or an instruction, and advances address_
    // by the size. The statement comes by value because the kinds needed later are moved into
    // statements_. Returning without that move means the line is finished or faulty and the second
    // pass will not see it.
    void first_pass_statement(statement s)
    {
        const auto& t = s.tokens;
        std::size_t i = 0;
        const token* label = nullptr;
        if (t[0].kind == token_kind::colon) {
            error(s.line, t[0].column, message_id::label_without_statement);
            return;
        }
        // i becomes the index of the operation: 2 in "LOOP: MOV A,B" and 0 in "MOV A,B".
        if (t.size() >= 2 && t[0].kind == token_kind::name && t[1].kind == token_kind::colon) {
            label = &t[0];
            i = 2;
        }

        // name EQU value, or name: EQU value
        const bool equ_named = label == nullptr && t.size() >= 2 && t[0].kind == token_kind::name &&
                               t[1].kind == token_kind::name && t[1].text == "EQU";
        // "X EQU 5" has its operation at index 1 and "X: EQU 5" at index 2. A bare "EQU 5" also
        // arrives here, finds no name and is reported.
        if (equ_named || (i < t.size() && t[i].kind == token_kind::name && t[i].text == "EQU")) {
            const token* name = equ_named ? &t[0] : label;
            s.operation = equ_named ? 1 : i;
            s.kind = directive::equ;
            if (name == nullptr) {
                error(s.line, t[s.operation].column, message_id::equ_without_name);
                return;
            }
            // name still points at a live token afterwards: moving a vector hands over its storage
            // without copying the elements. define then records the index the statement has just
            // received.
            statements_.push_back(std::move(s));
            define(*name, statements_.back().line, false, 0, statements_.size() - 1);
            return;
        }

        // The label takes the address before the operation acts, so in "X: ORG 8300H" X is the
        // address in force before that ORG.
        if (label != nullptr) define(*label, s.line, true, address_, 0);
        // Set before the operation is examined, so a line with only a label, or with an unknown
        // operation, shows its address as well.
        result_.lines[static_cast<std::size_t>(s.line - 1)] = {line_result::shown::address, address_, {}};
        if (i == t.size()) return;

        const token& operation = t[i];
        s.operation = i;
        if (operation.kind != token_kind::name) {
            error(s.line, operation.column, message_id::unknown_mnemonic, {operation.text});
            return;
        }
        s.kind = directive_of(operation.text);
        s.op = find_instruction(operation.text);
        if (s.kind == directive::none && s.op == nullptr) {
            unknown_operation(s, operation, label);
            return;
        }
        // ORG and DS are completed here and not kept. The sizes added below have to equal what
        // data and encode later produce, or the labels that follow would point at the wrong cells.
        switch (s.kind) {
        case directive::org: origin(s); return;
        case directive::ds: reserve(s); return;
        case directive::end:
            ended_ = true;
            // END is kept only if something follows it, to be read as the start address in the
            // second pass. A bare END just stops the first pass.
            if (s.operation + 1 < t.size()) statements_.push_back(std::move(s));
            return;
        case directive::db:
            // A lone string takes one byte per character and anything else one byte: DB 'ABC',5
            // advances by 3 + 1 = 4.
            for (const operand_span& operand : operands(s))
                address_ += is_string(operand) ? static_cast<std::int64_t>(operand.tokens[0].text.size()) : 1;
            break;
        case directive::dw: address_ += 2 * static_cast<std::int64_t>(operands(s).size()); break;
        default: address_ += s.op->length(); break;
        }
        statements_.push_back(std::move(s));
    }

    // Tries the more helpful explanations first. An equivalent that exists but is empty marks a
    // known Z80 mnemonic for which there is nothing to suggest.
    void unknown_operation(const statement& s, const token& operation, const token* label)
    {
        if (const auto equivalent = z80_equivalent(operation.text)) {
            if (equivalent->empty())
                error(s.line, operation.column, message_id::z80_mnemonic_no_match, {operation.text});
            else
                error(s.line, operation.column, message_id::z80_mnemonic, {operation.text, std::string(*equivalent)});
            return;
        }
        // START MVI A,5: a label written without its colon.
        const std::size_t next = s.operation + 1;
        if (label == nullptr && next < s.tokens.size() && s.tokens[next].kind == token_kind::name &&
            (find_instruction(s.tokens[next].text) != nullptr ||
             directive_of(s.tokens[next].text) != directive::none)) {
            error(s.line, operation.column, message_id::label_needs_colon, {operation.text, s.tokens[next].text});
            return;
        }
        error(s.line, operation.column, message_id::unknown_mnemonic, {operation.text});
    }

    // The first definition of a name wins. A repeated or reserved one is reported and leaves the
    // table as it was.
    void define(const token& name, int line, bool is_label, std::int64_t value, std::size_t statement_index)
    {
        if (is_reserved(name.text)) {
            error(line, name.column, message_id::reserved_name, {name.text});
            return;
        }
        // try_emplace adds nothing if the name exists; it then returns the earlier entry, whose
        // line goes into the message.
        const auto [it, inserted] = symbols_.try_emplace(name.text);
        if (!inserted) {
            error(line, name.column, message_id::duplicate_symbol, {name.text, std::to_string(it->second.line)});
            return;
        }
        symbol_entry& entry = it->second;
        entry.name = name.text;
        entry.line = line;
        entry.is_label = is_label;
        entry.value = value;
        entry.statement = statement_index;
    }

    // If the value is unknown or outside memory, address_ and section_ stay as they are and the
    // following statements continue from the old address.
    void origin(const statement& s)
    {
        const auto value = first_pass_value(s, "ORG");
        if (!value) return;
        if (*value < memory_first || *value > memory_last) {
            error(s.line, s.tokens[s.operation + 1].column, message_id::origin_outside_memory, {word_hex(*value)});
            return;
        }
        address_ = *value;
        // A new section may again report code outside memory once.
        ++section_;
        // Replaces the address stored before the operation was known, so the listing shows where
        // the ORG leads.
        result_.lines[static_cast<std::size_t>(s.line - 1)] = {line_result::shown::address, address_, {}};
    }

    // Moves the address without producing bytes. The cells are not entered in owner_line_, so code
    // placed over them later is not reported as an overlap.
    void reserve(const statement& s)
    {
        const auto count = first_pass_value(s, "DS");
        if (!count) return;
        const int column = s.tokens[s.operation + 1].column;
        if (*count < 0 || *count > 0xFFFF) {
            error(s.line, column, message_id::count_out_of_range, {std::to_string(*count)});
            return;
        }
        // Ending exactly one past the last cell is allowed: from the last cell, DS 1 fits and DS 2
        // is reported. If the address was already beyond that point, nothing is said here and emit
        // reports bytes that fall outside.
        if (address_ + *count > memory_last + 1 && address_ <= memory_last + 1) {
            error(s.line, column, message_id::reserve_outside_memory, {word_hex(memory_last + 1)});
            // What follows in this section lies past the end too: this error has said so.
            outside_reported_section_ = section_;
        }
        // Added even after the error above, so that later labels keep their distances.
        address_ += *count;
    }

    // ORG and DS need their values in the first pass; names not yet known are noted and reported later.
    std::optional<std::int64_t> first_pass_value(const statement& s, std::string_view directive_name)
    {
        // Nothing is returned when the operand count is wrong or the expression has no value yet.
        // origin and reserve then leave the address unchanged.
        const auto ops = operands(s);
        if (!operand_count_is(s, ops, 1)) return std::nullopt;
        // Starts a new attempt. An EQU that could not be evaluated for an earlier directive may be
        // tried again, as more names can be defined by now.
        ++round_;
        unknown_name_.clear();
        expression_context context;
        context.line = s.line;
        context.dollar = address_;
        context.problems = &diagnostics_;
        context.symbol = [this](const token& name, const expression_context& from) {
            return first_pass_symbol(name, from);
        };
        auto value = evaluate(ops[0].tokens, s.end_column, context);
        // Keeps the name for report_unknown_from_first_pass; whether it is missing or merely
        // defined later cannot be told at this point.
        if (!value && !unknown_name_.empty())
            unknown_in_first_pass_.push_back({s.line, unknown_column_, unknown_name_, std::string(directive_name)});
        return value;
    }

    // Looks a name up while symbols are still being collected. A label or finished EQU gives its
    // value at once; a pending EQU is evaluated here and now, which may come back to this method
    // for the names it uses.
    std::optional<std::int64_t> first_pass_symbol(const token& name, const expression_context& from)
    {
        // Depth 0 is the directive's own operand. With "BASE EQU LIMIT" and "ORG BASE", an unknown
        // LIMIT is reported at the column of BASE in the ORG line, since a column of the EQU line
        // would make no sense there.
        if (from.depth == 0) top_column_ = name.column;
        const auto it = symbols_.find(name.text);
        if (it == symbols_.end()) {
            // Only the first unknown name of an attempt is kept, so a directive yields at most one
            // such report.
            if (unknown_name_.empty()) {
                unknown_name_ = name.text;
                unknown_column_ = top_column_;
            }
            return std::nullopt;
        }
        symbol_entry& entry = it->second;
        if (entry.is_label || entry.status == symbol_entry::state::done) return entry.value;
        // Covers three cases: a definition that leads back to itself, one that has already failed
        // during this attempt, and a chain as deep as the bound allows.
        if (entry.status != symbol_entry::state::pending || entry.failed_round == round_ ||
            from.depth >= definition_bound)
            return std::nullopt;
        // A definition evaluated quietly: its own faults are reported at its line in the second pass.
        const statement& s = statements_[entry.statement];
        const auto ops = operands(s);
        if (ops.size() != 1) return std::nullopt;
        // Marked before the evaluation, so that a definition reaching itself is noticed by the
        // test above instead of recursing without end.
        entry.status = symbol_entry::state::evaluating;
        expression_context context;
        context.line = s.line;
        // $ inside an EQU means the address at the EQU's own line, not at the line that uses the
        // name.
        context.dollar = s.address;
        context.depth = from.depth + 1;
        context.symbol = from.symbol;
        auto value = evaluate(ops[0].tokens, s.end_column, context);
        if (value) {
            entry.status = symbol_entry::state::done;
            entry.value = *value;
        } else {
            // Pending and not failed, because the missing name may still be defined further down.
            // failed_round keeps the same attempt from evaluating it again.
            entry.status = symbol_entry::state::pending;
            entry.failed_round = round_;
        }
        return value;
    }

    // Runs after the symbol table is complete. A name found now was defined too late for the
    // directive; one still missing is undefined altogether.
    void report_unknown_from_first_pass()
    {
        for (const auto& unknown : unknown_in_first_pass_) {
            if (symbols_.contains(unknown.name))
                error(unknown.line, unknown.column, message_id::defined_later, {unknown.directive, unknown.name});
            else
                report_undefined(unknown.line, unknown.column, unknown.name);
        }
    }

    void report_undefined(int line, int column, const std::string& name)
    {
        if (looks_like_hex(name))
            error(line, column, message_id::undefined_hex_like, {name});
        else
            error(line, column, message_id::undefined_symbol, {name}); // the nearest name is added once kept
    }

    // ---- operands

    static bool is_string(const operand_span& operand) noexcept
    {
        // Only a string standing alone is text. With an operator beside it, it goes through the
        // expression evaluator and counts as one value.
        return operand.tokens.size() == 1 && operand.tokens[0].kind == token_kind::string;
    }

    // The operands after the operation, split at commas outside parentheses.
    static std::vector<operand_span> operands(const statement& s)
    {
        std::vector<operand_span> out;
        const std::span<const token> all(s.tokens);
        std::size_t begin = s.operation + 1;
        // No tokens after the operation means no operands. A trailing comma differs: "DB 1,"
        // yields two operands, the second one empty.
        if (begin >= all.size()) return out;
        int depth = 0;
        int column = all[begin].column;
        // Goes one step past the last token on purpose, since the end of the line closes the last
        // operand just as a comma does.
        for (std::size_t i = begin; i <= all.size(); ++i) {
            if (i == all.size() || (depth == 0 && all[i].kind == token_kind::comma)) {
                out.push_back({all.subspan(begin, i - begin), column});
                begin = i + 1;
                // An empty operand is shown at the comma before it.
                const bool next_is_empty = i + 1 >= all.size() || all[i + 1].kind == token_kind::comma;
                if (i < all.size()) column = next_is_empty ? all[i].column : all[i + 1].column;
                continue;
            }
            if (all[i].kind == token_kind::open) ++depth;
            // A stray closing parenthesis leaves the depth at 0, so commas after it still separate
            // operands.
            if (all[i].kind == token_kind::close && depth > 0) --depth;
        }
        return out;
    }

    // Points at the end of the line for a missing operand and at the first surplus one otherwise.
    // "MVI A," passes the count of 2 and is caught by the loop below, because its second operand
    // is empty.
    bool operand_count_is(const statement& s, const std::vector<operand_span>& ops, std::size_t expected)
    {
        const std::string& mnemonic = s.tokens[s.operation].text;
        if (ops.size() < expected) {
            error(s.line, s.end_column, message_id::missing_operand,
                  {mnemonic, std::to_string(expected), std::to_string(ops.size())});
            return false;
        }
        if (ops.size() > expected) {
            error(s.line, ops[expected].column, message_id::extra_operand,
                  {mnemonic, std::to_string(expected), std::to_string(ops.size())});
            return false;
        }
        for (const operand_span& operand : ops)
            if (operand.tokens.empty()) {
                error(s.line, operand.column, message_id::operand_expected, {mnemonic});
                return false;
            }
        return true;
    }

    // ---- second pass: values and bytes

    void second_pass()
    {
        for (auto& [name, entry] : symbols_)
            if (!entry.is_label && entry.status != symbol_entry::state::done)
                entry.status = symbol_entry::state::pending;
        // Definitions in source order, so that a fault is reported where the reader meets it first.
        for (const statement& s : statements_)
            if (s.kind == directive::equ)
                if (const symbol_entry* entry = equ_of(s)) definition_value(symbols_.at(entry->name), 0);
        // Statements come in source order, so an overlap is reported at the later line. ORG and DS
        // do not appear, as the first pass has dealt with them.
        for (const statement& s : statements_) {
            switch (s.kind) {
            case directive::equ: {
                // Null for an EQU whose name was refused as reserved or as a duplicate; such a
                // line shows no value.
                const symbol_entry* entry = equ_of(s);
                if (entry != nullptr && entry->status == symbol_entry::state::done)
                    result_.lines[static_cast<std::size_t>(s.line - 1)] = {line_result::shown::value, entry->value, {}};
                break;
            }
            case directive::end: start(s); break;
            case directive::db: data(s, 1); break;
            case directive::dw: data(s, 2); break;
            default: encode(s); break;
            }
        }
    }

    const symbol_entry* equ_of(const statement& s) const
    {
        const auto it = symbols_.find(s.tokens[0].text); // X EQU 5 and X: EQU 5 alike
        return it != symbols_.end() && !it->second.is_label && it->second.line == s.line ? &it->second : nullptr;
    }

    // Evaluates an EQU on first demand and remembers the outcome. It recurses through value_of for
    // the names in the operand. Once failed, it answers later uses with nothing and no further
    // message, so its fault is reported a single time.
    std::optional<std::int64_t> definition_value(symbol_entry& entry, int depth)
    {
        using enum symbol_entry::state;
        if (entry.status == done) return entry.value;
        if (entry.status == failed) return std::nullopt;
        const statement& s = statements_[entry.statement];
        if (entry.status == evaluating) return std::nullopt; // the cycle is reported where it closes
        const auto ops = operands(s);
        if (!operand_count_is(s, ops, 1)) {
            entry.status = failed;
            return std::nullopt;
        }
        // value_of recognises a cycle by this state, so it must be set before evaluate runs.
        entry.status = evaluating;
        expression_context context;
        context.line = s.line;
        context.dollar = s.address;
        context.depth = depth;
        context.problems = &diagnostics_;
        context.symbol = [this](const token& name, const expression_context& from) { return value_of(name, from); };
        const auto value = evaluate(ops[0].tokens, s.end_column, context);
        entry.status = value ? done : failed;
        if (value) entry.value = *value;
        return value;
    }

    // The lookup used by the second pass, in which every name should be known. It reports at the
    // line whose expression is being evaluated, and that may be an EQU's line.
    std::optional<std::int64_t> value_of(const token& name, const expression_context& from)
    {
        const auto it = symbols_.find(name.text);
        if (it == symbols_.end()) {
            report_undefined(from.line, name.column, name.text);
            return std::nullopt;
        }
        symbol_entry& entry = it->second;
        if (entry.is_label) return entry.value;
        // With "ONE EQU TWO" and "TWO EQU ONE", evaluating ONE leads to TWO, which finds ONE still
        // evaluating. The error stands at ONE in the second line.
        if (entry.status == symbol_entry::state::evaluating) {
            error(from.line, name.column, message_id::circular_definition, {name.text});
            return std::nullopt;
        }
        // Bounds the recursion. Finished definitions do not count, so a long chain written in
        // order is no problem: each link finds the one before it done.
        if (from.depth + 1 >= definition_bound && entry.status == symbol_entry::state::pending) {
            error(from.line, name.column, message_id::definitions_too_deep, {std::to_string(definition_bound)});
            return std::nullopt;
        }
        return definition_value(entry, from.depth + 1);
    }

    std::optional<std::int64_t> value(const statement& s, const operand_span& operand)
    {
        expression_context context;
        context.line = s.line;
        // $ is the address of the statement's first byte for all its operands: in DB 1,$ the
        // second value is the address of the 1.
        context.dollar = s.address;
        context.problems = &diagnostics_;
        context.symbol = [this](const token& name, const expression_context& from) { return value_of(name, from); };
        return evaluate(operand.tokens, s.end_column, context);
    }

    // Accepts signed and unsigned notation: -1 and 255 both give FF, while 256 and -129 are
    // errors.
    std::optional<std::uint8_t> byte_value(const statement& s, const operand_span& operand)
    {
        const auto v = value(s, operand);
        if (!v) return std::nullopt;
        if (*v < -128 || *v > 255) {
            error(s.line, operand.column, message_id::byte_out_of_range, {std::to_string(*v)});
            return std::nullopt;
        }
        return static_cast<std::uint8_t>(*v & 0xFF);
    }

    // Also takes both notations and returns the 16-bit pattern: -1 becomes FFFF and -32768 becomes
    // 8000.
    std::optional<std::int64_t> word_value(const statement& s, const operand_span& operand)
    {
        const auto v = value(s, operand);
        if (!v) return std::nullopt;
        if (*v < -32768 || *v > 0xFFFF) {
            error(s.line, operand.column, message_id::word_out_of_range, {std::to_string(*v)});
            return std::nullopt;
        }
        return *v & 0xFFFF;
    }

    // Handles the operand of END. If it is faulty or outside memory, start_address stays unset and
    // first_address falls back to the code.
    void start(const statement& s)
    {
        const auto ops = operands(s);
        if (!operand_count_is(s, ops, 1)) return;
        const auto address = word_value(s, ops[0]);
        if (!address) return;
        if (*address < memory_first || *address > memory_last) {
            error(s.line, ops[0].column, message_id::start_outside_memory, {word_hex(*address)});
            return;
        }
        result_.start_address = static_cast<int>(*address);
    }

    // Evaluates the remaining operands after a fault too, so that one run shows the faults of the
    // whole line. Bytes are emitted only if the line is sound; its space was counted in the first
    // pass, so later labels are unaffected.
    void data(const statement& s, int width)
    {
        std::vector<std::uint8_t> bytes;
        const auto ops = operands(s);
        if (ops.empty()) {
            error(s.line, s.end_column, message_id::missing_operand, {s.tokens[s.operation].text, "1", "0"});
            return;
        }
        bool sound = true;
        for (const operand_span& operand : ops) {
            if (operand.tokens.empty()) {
                error(s.line, operand.column, message_id::operand_expected, {s.tokens[s.operation].text});
                sound = false;
            } else if (width == 1 && is_string(operand)) {
                for (char c : operand.tokens[0].text) bytes.push_back(static_cast<std::uint8_t>(c));
            } else if (width == 1) {
                const auto b = byte_value(s, operand);
                sound = sound && b.has_value();
                bytes.push_back(b.value_or(0));
            } else {
                const auto w = word_value(s, operand);
                sound = sound && w.has_value();
                // Words are stored low byte first: 1234H becomes 34 12.
                bytes.push_back(static_cast<std::uint8_t>(w.value_or(0) & 0xFF));
                bytes.push_back(static_cast<std::uint8_t>(w.value_or(0) >> 8));
            }
        }
        if (sound) emit(s, std::move(bytes));
    }

    // Returns the register's code for the opcode field, or nothing after reporting why. A register
    // that exists but does not fit here gets the list of those allowed; other text gets the
    // general message.
    std::optional<int> register_operand(const statement& s, const operand_span& operand, operand_kind kind)
    {
        const std::string& mnemonic = s.tokens[s.operation].text;
        if (operand.tokens.size() != 1 || operand.tokens[0].kind != token_kind::name) {
            std::string text;
            // Rebuilds the operand for the message from its tokens, putting back the quotes that
            // mark a string.
            for (const token& t : operand.tokens) text += t.kind == token_kind::string ? "'" + t.text + "'" : t.text;
            error(s.line, operand.column, message_id::register_expected, {mnemonic, text});
            return std::nullopt;
        }
        const std::string& name = operand.tokens[0].text;
        const bool single = kind == operand_kind::destination || kind == operand_kind::source;
        // The pair lookup needs the kind, because the allowed pairs differ from one kind of
        // operand to another.
        const int code = single ? register_code(name) : pair_code(name, kind);
        if (code >= 0) return code;
        constexpr std::array<std::string_view, 9> other_registers{"SP", "PSW", "BC", "DE", "HL", "AF", "IX", "IY", "I"};
        if (is_register_name(name) ||
            std::find(other_registers.begin(), other_registers.end(), name) != other_registers.end())
            error(s.line, operand.column, message_id::register_not_allowed,
                  {mnemonic, name, std::string(allowed_registers(kind))});
        else
            error(s.line, operand.column, message_id::register_expected, {mnemonic, name});
        return std::nullopt;
    }

    // Starts from the opcode with empty fields and ORs the operand codes in. MVI C,5 starts from
    // 06, C has the code 1, 1 << 3 adds 08, and the bytes are 0E 05. All operands are examined
    // before giving up, so each fault is reported.
    void encode(const statement& s)
    {
        const instruction& op = *s.op;
        const auto ops = operands(s);
        if (!operand_count_is(s, ops, static_cast<std::size_t>(op.operand_count()))) return;
        const int column = s.tokens[s.operation].column;
        int opcode = op.opcode;
        std::vector<std::uint8_t> data;
        bool sound = true;
        for (std::size_t k = 0; k < ops.size(); ++k) {
            const operand_kind kind = op.operands[k];
            switch (kind) {
            case operand_kind::destination:
            case operand_kind::restart: {
                std::optional<int> field;
                if (kind == operand_kind::restart) {
                    const auto n = value(s, ops[k]);
                    if (n && (*n < 0 || *n > 7))
                        error(s.line, ops[k].column, message_id::restart_out_of_range, {std::to_string(*n)});
                    else if (n)
                        field = static_cast<int>(*n);
                } else {
                    field = register_operand(s, ops[k], kind);
                }
                // Destination registers and restart numbers share bits 3 to 5: RST 3 is C7 with 18
                // added, which gives DF.
                if (field) opcode |= *field << 3;
                sound = sound && field.has_value();
                break;
            }
            case operand_kind::source: {
                const auto code = register_operand(s, ops[k], kind);
                if (code) opcode |= *code;
                sound = sound && code.has_value();
                break;
            }
            case operand_kind::pair:
            case operand_kind::stack_pair:
            case operand_kind::pointer: {
                const auto code = register_operand(s, ops[k], kind);
                // Pairs sit in bits 4 and 5. H has the code 2, so LXI H turns 01 into 21.
                if (code) opcode |= *code << 4;
                sound = sound && code.has_value();
                break;
            }
            case operand_kind::byte: {
                const auto b = byte_value(s, ops[k]);
                if (b) data.push_back(*b);
                sound = sound && b.has_value();
                break;
            }
            case operand_kind::word: {
                const auto w = word_value(s, ops[k]);
                if (w) {
                    data.push_back(static_cast<std::uint8_t>(*w & 0xFF));
                    data.push_back(static_cast<std::uint8_t>(*w >> 8));
                    // 31 is LXI SP. The pair precedes the word, so the opcode is already complete
                    // at this point. This is a warning only, and the bytes are written.
                    if (opcode == 0x31 && (*w < memory_first || *w > memory_last))
                        warning(s.line, ops[k].column, message_id::warn_stack_outside, {word_hex(*w)});
                }
                sound = sound && w.has_value();
                break;
            }
            case operand_kind::none: break;
            }
        }
        if (!sound) return;
        // MOV M,M would come out as 40 + 30 + 06 = 76, which is the code of HLT. The base opcode
        // tells it from a real HLT.
        if (opcode == 0x76 && op.opcode == 0x40) {
            error(s.line, column, message_id::mov_m_m);
            return;
        }
        // Comes after the checks, so a statement that is not encoded draws no warning about how
        // the board runs it.
        warn_difference(s, opcode, column);
        std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(opcode)};
        bytes.insert(bytes.end(), data.begin(), data.end());
        emit(s, std::move(bytes));
    }

    // Looks up the finished opcode and not the mnemonic, because a difference may belong to one
    // operand combination only.
    void warn_difference(const statement& s, int opcode, int column)
    {
        const std::string& mnemonic = s.tokens[s.operation].text;
        switch (instruction_table[static_cast<std::size_t>(opcode)].difference) {
        case board_difference::store_hl_direct: warning(s.line, column, message_id::warn_sphl); break;
        case board_difference::exchange_hl_sp: warning(s.line, column, message_id::warn_xthl); break;
        case board_difference::copy_hl_into_de: warning(s.line, column, message_id::warn_xchg); break;
        case board_difference::decimal_digits: warning(s.line, column, message_id::warn_daa); break;
        case board_difference::passed_over: {
            // A restart is named with its number: "RST 0".
            const bool restart = (opcode & 0xC7) == 0xC7;
            warning(s.line, column, message_id::warn_no_handler,
                    {restart ? std::string(mnemonics[static_cast<std::size_t>(opcode)]) : mnemonic});
            break;
        }
        case board_difference::parity_odd:
        case board_difference::parity_even:
            warning(s.line, column, message_id::warn_parity_condition, {mnemonic});
            break;
        case board_difference::sign_from_compare:
            warning(s.line, column, message_id::warn_sign_condition, {mnemonic});
            break;
        case board_difference::none:
        case board_difference::return_to_monitor:
        case board_difference::not_a_byte: break;
        }
        // ANA A and ORA A. This test stands outside the switch, so it can add a second warning to
        // one given above.
        if (opcode == 0xA7 || opcode == 0xB7) warning(s.line, column, message_id::warn_logic_with_a, {mnemonic});
    }

    // Claims the cells for this line and records its bytes. At the first cell outside memory it
    // returns, and the line gets no bytes at all, not even those that would have fitted.
    void emit(const statement& s, std::vector<std::uint8_t> bytes)
    {
        const int column = s.tokens[s.operation].column;
        bool overlap_reported = false;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const std::int64_t address = s.address + static_cast<std::int64_t>(i);
            if (address < memory_first || address > memory_last) {
                // One report for a section is enough, since the statements after it run past the
                // end as well. reserve sets the same mark when it has already reported the
                // section.
                if (outside_reported_section_ != s.section)
                    error(s.line, column, message_id::code_outside_memory, {address_hex(address)});
                outside_reported_section_ = s.section;
                return;
            }
            // 0 means a free cell, which works because line numbers start at 1.
            int& owner = owner_line_[static_cast<std::size_t>(address - memory_first)];
            if (owner != 0 && !overlap_reported) {
                error(s.line, column, message_id::overlap, {word_hex(address), std::to_string(owner)});
                overlap_reported = true;
            }
            // The later line takes the cell over, so a third statement placed here is reported
            // against the second, not the first.
            owner = s.line;
        }
        result_.lines[static_cast<std::size_t>(s.line - 1)].bytes = std::move(bytes);
    }

    // ---- the report

    // An empty source (or one of comments, EQUs and DS alone) assembles to a HEX file with no program in it.
    void warn_when_nothing_is_written()
    {
        // A source with errors may lack bytes because of them, so the warning would add nothing
        // there.
        const bool any_error = std::any_of(diagnostics_.begin(), diagnostics_.end(),
                                           [](const diagnostic& d) { return d.level == severity::error; });
        const bool any_byte = std::any_of(result_.lines.begin(), result_.lines.end(),
                                          [](const line_result& line) { return !line.bytes.empty(); });
        if (!any_error && !any_byte) warning(1, 1, message_id::warn_no_bytes);
    }

    void order_and_bound()
    {
        // Sorted before the cut, so what is dropped lies furthest down the source and not in
        // whichever pass came last. The stable sort keeps the order of reporting for faults at the
        // same place.
        std::stable_sort(diagnostics_.begin(), diagnostics_.end(), [](const diagnostic& a, const diagnostic& b) {
            return a.line != b.line ? a.line < b.line : a.column < b.column;
        });
        int errors = 0;
        for (std::size_t i = 0; i < diagnostics_.size(); ++i) {
            if (diagnostics_[i].level != severity::error) continue;
            // With a bound of 50, the fifty-first error is replaced by the note that reporting
            // stopped, and everything after it goes, warnings included.
            if (++errors > error_bound) {
                // Copied, because resize destroys the element before its line and column are used.
                const diagnostic next = diagnostics_[i];
                diagnostics_.resize(i);
                diagnostics_.push_back({severity::error,
                                        next.line,
                                        next.column,
                                        message_id::too_many_errors,
                                        {std::to_string(error_bound)}});
                break;
            }
        }
        // The search compares a name with the whole symbol table, so it runs after the cut, for
        // the kept messages only. If nothing is near enough, the added argument is an empty
        // string.
        for (diagnostic& d : diagnostics_)
            if (d.id == message_id::undefined_symbol && d.arguments.size() == 1)
                d.arguments.push_back(nearest(d.arguments[0]));
        result_.diagnostics = std::move(diagnostics_);
    }

    std::string nearest(const std::string& name) const
    {
        // A third of the length may differ, but at least one character: 1 for a name of four, 3
        // for a name of nine.
        const int limit = std::max<int>(1, static_cast<int>(name.size()) / 3);
        std::string best;
        int best_distance = limit + 1;
        for (const auto& [candidate, entry] : symbols_) {
            // The distance is at least the difference in length, so such candidates cannot qualify
            // and the table is not computed for them.
            if (std::abs(static_cast<int>(candidate.size()) - static_cast<int>(name.size())) > limit) continue;
            const int d = distance(name, candidate);
            // Of equally near names the alphabetically first is taken, since the hash map's order
            // would otherwise decide.
            if (d < best_distance || (d == best_distance && candidate < best)) {
                best = candidate;
                best_distance = d;
            }
        }
        return best;
    }

    struct unknown_name {
        int line;
        int column;
        std::string name;
        std::string directive;
    };

    std::vector<std::string_view> lines_;
    // Grows in the first pass only. The evaluation of definitions holds references into it, so
    // nothing may be added while an expression is being evaluated.
    std::vector<statement> statements_;
    std::unordered_map<std::string, symbol_entry> symbols_;
    std::vector<diagnostic> diagnostics_;
    std::vector<unknown_name> unknown_in_first_pass_;
    std::string unknown_name_;
    int unknown_column_ = 1;
    int top_column_ = 1; // of the name in the directive's own operand being looked up
    int round_ = 0;
    // Wide enough to run past the end of memory without wrapping round; emit checks the range when
    // bytes are placed.
    std::int64_t address_ = default_origin;
    bool ended_ = false;
    int section_ = 0;
    // Sections count from 0, so -1 matches none of them.
    int outside_reported_section_ = -1;
    std::array<int, memory_size> owner_line_{};
    assembly result_;
};

} // namespace

// Accepts LF, CR LF and a lone CR as line ends. The views refer to the caller's text. A line end
// at the very end adds no empty line: "A\n\nB\n" gives A, an empty line and B.
std::vector<std::string_view> source_lines(std::string_view source)
{
    // A UTF-8 byte order mark would otherwise be read as part of the first line's code.
    if (source.starts_with("\xEF\xBB\xBF")) source.remove_prefix(3);
    while (!source.empty() && source.back() == '\x1A') source.remove_suffix(1);
    std::vector<std::string_view> lines;
    while (!source.empty()) {
        const std::size_t end = source.find_first_of("\r\n");
        lines.push_back(source.substr(0, end));
        if (end == std::string_view::npos) break;
        // Taken as one line end; counted as two, the pair would double the line numbers in files
        // with CR LF.
        const bool crlf = source[end] == '\r' && end + 1 < source.size() && source[end + 1] == '\n';
        source.remove_prefix(end + (crlf ? 2 : 1));
    }
    return lines;
}

bool assembly::has_errors() const noexcept { return count(severity::error) > 0; }

int assembly::count(severity level) const noexcept
{
    // The note that reporting stopped is no error of the source: "stopped after 50" counts 50.
    return static_cast<int>(std::count_if(diagnostics.begin(), diagnostics.end(), [&](const diagnostic& d) {
        return d.level == level && d.id != message_id::too_many_errors;
    }));
}

// Pairs of address and byte in source order, not sorted by address. Where lines overlap, an
// address appears more than once.
std::vector<std::pair<int, std::uint8_t>> assembly::bytes() const
{
    std::vector<std::pair<int, std::uint8_t>> out;
    for (const line_result& line : lines)
        for (std::size_t i = 0; i < line.bytes.size(); ++i)
            out.emplace_back(static_cast<int>(line.number) + static_cast<int>(i), line.bytes[i]);
    return out;
}

// The address given with END comes first, then the first line in the source that has bytes, even
// if a later ORG places code lower. With neither, it is the default origin.
int assembly::first_address() const noexcept
{
    if (start_address) return *start_address;
    for (const line_result& line : lines)
        if (!line.bytes.empty()) return static_cast<int>(line.number);
    return default_origin;
}

assembly assemble(std::string_view source) { return two_pass_run(source).finish(); }

} // namespace tavelin::assembler
