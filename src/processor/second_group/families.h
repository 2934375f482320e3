#pragma once

// The second opcode group, A0..FF, as families: pattern, length, which opcodes each one takes and its
// handler, what happens around its delay and the states of a conditional call or return not taken.
// Every opcode from A0 to FF belongs to exactly one family of this list (opcode_table.h checks it);
// restarts other than E7, DI, EI and the codes of no instruction have no handler.

#include <array>

#include "processor/opcode_families.h"
#include "second_group.h"

namespace tavelin::second_group {

using enum around_delay;

inline constexpr std::array<opcode_family, 37> families{{
    {"ANA s",    1, bits<0xF8, 0xA0, 0xA7>,                   logic_with_operand},
    {"XRA s",    1, bits<0xF8, 0xA8, 0xAF>,                   logic_with_operand},
    {"ORA s",    1, bits<0xF8, 0xB0, 0xB7>,                   logic_with_operand},
    {"ANA A",    1, one_of<0xA7>,                             logic_with_a},
    {"ORA A",    1, one_of<0xB7>,                             logic_with_a},
    {"XRA A",    1, one_of<0xAF>,                             exclusive_or_with_a},
    {"CMP s",    1, bits<0xF8, 0xB8, 0xBF>,                   compare_with_operand},
    {"CMP A",    1, one_of<0xBF>,                             compare_with_a},

    {"Rcc",      1, bits<0xC7, 0xC0>,                         conditional_return, nothing, return_not_taken_states},
    {"RET",      1, one_of<0xC9>,                             return_from_call},
    {"Jcc a16",  3, bits<0xC7, 0xC2>,                         conditional_jump,   nothing, jump_not_taken_states},
    {"JMP a16",  3, one_of<0xC3>,                             jump,               pump_after},
    {"Ccc a16",  3, bits<0xC7, 0xC4>,                         conditional_call,   nothing, call_not_taken_states},
    {"CALL a16", 3, one_of<0xCD>,                             call},
    {"PCHL",     1, one_of<0xE9>,                             jump_to_hl,         pump_before},

    {"POP rp",   1, bits<0xCF, 0xC1, 0xF1>,                   pop_pair},
    {"POP PSW",  1, one_of<0xF1>,                             pop_flag_word},
    {"PUSH rp",  1, bits<0xCF, 0xC5, 0xF5>,                   push_pair},
    {"PUSH PSW", 1, one_of<0xF5>,                             push_flag_word},
    // The board's own versions of three 8080 moves of H and L: E3 swaps them with stack_pointer itself,
    // EB copies them into D and E, and F9 stores L and H at the address in the two bytes after it.
    {"XTHL",     1, one_of<0xE3>,                             exchange_hl_with_stack_pointer},
    {"XCHG",     1, one_of<0xEB>,                             copy_hl_into_de},
    {"SPHL a16", 3, one_of<0xF9>,                             store_hl_direct},

    {"ADI d8",   2, one_of<0xC6>,                             arithmetic_immediate, pc_after_delay},
    {"ACI d8",   2, one_of<0xCE>,                             arithmetic_immediate, pc_after_delay},
    {"SUI d8",   2, one_of<0xD6>,                             arithmetic_immediate},
    {"SBI d8",   2, one_of<0xDE>,                             arithmetic_immediate},
    {"ANI d8",   2, one_of<0xE6>,                             logic_immediate},
    {"XRI d8",   2, one_of<0xEE>,                             logic_immediate},
    {"ORI d8",   2, one_of<0xF6>,                             logic_immediate},
    {"CPI d8",   2, one_of<0xFE>,                             compare_immediate},

    {"IN d8",    2, one_of<0xDB>,                             input},
    {"OUT d8",   2, one_of<0xD3>,                             output},
    {"RST n",    1, one_of<0xE7>,                             return_to_monitor},

    // Nothing happens and no time passes.
    {"RST n",    1, bits<0xC7, 0xC7, 0xE7>,                   nullptr},
    {"DI",       1, one_of<0xF3>,                             nullptr},
    {"EI",       1, one_of<0xFB>,                             nullptr},
    {"",         1, one_of<0xCB, 0xD9, 0xDD, 0xED, 0xFD>,     nullptr},
}};

} // namespace tavelin::second_group
