#pragma once

// The one table of the instruction set: for every opcode 00..FF its pattern, length, handler and pacing,
// joined from the families of the two opcode groups. The run loop dispatches and paces through it, the
// panel's opcode grid paints its mnemonics, and a disassembler reads patterns and lengths from it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "analize.h"
#include "first_group/families.h"
#include "opcode_families.h"
#include "second_group/families.h"

namespace tavelin {

struct opcode_entry {
    std::string_view pattern; // of the family, placeholders unfilled: "MVI d,d8"; "" for no instruction
    int length = 1;
    instruction_handler run = nullptr;
    int states = 0;           // the delay after the handler (a conditional one: taken); 0 = no delay
    int not_taken_states = 0; // the delay of a conditional instruction not taken
    around_delay around = around_delay::nothing;
};

namespace opcode_table_detail {

constexpr int data_bytes(std::string_view operand)
{
    if (operand == "d8") return 1;
    if (operand == "d16" || operand == "a16") return 2;
    return 0;
}

// The pattern's operands after its first space, separated by commas, each passed to visit.
template <typename visitor>
constexpr void for_each_operand(std::string_view pattern, visitor visit)
{
    const std::size_t space = pattern.find(' ');
    if (space == std::string_view::npos) return;
    std::string_view rest = pattern.substr(space + 1);
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        visit(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
}

constexpr int length_of_pattern(std::string_view pattern)
{
    int length = 1;
    for_each_operand(pattern, [&](std::string_view operand) { length += data_bytes(operand); });
    return length;
}

template <std::size_t N>
constexpr int owners(const std::array<opcode_family, N>& families, int opcode)
{
    int count = 0;
    for (const auto& family : families)
        if (family.matches(static_cast<std::uint8_t>(opcode))) ++count;
    return count;
}

// The family that takes the opcode; a list without one gives its first family (owners tells them apart).
template <std::size_t N>
constexpr const opcode_family& owner(const std::array<opcode_family, N>& families, int opcode)
{
    for (const auto& family : families)
        if (family.matches(static_cast<std::uint8_t>(opcode))) return family;
    return families[0];
}

// True when every opcode 00..FF belongs to exactly one family, a family of the first group for
// 00..9F and of the second for A0..FF, and every family's length agrees with its pattern.
template <std::size_t N1, std::size_t N2>
constexpr bool covers_00_to_FF_exactly_once(const std::array<opcode_family, N1>& first,
                                            const std::array<opcode_family, N2>& second)
{
    for (int opcode = 0x00; opcode <= 0xFF; ++opcode) {
        const bool in_first = opcode <= first_group_last_opcode;
        if (owners(first, opcode) != (in_first ? 1 : 0) || owners(second, opcode) != (in_first ? 0 : 1))
            return false;
        const opcode_family& family = in_first ? owner(first, opcode) : owner(second, opcode);
        if (family.length != length_of_pattern(family.pattern)) return false;
    }
    return true;
}

template <std::size_t N1, std::size_t N2>
constexpr std::array<opcode_entry, 256> join(const std::array<opcode_family, N1>& first,
                                             const std::array<opcode_family, N2>& second)
{
    std::array<opcode_entry, 256> table{};
    for (int opcode = 0x00; opcode <= 0xFF; ++opcode) {
        const opcode_family& family = opcode <= first_group_last_opcode ? owner(first, opcode) : owner(second, opcode);
        const int states = state_counts[static_cast<std::size_t>(opcode)];
        table[static_cast<std::size_t>(opcode)] = {family.pattern, family.length, family.run, states,
                                                   family.not_taken_states != 0 ? family.not_taken_states : states,
                                                   family.around};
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

// The pattern with the opcode's fields filled in: "MVI B,d8" for 06. Without data operands (the form
// of the panel's grid) it is "MVI B".
constexpr fixed_text spelled_out(std::string_view pattern, std::uint8_t opcode, bool with_data)
{
    fixed_text text;
    std::string_view name = pattern.substr(0, pattern.find(' '));
    if (name.ends_with("cc")) {
        text.append(name.substr(0, name.size() - 2));
        text.append(condition_names[(opcode >> 3) & 7]);
    } else {
        text.append(name);
    }
    bool first = true;
    for_each_operand(pattern, [&](std::string_view operand) {
        if (!with_data && data_bytes(operand) > 0) return;
        text.append(first ? " " : ",");
        text.append(filled_in(operand, opcode));
        first = false;
    });
    return text;
}

constexpr std::array<fixed_text, 256> spell_all(const std::array<opcode_entry, 256>& table, bool with_data)
{
    std::array<fixed_text, 256> texts{};
    for (std::size_t opcode = 0; opcode < 256; ++opcode)
        texts[opcode] = spelled_out(table[opcode].pattern, static_cast<std::uint8_t>(opcode), with_data);
    return texts;
}

} // namespace opcode_table_detail

static_assert(opcode_table_detail::covers_00_to_FF_exactly_once(first_group::families, second_group::families));

inline constexpr std::array<opcode_entry, 256> opcode_table =
    opcode_table_detail::join(first_group::families, second_group::families);

namespace opcode_table_detail {

// What the run loop needs of an opcode, packed into 16 bytes.
struct dispatch_entry {
    instruction_handler run = nullptr;
    std::uint8_t states = 0;
    std::uint8_t not_taken_states = 0;
    std::uint8_t pc_after_delay = 0; // bytes pc moves on after the delay
    around_delay around = around_delay::nothing;
};

constexpr std::array<dispatch_entry, 256> dispatch_of(const std::array<opcode_entry, 256>& table)
{
    std::array<dispatch_entry, 256> entries{};
    for (std::size_t opcode = 0; opcode < 256; ++opcode) {
        const opcode_entry& entry = table[opcode];
        entries[opcode] = {entry.run, static_cast<std::uint8_t>(entry.states),
                           static_cast<std::uint8_t>(entry.not_taken_states),
                           static_cast<std::uint8_t>(entry.around == around_delay::pc_after_delay ? entry.length - 1 : 0),
                           entry.around};
    }
    return entries;
}

inline constexpr std::array<fixed_text, 256> grid_texts = spell_all(opcode_table, false);
inline constexpr std::array<fixed_text, 256> operand_texts = spell_all(opcode_table, true);

constexpr std::array<std::string_view, 256> views(const std::array<fixed_text, 256>& texts)
{
    std::array<std::string_view, 256> result{};
    for (std::size_t opcode = 0; opcode < 256; ++opcode) result[opcode] = texts[opcode].view();
    return result;
}

} // namespace opcode_table_detail

// The table's handlers and pacing alone, packed for the run loop's dispatch.
inline constexpr std::array<opcode_table_detail::dispatch_entry, 256> opcode_dispatch =
    opcode_table_detail::dispatch_of(opcode_table);

// One instruction as the board executes it, the one place it is paced: the handler, then the delay of
// the instruction's states from the table (the not-taken count when the handler says so), with the
// table's extra pump or pc advance around it. An opcode without a handler, and E7, take no time and
// make no call. The lamps, parity, display and mode check of the run loop come after this, so that a
// reset or a power-off during the delay ends a run after the instruction.
[[gnu::always_inline]] inline void execute_instruction(machine_state& m, panel_port& port, std::uint8_t opcode)
{
    const opcode_table_detail::dispatch_entry& entry = opcode_dispatch[opcode];
    if (entry.run == nullptr) return;
    const branch taken = entry.run(m, opcode);
    if (entry.around == around_delay::pump_before) [[unlikely]]
        port.pump_events();
    const int states = taken == branch::taken ? entry.states : entry.not_taken_states;
    if (states != 0) [[likely]]
        delay(m, port, states);
    if (entry.around == around_delay::pump_after) [[unlikely]]
        port.pump_events();
    m.pc += entry.pc_after_delay;
}

// Intel 8080 mnemonics with their registers, without data operands, empty where the opcode names no
// instruction: "MVI B" for 06. Painted as the panel's grid.
inline constexpr std::array<std::string_view, 256> mnemonics = opcode_table_detail::views(opcode_table_detail::grid_texts);

// The same with placeholders for the bytes after the opcode: "MVI B,d8" for 06, "JNZ a16" for C2.
inline constexpr std::array<std::string_view, 256> instruction_forms =
    opcode_table_detail::views(opcode_table_detail::operand_texts);

} // namespace tavelin
