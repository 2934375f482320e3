/*
 * Turns a diagnostic's id and arguments into a translated sentence, and builds the longer forms,
 * with level, file, line and column, on top of it. The path runs inward: diagnostic_line asks
 * level_and_message, which asks assembler_message, which picks a text by id and then fills its
 * numbered placeholders. A text's placeholders and the order of a diagnostic's arguments therefore
 * form a contract: %1 stands for the first argument, %2 for the second. Nothing is kept between
 * calls.
 */
#include "assembly/assembler_messages.h"

#include <QCoreApplication>
#include <QStringList>

namespace tavelin {

namespace {

using assembler::message_id;

// Gives the text with its placeholders still open; assembler_message fills them. The flag matters
// to undefined_symbol alone, which has one wording with a second name and one without.
QString text_of(message_id id, bool has_suggestion)
{
    // Every text is a literal inside its own translate call, because Qt's extraction tool collects
    // literals from the source; a sentence put together at run time would never reach the
    // translators. There is no default, so that a compiler can warn about an id that has no case
    // here.
    switch (id) {
    case message_id::binary_byte:
        return QCoreApplication::translate(
            "assembler", "the file is not text here: a binary byte %1 (a NUL or another control character)");
    case message_id::unexpected_character: return QCoreApplication::translate("assembler", "'%1' has no meaning here");
    case message_id::bad_number:
        return QCoreApplication::translate(
            "assembler",
            "'%1' is not a number (hexadecimal ends in H or starts with 0x, binary ends in B, octal in O or Q)");
    case message_id::number_too_large:
        return QCoreApplication::translate("assembler", "the number %1 is larger than 16 bits (0FFFFH)");
    case message_id::unclosed_string:
        return QCoreApplication::translate("assembler", "the string has no closing quote");
    case message_id::unclosed_parenthesis:
        return QCoreApplication::translate("assembler", "this parenthesis is never closed");
    case message_id::unmatched_parenthesis:
        return QCoreApplication::translate("assembler", "')' without a matching '('");
    case message_id::nesting_too_deep: return QCoreApplication::translate("assembler", "nested too deeply");
    case message_id::unknown_mnemonic: return QCoreApplication::translate("assembler", "unknown mnemonic '%1'");
    case message_id::z80_mnemonic:
        return QCoreApplication::translate("assembler", "'%1' is a Z80 mnemonic, not an 8080 one; the 8080 uses %2");
    case message_id::z80_mnemonic_no_match:
        return QCoreApplication::translate("assembler", "'%1' is a Z80 mnemonic; the 8080 has no such instruction");
    case message_id::label_needs_colon:
        // %1 stands here twice, and Qt fills both places from one argument: MOVE and A give
        // "'MOVE' is not a mnemonic; a label needs a colon: MOVE: A".
        return QCoreApplication::translate("assembler", "'%1' is not a mnemonic; a label needs a colon: %1: %2");
    case message_id::label_without_statement:
        return QCoreApplication::translate("assembler", "':' without a label name before it");
    case message_id::reserved_name:
        return QCoreApplication::translate(
            "assembler", "'%1' is the name of a register, mnemonic or operator and cannot be defined");
    case message_id::equ_without_name:
        return QCoreApplication::translate("assembler", "EQU needs a name: NAME EQU value");
    case message_id::missing_operand:
        // Uses three arguments, the most that a text here takes: MOV, 2 and 1 give "missing
        // operand: MOV takes 2 operand(s), here there are 1". A text with a %4 would also need a
        // new case in assembler_message.
        return QCoreApplication::translate("assembler", "missing operand: %1 takes %2 operand(s), here there are %3");
    case message_id::extra_operand:
        return QCoreApplication::translate("assembler", "extra operand: %1 takes %2 operand(s), here there are %3");
    case message_id::register_expected:
        return QCoreApplication::translate("assembler", "%1 needs a register here, not '%2'");
    case message_id::register_not_allowed:
        return QCoreApplication::translate("assembler", "%1 does not take register %2; it takes %3");
    case message_id::register_as_value:
        return QCoreApplication::translate("assembler", "register %1 stands where a value belongs");
    case message_id::mov_m_m:
        // The 8080 encodes MOV as the bits 01, a destination and a source, with M as 110. MOV M,M
        // would be 01 110 110, which is 76H, and the chip gives that code to HLT.
        return QCoreApplication::translate("assembler", "MOV M,M is not an instruction (its code 76 is HLT)");
    case message_id::string_as_value:
        return QCoreApplication::translate("assembler",
                                           "a value can be a string of one or two characters; longer strings go in DB");
    case message_id::expression_expected: return QCoreApplication::translate("assembler", "a value is missing here");
    case message_id::operand_expected:
        return QCoreApplication::translate("assembler", "empty operand: %1 needs something between the commas");
    case message_id::unexpected_token:
        return QCoreApplication::translate("assembler",
                                           "unexpected '%1' after the value (a missing comma or operator?)");
    case message_id::undefined_symbol:
        return has_suggestion ? QCoreApplication::translate("assembler", "undefined symbol %1; did you mean %2?")
                              : QCoreApplication::translate("assembler", "undefined symbol %1");
    case message_id::undefined_hex_like:
        // The 0 before %1 is part of the advice: for the argument FFH the reader sees "write
        // 0FFH". Without a leading digit the assembler reads such a word as a name.
        return QCoreApplication::translate("assembler",
                                           "undefined symbol %1; a hexadecimal number starts with a digit: write 0%1");
    case message_id::duplicate_symbol:
        return QCoreApplication::translate("assembler", "%1 is defined twice; it was first defined on line %2");
    case message_id::circular_definition:
        return QCoreApplication::translate("assembler", "%1 is defined in terms of itself");
    case message_id::definitions_too_deep:
        return QCoreApplication::translate(
            "assembler", "the chain of EQU definitions is deeper than %1 names, the most the assembler follows");
    case message_id::defined_later:
        return QCoreApplication::translate("assembler",
                                           "%1 needs a value known at this point, but %2 is defined further down");
    case message_id::division_by_zero: return QCoreApplication::translate("assembler", "division by zero");
    case message_id::value_out_of_range:
        return QCoreApplication::translate("assembler", "the value grows beyond 31 bits");
    case message_id::byte_out_of_range:
        // The range joins the signed and the unsigned reading of a byte: -1 and 255 both end up as
        // FFH, so either spelling is accepted.
        return QCoreApplication::translate("assembler", "the value %1 does not fit in a byte (-128..255)");
    case message_id::word_out_of_range:
        // As for a byte, both readings count: -1 and 65535 are the same word, FFFFH.
        return QCoreApplication::translate("assembler", "the value %1 does not fit in 16 bits (-32768..65535)");
    case message_id::restart_out_of_range:
        return QCoreApplication::translate("assembler", "RST takes a number from 0 to 7, not %1");
    case message_id::count_out_of_range:
        return QCoreApplication::translate("assembler", "DS needs a count from 0 to 65535, not %1");
    case message_id::origin_outside_memory:
        // The H is in the text, so the argument brings the hexadecimal digits alone. The range
        // 8000H..87FFH is 800H cells, 2048 bytes; the limits are written out in several texts
        // here, which have to change together.
        return QCoreApplication::translate("assembler", "ORG %1H is outside the board's memory 8000H..87FFH");
    case message_id::code_outside_memory:
        return QCoreApplication::translate("assembler",
                                           "the program reaches %1H, outside the board's memory 8000H..87FFH");
    case message_id::start_outside_memory:
        return QCoreApplication::translate("assembler",
                                           "the start address %1H is outside the board's memory 8000H..87FFH");
    case message_id::reserve_outside_memory:
        return QCoreApplication::translate("assembler", "DS reserves past the end of memory (%1H)");
    case message_id::overlap:
        return QCoreApplication::translate("assembler", "the bytes at %1H overwrite those of line %2");
    case message_id::too_many_errors:
        return QCoreApplication::translate("assembler", "too many errors; stopped after %1");
    // On a standard 8080, SPHL is a single byte that copies HL into SP. A program written for that
    // chip would here lose the two bytes after it, taken as an address.
    case message_id::warn_sphl:
        return QCoreApplication::translate(
            "assembler", "SPHL (F9) does not load SP on this board: F9 is a three-byte instruction that stores L and H "
                         "at the address in the two bytes after it");
    // The standard instruction exchanges HL with the two bytes SP points to and leaves SP itself
    // alone, so the difference matters to code that passes arguments on the stack.
    case message_id::warn_xthl:
        return QCoreApplication::translate(
            "assembler",
            "XTHL (E3) swaps H and L with the stack pointer itself on this board, not with the top of the stack");
    // On a standard 8080 HL receives the old DE as well; code that counts on getting DE back
    // through HL goes wrong here.
    case message_id::warn_xchg:
        return QCoreApplication::translate(
            "assembler", "XCHG (EB) copies H and L into D and E on this board; it does not swap them");
    case message_id::warn_daa:
        return QCoreApplication::translate(
            "assembler",
            "DAA (27) follows the board's own decimal rule: A becomes the last two decimal digits of its value");
    case message_id::warn_no_handler:
        return QCoreApplication::translate(
            "assembler", "%1 does nothing on this board: it is passed over as one byte taking no time");
    // The standard chip decides these conditions by the parity flag, which counts the one bits of
    // a result. The two tests differ: 03H has an even number of ones but is an odd value.
    case message_id::warn_parity_condition:
        return QCoreApplication::translate(
            "assembler", "%1 tests whether A's value is even on this board, not the parity of the last result");
    case message_id::warn_sign_condition:
        return QCoreApplication::translate(
            "assembler", "%1 tests the sign flag, which on this board only the compares and POP PSW set");
    // The argument is the mnemonic alone and the A is in the text: ORA gives "ORA A leaves the
    // zero flag unchanged". On a standard 8080 that instruction is a common test of A for zero,
    // hence the hint at CPI 0.
    case message_id::warn_logic_with_a:
        return QCoreApplication::translate(
            "assembler",
            "%1 A leaves the zero flag unchanged on this board, so it does not test A for zero (CPI 0 does)");
    case message_id::warn_no_bytes:
        return QCoreApplication::translate("assembler", "the source writes no bytes: its HEX file holds no program");
    case message_id::warn_stack_outside:
        return QCoreApplication::translate(
            "assembler",
            "the stack pointer %1H is outside the board's memory 8000H..87FFH, to which the board limits it");
    }
    // Reached only by a value that is none of the ids above; the message is then empty.
    return {};
}

} // namespace

// Works in three steps: choose the text, collect as many arguments as it has placeholders, and
// fill them in with one call.
QString assembler_message(const assembler::diagnostic& d)
{
    // Tested for every id, though only undefined_symbol reads the answer. An empty second argument
    // counts as no suggestion, so the reader never sees "did you mean ?".
    const bool has_suggestion = d.arguments.size() > 1 && !d.arguments[1].empty();
    QString text = text_of(d.id, has_suggestion);
    // text_of has the wording for nothing at all where a value belongs. When the diagnostic names
    // what stands there instead, that is quoted.
    if (d.id == message_id::expression_expected && !d.arguments.empty() && !d.arguments[0].empty())
        text = QCoreApplication::translate("assembler", "a value is expected here, not '%1'");
    // One pass over all placeholders, so that a '%' inside an argument (a quoted string) stays as it is.
    QStringList arguments;
    // The next placeholder's number is one more than the arguments taken so far, and an argument
    // without a placeholder is left out, because QString::arg warns about a surplus one. An
    // undefined symbol LOPP with an empty suggestion has two arguments, but its text ends at %1,
    // so only LOPP is kept.
    for (const std::string& argument : d.arguments)
        if (text.contains(QLatin1Char('%') + QString::number(arguments.size() + 1)))
            arguments << QString::fromStdString(argument);
    // The list's length picks the overload of arg that takes that many strings at once. A text
    // without placeholders leaves the list empty and is returned as it stands.
    switch (arguments.size()) {
    case 1: return text.arg(arguments[0]);
    case 2: return text.arg(arguments[0], arguments[1]);
    case 3: return text.arg(arguments[0], arguments[1], arguments[2]);
    default: break;
    }
    return text;
}

QString level_and_message(const assembler::diagnostic& d)
{
    // The level words are translated in the same context as the messages, so both come from one
    // set of translations.
    const QString level = d.level == assembler::severity::error ? QCoreApplication::translate("assembler", "error")
                                                                : QCoreApplication::translate("assembler", "warning");
    return level + QStringLiteral(": ") + assembler_message(d);
}

QString diagnostic_line(const QString& file_name, const assembler::diagnostic& d)
{
    // All four parts go in with one call, so a file named "a%2.asm" keeps its %2 instead of having
    // the line number put there.
    return QStringLiteral("%1:%2:%3: %4")
        .arg(file_name, QString::number(d.line), QString::number(d.column), level_and_message(d));
}

} // namespace tavelin
