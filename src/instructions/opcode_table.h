#pragma once

// The one table of the instruction set. Each family of opcodes is described once: its form in Intel
// syntax, its length, which opcodes it takes (a bit pattern), its machine states, the board's difference
// from an 8080, and what the run loop does around its delay. The families are expanded into 256 entries
// at compile time; the processor attaches its handlers to them, the assembler builds its mnemonics from
// them and the disassembler reads forms, lengths and differences from them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "board_difference.h"

namespace tavelin {

// The delay of every instruction comes after its handler. A few instructions do something more around
// it, which a key handler running inside the delay can see; the loop does that from the table.
enum class around_delay : std::uint8_t {
    nothing,
    pump_after,     // one pump more after the delay (JMP), so a program looping on itself lets the panel react
    pump_before,    // one pump more before the delay (PCHL)
    pc_after_delay, // pc moves on to the instruction's last byte after the delay, not in the handler
};

// The form is Intel syntax with the opcode's varying fields as placeholders:
//   d    register in bits 5..3 (B C D E H L M A)     s    register in bits 2..0
//   rp   register pair in bits 5..4 (B D H SP)       cc   condition in bits 5..3 (NZ Z NC C PO PE P M)
//   n    restart number in bits 5..3                 d8, d16, a16   the byte, word or address after it
// An empty form: the opcodes name no instruction. Every form is one family's alone.
struct instruction_family {
    std::string_view form;                // "MVI d,d8"
    int length;                           // bytes of the instruction on this board, the opcode included
    bool (*matches)(std::uint8_t opcode); // which opcodes belong to the family
    int states;                           // machine states (a conditional one: taken); 0 = no delay at all
    int memory_states = 0;                // the states when d or s is M; 0: as states
    int not_taken_states = 0;             // a conditional instruction not taken; 0: as states
    board_difference difference = board_difference::none; // the conditions' own come from the condition
    around_delay around = around_delay::nothing;
};

// The family predicates. bits: the opcodes whose bits under mask equal value, but for the ones excepted.
template <std::uint8_t mask, std::uint8_t value, std::uint8_t... excepted>
constexpr bool bits(std::uint8_t opcode) noexcept
{
    return (opcode & mask) == value && ((opcode != excepted) && ...);
}

// one_of: exactly the opcodes listed.
template <std::uint8_t... listed>
constexpr bool one_of(std::uint8_t opcode) noexcept
{
    return ((opcode == listed) || ...);
}

namespace instruction_families_detail {
using enum around_delay;
using enum board_difference;
constexpr board_difference no_difference = board_difference::none;

// States follow the 8080 data sheet, but for F9, which is a store of H and L here.
// clang-format off
inline constexpr std::array<instruction_family, 68> families{{
    // Transfers: moves, loads and stores of registers, pairs and memory.
    {"MOV d,s",    1, bits<0xC0, 0x40, 0x76>, 5, 7},
    {"MVI d,d8",   2, bits<0xC7, 0x06>,       7, 10, 0, no_difference, pc_after_delay},
    {"LXI rp,d16", 3, one_of<0x01, 0x11, 0x21>, 10, 0, 0, no_difference, pc_after_delay},
    {"LXI SP,d16", 3, one_of<0x31>,           10, 0, 0, no_difference, pc_after_delay},
    {"STAX rp",    1, one_of<0x02, 0x12>,     7},
    {"LDAX rp",    1, one_of<0x0A, 0x1A>,     7},
    {"STA a16",    3, one_of<0x32>,           13, 0, 0, no_difference, pc_after_delay},
    {"LDA a16",    3, one_of<0x3A>,           13, 0, 0, no_difference, pc_after_delay},
    {"SHLD a16",   3, one_of<0x22>,           16},
    {"LHLD a16",   3, one_of<0x2A>,           16, 0, 0, no_difference, pc_after_delay},
    {"XCHG",       1, one_of<0xEB>,           4, 0, 0, copy_hl_into_de},
    {"SPHL a16",   3, one_of<0xF9>,           17, 0, 0, store_hl_direct},
    {"XTHL",       1, one_of<0xE3>,           18, 0, 0, exchange_hl_sp},

    // Arithmetic: increments, decrements, additions and subtractions, the decimal digits.
    {"INR d",      1, bits<0xC7, 0x04>,       5, 10},
    {"DCR d",      1, bits<0xC7, 0x05>,       5, 10},
    {"INX rp",     1, one_of<0x03, 0x13, 0x23>, 5},
    {"INX SP",     1, one_of<0x33>,           5},
    {"DCX rp",     1, one_of<0x0B, 0x1B, 0x2B>, 5},
    {"DCX SP",     1, one_of<0x3B>,           5},
    {"DAD rp",     1, bits<0xCF, 0x09>,       10},
    {"ADD s",      1, bits<0xF8, 0x80>,       4, 7},
    {"ADC s",      1, bits<0xF8, 0x88>,       4, 7},
    {"SUB s",      1, bits<0xF8, 0x90>,       4, 7},
    {"SBB s",      1, bits<0xF8, 0x98>,       4, 7},
    {"ADI d8",     2, one_of<0xC6>,           7, 0, 0, no_difference, pc_after_delay},
    {"ACI d8",     2, one_of<0xCE>,           7, 0, 0, no_difference, pc_after_delay},
    {"SUI d8",     2, one_of<0xD6>,           7},
    {"SBI d8",     2, one_of<0xDE>,           7},
    {"DAA",        1, one_of<0x27>,           4, 0, 0, decimal_digits},

    // Logic and compare.
    {"ANA s",      1, bits<0xF8, 0xA0, 0xA7>, 4, 7},
    {"ANA A",      1, one_of<0xA7>,           4},
    {"XRA s",      1, bits<0xF8, 0xA8, 0xAF>, 4, 7},
    {"XRA A",      1, one_of<0xAF>,           4},
    {"ORA s",      1, bits<0xF8, 0xB0, 0xB7>, 4, 7},
    {"ORA A",      1, one_of<0xB7>,           4},
    {"CMP s",      1, bits<0xF8, 0xB8, 0xBF>, 4, 7},
    {"CMP A",      1, one_of<0xBF>,           4},
    {"ANI d8",     2, one_of<0xE6>,           7},
    {"XRI d8",     2, one_of<0xEE>,           7},
    {"ORI d8",     2, one_of<0xF6>,           7},
    {"CPI d8",     2, one_of<0xFE>,           7},

    // Rotates, the complement and the carry.
    {"CMA",        1, one_of<0x2F>,           4},
    {"RLC",        1, one_of<0x07>,           4},
    {"RRC",        1, one_of<0x0F>,           4},
    {"RAL",        1, one_of<0x17>,           4},
    {"RAR",        1, one_of<0x1F>,           4},
    {"STC",        1, one_of<0x37>,           4},
    {"CMC",        1, one_of<0x3F>,           4},

    // Control: jumps, calls, returns, the return to the monitor.
    {"JMP a16",    3, one_of<0xC3>,           10, 0, 0, no_difference, pump_after},
    {"Jcc a16",    3, bits<0xC7, 0xC2>,       10, 0, 10},
    {"CALL a16",   3, one_of<0xCD>,           17},
    {"Ccc a16",    3, bits<0xC7, 0xC4>,       17, 0, 11},
    {"RET",        1, one_of<0xC9>,           10},
    {"Rcc",        1, bits<0xC7, 0xC0>,       11, 0, 5},
    {"PCHL",       1, one_of<0xE9>,           5, 0, 0, no_difference, pump_before},
    {"RST 4",      1, one_of<0xE7>,           0, 0, 0, return_to_monitor},
    {"NOP",        1, one_of<0x00>,           4},

    // Stack and input/output.
    {"PUSH rp",    1, bits<0xCF, 0xC5, 0xF5>, 11},
    {"PUSH PSW",   1, one_of<0xF5>,           11},
    {"POP rp",     1, bits<0xCF, 0xC1, 0xF1>, 10},
    {"POP PSW",    1, one_of<0xF1>,           10},
    {"IN d8",      2, one_of<0xDB>,           10},
    {"OUT d8",     2, one_of<0xD3>,           10},

    // Passed over: nothing happens and no time passes.
    {"HLT",        1, one_of<0x76>,           0, 0, 0, passed_over},
    {"RST n",      1, bits<0xC7, 0xC7, 0xE7>, 0, 0, 0, passed_over},
    {"DI",         1, one_of<0xF3>,           0, 0, 0, passed_over},
    {"EI",         1, one_of<0xFB>,           0, 0, 0, passed_over},
    {"",           1, one_of<0x08, 0x10, 0x18, 0x20, 0x28, 0x30, 0x38, 0xCB, 0xD9, 0xDD, 0xED, 0xFD>, 0, 0, 0,
     passed_over},
}};
// clang-format on

} // namespace instruction_families_detail

inline constexpr const auto& instruction_families = instruction_families_detail::families;

// One opcode of the table.
struct instruction_entry {
    std::string_view form; // of its family, placeholders unfilled: "MVI d,d8"; "" for no instruction
    int length = 1;
    int states = 0;           // the delay after the handler (a conditional one: taken); 0 = no delay
    int not_taken_states = 0; // the delay of a conditional instruction not taken; as states otherwise
    board_difference difference = board_difference::none;
    around_delay around = around_delay::nothing;
    std::uint8_t family = 0; // its index in instruction_families
};

namespace instruction_table_detail {

constexpr int data_bytes(std::string_view operand)
{
    if (operand == "d8") return 1;
    if (operand == "d16" || operand == "a16") return 2;
    return 0;
}

// The form's operands after its first space, separated by commas, each passed to visit.
template <typename visitor>
constexpr void for_each_operand(std::string_view form, visitor visit)
{
    const std::size_t space = form.find(' ');
    if (space == std::string_view::npos) return;
    std::string_view rest = form.substr(space + 1);
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        visit(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
}

constexpr int length_of_form(std::string_view form)
{
    int length = 1;
    for_each_operand(form, [&](std::string_view operand) { length += data_bytes(operand); });
    return length;
}

constexpr bool has_operand(std::string_view form, std::string_view field)
{
    bool found = false;
    for_each_operand(form, [&](std::string_view operand) { found = found || operand == field; });
    return found;
}

constexpr int owners(int opcode)
{
    int count = 0;
    for (const auto& family : instruction_families)
        if (family.matches(static_cast<std::uint8_t>(opcode))) ++count;
    return count;
}

constexpr std::size_t owner(int opcode)
{
    for (std::size_t i = 0; i < instruction_families.size(); ++i)
        if (instruction_families[i].matches(static_cast<std::uint8_t>(opcode))) return i;
    return 0;
}

// True when every opcode 00..FF belongs to exactly one family, every family's length agrees with its
// form (but F9's, which takes a16 where the 8080's SPHL takes nothing: the same length either way), and
// no two families share a form.
constexpr bool covers_00_to_FF_exactly_once()
{
    for (int opcode = 0x00; opcode <= 0xFF; ++opcode)
        if (owners(opcode) != 1) return false;
    for (std::size_t i = 0; i < instruction_families.size(); ++i) {
        if (instruction_families[i].length != length_of_form(instruction_families[i].form)) return false;
        for (std::size_t j = i + 1; j < instruction_families.size(); ++j)
            if (instruction_families[i].form == instruction_families[j].form) return false;
    }
    return true;
}

// The conditions PO and PE test the value of A, P and M a sign that only compares and POP PSW set.
constexpr board_difference condition_difference(std::uint8_t opcode)
{
    switch ((opcode >> 3) & 7) {
    case 4: return board_difference::parity_odd;
    case 5: return board_difference::parity_even;
    case 6:
    case 7: return board_difference::sign_from_compare;
    default: return board_difference::none;
    }
}

constexpr bool names_memory(std::string_view form, std::uint8_t opcode)
{
    return (has_operand(form, "d") && ((opcode >> 3) & 7) == 6) || (has_operand(form, "s") && (opcode & 7) == 6);
}

constexpr std::array<instruction_entry, 256> expand()
{
    std::array<instruction_entry, 256> table{};
    for (int value = 0x00; value <= 0xFF; ++value) {
        const auto opcode = static_cast<std::uint8_t>(value);
        const std::size_t index = owner(value);
        const instruction_family& family = instruction_families[index];
        instruction_entry& entry = table[opcode];
        entry.form = family.form;
        entry.length = family.length;
        entry.states =
            family.memory_states != 0 && names_memory(family.form, opcode) ? family.memory_states : family.states;
        entry.not_taken_states = family.not_taken_states != 0 ? family.not_taken_states : entry.states;
        const bool conditional = family.form.substr(0, family.form.find(' ')).ends_with("cc");
        entry.difference = conditional ? condition_difference(opcode) : family.difference;
        entry.around = family.around;
        entry.family = static_cast<std::uint8_t>(index);
    }
    return table;
}

// A short text built at compile time.
struct fixed_text {
    std::array<char, 16> chars{};
    std::size_t size = 0;
    constexpr void append(std::string_view text)
    {
        for (char c : text) chars[size++] = c;
    }
    constexpr std::string_view view() const { return {chars.data(), size}; }
};

inline constexpr std::array<std::string_view, 8> register_names{"B", "C", "D", "E", "H", "L", "M", "A"};
inline constexpr std::array<std::string_view, 4> pair_names{"B", "D", "H", "SP"};
inline constexpr std::array<std::string_view, 8> condition_names{"NZ", "Z", "NC", "C", "PO", "PE", "P", "M"};
inline constexpr std::array<std::string_view, 8> restart_numbers{"0", "1", "2", "3", "4", "5", "6", "7"};

constexpr std::string_view filled_in(std::string_view field, std::uint8_t opcode)
{
    if (field == "d") return register_names[(opcode >> 3) & 7];
    if (field == "s") return register_names[opcode & 7];
    if (field == "rp") return pair_names[(opcode >> 4) & 3];
    if (field == "n") return restart_numbers[(opcode >> 3) & 7];
    return field;
}

// The form with the opcode's fields filled in: "MVI B,d8" for 06. Without data operands (the form
// of the panel's grid) it is "MVI B".
constexpr fixed_text spelled_out(std::string_view form, std::uint8_t opcode, bool with_data)
{
    fixed_text text;
    std::string_view name = form.substr(0, form.find(' '));
    if (name.ends_with("cc")) {
        text.append(name.substr(0, name.size() - 2));
        text.append(condition_names[(opcode >> 3) & 7]);
    } else {
        text.append(name);
    }
    bool first = true;
    for_each_operand(form, [&](std::string_view operand) {
        if (!with_data && data_bytes(operand) > 0) return;
        text.append(first ? " " : ",");
        text.append(filled_in(operand, opcode));
        first = false;
    });
    return text;
}

constexpr std::array<fixed_text, 256> spell_all(const std::array<instruction_entry, 256>& table, bool with_data)
{
    std::array<fixed_text, 256> texts{};
    for (std::size_t opcode = 0; opcode < 256; ++opcode)
        texts[opcode] = spelled_out(table[opcode].form, static_cast<std::uint8_t>(opcode), with_data);
    return texts;
}

constexpr std::array<std::string_view, 256> views(const std::array<fixed_text, 256>& texts)
{
    std::array<std::string_view, 256> result{};
    for (std::size_t opcode = 0; opcode < 256; ++opcode) result[opcode] = texts[opcode].view();
    return result;
}

} // namespace instruction_table_detail

static_assert(instruction_table_detail::covers_00_to_FF_exactly_once(),
              "every opcode belongs to exactly one family, whose length agrees with its form");

inline constexpr std::array<instruction_entry, 256> instruction_table = instruction_table_detail::expand();

namespace instruction_table_detail {
inline constexpr std::array<fixed_text, 256> grid_texts = spell_all(instruction_table, false);
inline constexpr std::array<fixed_text, 256> operand_texts = spell_all(instruction_table, true);

constexpr std::array<std::uint8_t, 256> states_of(const std::array<instruction_entry, 256>& table)
{
    std::array<std::uint8_t, 256> states{};
    for (std::size_t opcode = 0; opcode < 256; ++opcode)
        states[opcode] = static_cast<std::uint8_t>(table[opcode].states);
    return states;
}
} // namespace instruction_table_detail

// Intel 8080 mnemonics with their registers, without data operands, empty where the opcode names no
// instruction: "MVI B" for 06. Painted as the panel's grid.
inline constexpr std::array<std::string_view, 256> mnemonics =
    instruction_table_detail::views(instruction_table_detail::grid_texts);

// The same with placeholders for the bytes after the opcode: "MVI B,d8" for 06, "JNZ a16" for C2.
inline constexpr std::array<std::string_view, 256> instruction_forms =
    instruction_table_detail::views(instruction_table_detail::operand_texts);

// Machine states of every opcode as the board paces it; a conditional one's taken count. 0 = no delay.
inline constexpr std::array<std::uint8_t, 256> state_counts = instruction_table_detail::states_of(instruction_table);

} // namespace tavelin
