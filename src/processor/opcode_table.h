#pragma once

// The instruction set as the processor executes it: the handler of every family of the opcode table,
// joined with the table into the 256-entry dispatch of the run loop, and the one place an instruction
// is paced (execute_instruction).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "operands.h"
#include "handlers.h"
#include "instructions/opcode_table.h"
#include "pacing.h"

namespace tavelin {

// The handler of a family of the opcode table, named by the family's form.
struct family_handler {
    std::string_view form;
    instruction_handler run;
};

namespace opcode_table_detail {
using namespace handlers;

// The one family list of the processor: the handler of every family the board executes, by what its
// instructions do (the files of the same names); the passed-over families have none.
// clang-format off
inline constexpr family_handler family_handlers[] = {
    // Transfers.
    {"MOV d,s", mov},           {"MVI d,d8", mvi},         {"LXI rp,d16", lxi_pair}, {"LXI SP,d16", lxi_sp},
    {"STAX rp", stax},          {"LDAX rp", ldax},         {"STA a16", sta},         {"LDA a16", lda},
    {"SHLD a16", shld},         {"LHLD a16", lhld},        {"XCHG", copy_hl_into_de}, {"SPHL a16", shld},
    {"XTHL", exchange_hl_with_stack_pointer},
    // Arithmetic.
    {"INR d", inr},             {"DCR d", dcr},            {"INX rp", inx_pair},     {"INX SP", inx_sp},
    {"DCX rp", dcx_pair},       {"DCX SP", dcx_sp},        {"DAD rp", dad},          {"ADD s", add},
    {"ADC s", adc},             {"SUB s", sub},            {"SBB s", sbb},           {"ADI d8", arithmetic_immediate},
    {"ACI d8", arithmetic_immediate}, {"SUI d8", arithmetic_immediate}, {"SBI d8", arithmetic_immediate},
    {"DAA", daa},
    // Logic and compare.
    {"ANA s", logic_with_operand}, {"ANA A", logic_with_a}, {"XRA s", logic_with_operand},
    {"XRA A", exclusive_or_with_a}, {"ORA s", logic_with_operand}, {"ORA A", logic_with_a},
    {"CMP s", compare_with_operand}, {"CMP A", compare_with_a}, {"ANI d8", logic_immediate},
    {"XRI d8", logic_immediate}, {"ORI d8", logic_immediate}, {"CPI d8", compare_immediate},
    // Rotates, the complement and the carry.
    {"RLC", rotate},            {"RRC", rotate},           {"RAL", rotate},          {"RAR", rotate},
    {"CMA", cma},               {"STC", stc},              {"CMC", cmc},
    // Control.
    {"JMP a16", jump},          {"Jcc a16", conditional_jump}, {"CALL a16", call}, {"Ccc a16", conditional_call},
    {"RET", return_from_call},  {"Rcc", conditional_return}, {"PCHL", jump_to_hl}, {"RST 4", return_to_monitor},
    {"NOP", nop},
    // Stack and input/output.
    {"PUSH rp", push_pair},     {"PUSH PSW", push_flag_word}, {"POP rp", pop_pair}, {"POP PSW", pop_flag_word},
    {"IN d8", input},           {"OUT d8", output},
};
// clang-format on

constexpr int handlers_of(std::string_view form)
{
    int count = 0;
    for (const family_handler& handler : family_handlers)
        if (handler.form == form) ++count;
    return count;
}

constexpr bool names_a_family(std::string_view form)
{
    for (const instruction_family& family : instruction_families)
        if (family.form == form) return true;
    return false;
}

// Every family has exactly one handler, but the passed-over ones none, and every handler's form is a
// family's.
constexpr bool every_family_has_its_handler()
{
    for (const instruction_family& family : instruction_families)
        if (handlers_of(family.form) != (family.difference == board_difference::passed_over ? 0 : 1)) return false;
    for (const family_handler& handler : family_handlers)
        if (!names_a_family(handler.form)) return false;
    return true;
}
static_assert(every_family_has_its_handler());

constexpr instruction_handler handler_of(std::string_view form)
{
    for (const family_handler& handler : family_handlers)
        if (handler.form == form) return handler.run;
    return nullptr;
}

} // namespace opcode_table_detail

// An opcode as the processor executes it: the table's entry and its handler.
struct opcode_entry : instruction_entry {
    instruction_handler run = nullptr; // nullptr: nothing happens and no time passes
};

namespace opcode_table_detail {

constexpr std::array<opcode_entry, 256> join()
{
    std::array<opcode_entry, 256> table{};
    for (std::size_t opcode = 0; opcode < 256; ++opcode) {
        static_cast<instruction_entry&>(table[opcode]) = instruction_table[opcode];
        table[opcode].run = handler_of(instruction_table[opcode].form);
    }
    return table;
}

} // namespace opcode_table_detail

inline constexpr std::array<opcode_entry, 256> opcode_table = opcode_table_detail::join();

namespace opcode_table_detail {

// An opcode without a handler: nothing happens, and with no states no time passes.
inline branch passed_over(machine&, std::uint8_t) { return unconditional; }

// What the run loop needs of an opcode, packed into 16 bytes: the handler (passed_over for the opcodes
// without one, so that the loop makes its call without a test), the states by the handler's branch, so
// that the count is one load, and what happens around the delay.
struct dispatch_entry {
    instruction_handler run = passed_over;
    std::uint8_t states[2] = {};       // [branch::not_taken], [branch::taken]
    std::uint8_t plain_states[2] = {}; // the same, 0 for an instruction with an extra pump
    std::uint8_t pc_after_delay = 0;   // bytes pc moves on after the delay
    bool extra_pump = false;           // around is pump_before or pump_after
    around_delay around = around_delay::nothing;
};
static_assert(sizeof(dispatch_entry) <= 16); // 12 where a pointer has four bytes

constexpr std::array<dispatch_entry, 256> dispatch_of(const std::array<opcode_entry, 256>& table)
{
    std::array<dispatch_entry, 256> entries{};
    for (std::size_t opcode = 0; opcode < 256; ++opcode) {
        const opcode_entry& entry = table[opcode];
        dispatch_entry& to = entries[opcode];
        // By the form rather than the pointer: a sanitizer's build cannot compare a function's address
        // at compile time.
        const bool handled = handlers_of(entry.form) == 1;
        if (handled) to.run = entry.run;
        to.states[static_cast<int>(branch::not_taken)] =
            static_cast<std::uint8_t>(handled ? entry.not_taken_states : 0);
        to.states[static_cast<int>(branch::taken)] = static_cast<std::uint8_t>(handled ? entry.states : 0);
        to.pc_after_delay =
            static_cast<std::uint8_t>(entry.around == around_delay::pc_after_delay ? entry.length - 1 : 0);
        to.extra_pump = entry.around == around_delay::pump_before || entry.around == around_delay::pump_after;
        for (int taken = 0; taken < 2; ++taken) to.plain_states[taken] = to.extra_pump ? 0 : to.states[taken];
        to.around = entry.around;
    }
    return entries;
}

} // namespace opcode_table_detail

// The table's handlers and pacing alone, packed for the run loop's dispatch.
inline constexpr std::array<opcode_table_detail::dispatch_entry, 256> opcode_dispatch =
    opcode_table_detail::dispatch_of(opcode_table);

// The instructions with a pump of their own around the delay, out of the common path.
[[gnu::noinline]] inline void delay_with_extra_pump(machine& m, panel_port& port, around_delay around, int states)
{
    if (around == around_delay::pump_before) port.pump_events();
    delay(m, port, states);
    if (around == around_delay::pump_after) port.pump_events();
}

// One instruction as the board executes it, the one place it is paced: the handler, then the delay of
// the instruction's states from the table (the not-taken count when the handler says so), with the
// table's extra pump or pc advance around it. An opcode without a handler, and E7, take no time and
// make no delay. The lamps, parity, display and mode check of the run loop come after this, so that a
// reset or a power-off during the delay ends a run after the instruction. Returns the handler's branch,
// which a run with limits counts by.
template <typename Port>
[[gnu::always_inline]] inline branch execute_instruction(machine& m, Port& port, std::uint8_t opcode)
{
    const opcode_table_detail::dispatch_entry& entry = opcode_dispatch[opcode];
    const branch taken = entry.run(m, opcode);
    // Most instructions pace with a delay alone: one test finds them.
    if (const int states = entry.plain_states[static_cast<int>(taken)]; states != 0) [[likely]]
        delay(m, port, states);
    else if (entry.extra_pump) [[unlikely]]
        delay_with_extra_pump(m, port, entry.around, entry.states[static_cast<int>(taken)]);
    m.pc += entry.pc_after_delay;
    return taken;
}

} // namespace tavelin
