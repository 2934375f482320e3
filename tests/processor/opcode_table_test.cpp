#include <gtest/gtest.h>

#include <string_view>

#include "machine/hex_text.h"
#include "machine/machine_state.h"
#include "processor/opcode_table.h"
#include "support/machine_fixture.h"

namespace tavelin::testing {
namespace {

// Forms of the instructions that move pc elsewhere; every other executed instruction must leave pc
// on its own last byte, so the length a disassembler reads is the length the board executes.
bool transfers_control(std::string_view form)
{
    for (std::string_view prefix : {"J", "Ccc", "CALL", "Rcc", "RET", "RST", "PCHL"})
        if (form.starts_with(prefix)) return true;
    return false;
}

TEST(OpcodeTable, LengthIsWhatTheBoardStepsOver)
{
    constexpr int start = 0x8200;
    for (int opcode = 0x00; opcode <= 0xFF; ++opcode) {
        const opcode_entry& entry = opcode_table[static_cast<std::size_t>(opcode)];
        if (entry.run == nullptr || transfers_control(entry.form)) continue;
        SCOPED_TRACE(instruction_forms[static_cast<std::size_t>(opcode)]);
        machine_fixture f;
        f.set('H', "82");
        f.set('L', "80");
        f.m.stack_pointer = "8300";
        f.load(start, {byte_text(opcode), "80", "83"});
        f.execute(start);
        EXPECT_EQ(f.m.pc, start + entry.length - 1);
    }
}

// ---------------------------------------------------------------------------------------------------
// Pacing comes from the table alone: every opcode's execution delays once with the states of its row
// (the not-taken count when a conditional call or return falls through), pumps once more where the row
// says so, and makes all its changes before the delay, pc excepted where the row moves it afterwards.

// A machine whose registers and operand bytes point into memory, the opcode at 8200 with the bytes
// 80 83 after it; the flags are clear, so NZ, NC, PO (A = "5B" is odd) and P are taken.
machine_fixture machine_for(int opcode, int pump_count)
{
    machine_fixture f;
    for (const auto& [name, value] :
         {std::pair{'A', "5B"}, {'B', "83"}, {'C', "F4"}, {'D', "83"}, {'E', "F8"}, {'H', "83"}, {'L', "F0"}})
        f.set(name, value);
    f.m.stack_pointer = "8400";
    f.m.pump_count = pump_count;
    f.load(0x8200, {byte_text(opcode), "80", "83"});
    return f;
}

struct pacing_seen {
    long pumps_single; // with 1000000 pumps per interval: n + 1 pumps for a delay of n states
    long pumps_twice;  // with 2000000: 2n + 1
    bool taken;        // a conditional call or return moved the stack pointer
};

pacing_seen pacing_of(int opcode)
{
    machine_fixture single = machine_for(opcode, 1000000);
    machine_fixture twice = machine_for(opcode, 2000000);
    const long pumps_single = single.execute(0x8200);
    const long pumps_twice = twice.execute(0x8200);
    return {pumps_single, pumps_twice, single.m.stack_pointer != "8400"};
}

bool conditional_call_or_return(int opcode) { return (opcode & 0xC3) == 0xC0; }

TEST(OpcodeTable, EveryOpcodeIsPacedByItsRow)
{
    for (int opcode = 0x00; opcode <= 0xFF; ++opcode) {
        const opcode_entry& entry = opcode_table[static_cast<std::size_t>(opcode)];
        SCOPED_TRACE(dec_hex(opcode) + " " + std::string(instruction_forms[static_cast<std::size_t>(opcode)]));
        const pacing_seen seen = pacing_of(opcode);
        const bool taken = !conditional_call_or_return(opcode) || seen.taken;
        const int states = entry.run == nullptr ? 0 : taken ? entry.states : entry.not_taken_states;
        const int delays = states > 0 ? 1 : 0;
        const int extra_pumps = entry.around == around_delay::pump_after || entry.around == around_delay::pump_before;
        EXPECT_EQ(seen.pumps_twice - seen.pumps_single, states) << "states";
        EXPECT_EQ(2 * seen.pumps_single - seen.pumps_twice, delays + extra_pumps) << "delays and extra pumps";
    }
}

TEST(OpcodeTable, ConditionalCallsAndReturnsTakeTheirNotTakenCountWhenTheyFallThrough)
{
    for (int opcode : {0xC8, 0xCC, 0xD8, 0xDC}) { // RZ, CZ, RC, CC with the flags clear
        SCOPED_TRACE(dec_hex(opcode));
        const pacing_seen seen = pacing_of(opcode);
        EXPECT_FALSE(seen.taken);
        EXPECT_EQ(seen.pumps_twice - seen.pumps_single,
                  opcode_table[static_cast<std::size_t>(opcode)].not_taken_states);
    }
    EXPECT_EQ(opcode_table[0xC8].not_taken_states, 5);
    EXPECT_EQ(opcode_table[0xCC].not_taken_states, 11);
}

TEST(OpcodeTable, EveryChangeButARowsLatePcIsMadeBeforeTheDelay)
{
    for (int opcode = 0x00; opcode <= 0xFF; ++opcode) {
        const opcode_entry& entry = opcode_table[static_cast<std::size_t>(opcode)];
        if (entry.run == nullptr || entry.states == 0) continue;
        SCOPED_TRACE(dec_hex(opcode) + " " + std::string(instruction_forms[static_cast<std::size_t>(opcode)]));
        machine_fixture f = machine_for(opcode, test_pump_count);
        machine during_delay;
        // PCHL's own pump comes before the delay, with every change made too.
        f.port.after_pumps(1, [&] { during_delay = f.m; });
        f.execute(0x8200);
        const int late = entry.around == around_delay::pc_after_delay ? entry.length - 1 : 0;
        EXPECT_EQ(during_delay.pc, f.m.pc - late);
        during_delay.pc = f.m.pc;
        EXPECT_EQ(during_delay, f.m);
    }
}

// A key handler running inside the delay sees pc still on the opcode of exactly these instructions:
// LXI, MVI, STA, LDA, LHLD, ADI and ACI; every other one has moved it already.
TEST(OpcodeTable, PcMovesOnAfterTheDelayForTheLoadsAndTheAdditionsOnly)
{
    std::string late;
    for (int opcode = 0x00; opcode <= 0xFF; ++opcode)
        if (opcode_table[static_cast<std::size_t>(opcode)].around == around_delay::pc_after_delay)
            late += dec_hex(opcode) + " ";
    EXPECT_EQ(late, "1 6 E 11 16 1E 21 26 2A 2E 31 32 36 3A 3E C6 CE ");
}

} // namespace
} // namespace tavelin::testing
