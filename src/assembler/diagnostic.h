#pragma once

// What the assembler says about a source: a message id with its arguments at a line and column. The
// words are chosen by whoever shows them (the terminal and the editor render them in the user's
// language), so nothing here is English text.

#include <string>
#include <vector>

namespace tavelin::assembler {

enum class severity { error, warning };

enum class message_id {
    // Text and tokens
    binary_byte,           // code (2 hex digits): a NUL or other control byte in the text
    unexpected_character,  // character
    bad_number,            // text
    number_too_large,      // text
    unclosed_string,       //
    unclosed_parenthesis,  //
    unmatched_parenthesis, // a ')' without its '('
    nesting_too_deep,      // parentheses and unary signs nested past the bound

    // Statements
    unknown_mnemonic,        // name
    z80_mnemonic,            // name, the 8080 mnemonics that do its work
    z80_mnemonic_no_match,   // name: a Z80 mnemonic the 8080 has nothing like
    label_needs_colon,       // name, mnemonic that follows it
    label_without_statement, // a ':' with no name before it
    reserved_name,           // name: a register, operator or mnemonic used as a label
    equ_without_name,        //
    missing_operand,         // mnemonic, expected count, given count
    extra_operand,           // mnemonic, expected count, given count
    register_expected,       // mnemonic, operand text
    register_not_allowed,    // mnemonic, register, the registers it takes
    register_as_value,       // register: a register where a number belongs
    mov_m_m,                 // MOV M,M would be 76, which is HLT
    string_as_value,         // a string longer than two characters inside an expression
    expression_expected,     // what stands there instead ("" at the end of the line)
    operand_expected,        // mnemonic: an empty operand between commas
    unexpected_token,        // text: something after a complete value

    // Values
    undefined_symbol,       // name, nearest defined name or ""
    undefined_hex_like,     // name: looks like a hex number without its leading digit (FFH)
    duplicate_symbol,       // name, line of the first definition
    circular_definition,    // name
    definitions_too_deep,   // the bound: names defined by names defined by names, past it
    defined_later,          // directive, name: ORG and DS need values known where they stand
    division_by_zero,       //
    value_out_of_range,     // an intermediate result beyond 32 bits
    byte_out_of_range,      // value (decimal)
    word_out_of_range,      // value (decimal)
    restart_out_of_range,   // value (decimal)
    count_out_of_range,     // value (decimal): DS with a negative or too large count
    origin_outside_memory,  // address (4 hex digits)
    code_outside_memory,    // address (4 hex digits)
    start_outside_memory,   // address (4 hex digits): END's start address
    reserve_outside_memory, // address (4 hex digits): the first address past memory of a DS
    overlap,                // address (4 hex digits), line of the earlier bytes
    too_many_errors,        // the bound; not counted among the errors

    // Warnings: what an 8080 textbook program does differently on this board
    warn_sphl,             //
    warn_xthl,             //
    warn_xchg,             //
    warn_daa,              //
    warn_no_handler,       // instruction text ("HLT", "RST 1")
    warn_parity_condition, // mnemonic
    warn_sign_condition,   // mnemonic
    warn_logic_with_a,     // mnemonic (ANA or ORA)
    warn_stack_outside,    // value (4 hex digits)
    warn_no_bytes,         // the source writes no byte at all
};

struct diagnostic {
    severity level = severity::error;
    int line = 0;   // 1-based
    int column = 0; // 1-based, in characters of the line
    message_id id = message_id::unknown_mnemonic;
    std::vector<std::string> arguments;
};

} // namespace tavelin::assembler
