/*
 * Pins the instruction tables, which are all indexed by opcode from 00 to FF. The broad cases turn
 * a table into text, as a grid or a list of opcodes, and compare it whole or in part, so a failure
 * shows which entries moved. The others go opcode by opcode, checking the shorter times of
 * conditional instructions and the spelling and length of chosen examples.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "instructions/opcode_grid.h"
#include "instructions/opcode_table.h"

namespace tavelin::testing {
namespace {

// Gives two upper-case digits for an opcode from 00 to FF: E7 takes digits[14] and digits[7]. A
// larger value would index past the sixteen digits. The braces build the string from a list of two
// characters.
std::string hex(int opcode)
{
    constexpr std::string_view digits = "0123456789ABCDEF";
    return {digits[static_cast<std::size_t>(opcode >> 4)], digits[static_cast<std::size_t>(opcode & 15)]};
}

// The 8080 data sheet's states, as the board paces them: F9 is the board's store of H and L (17), and
// the opcodes it passes over take no time (.). A conditional call or return: its taken count.
TEST(InstructionTable, StatesAreTheDataSheetsLaidOutByOpcode)
{
    // The row gives the high digit and the column the low one, so the 17 for F9 stands in row Fx
    // under x9.
    EXPECT_EQ(state_grid(), "   x0 x1 x2 x3 x4 x5 x6 x7 x8 x9 xA xB xC xD xE xF\n"
                            "0x  4 10  7  5  5  5  7  4  . 10  7  5  5  5  7  4\n"
                            "1x  . 10  7  5  5  5  7  4  . 10  7  5  5  5  7  4\n"
                            "2x  . 10 16  5  5  5  7  4  . 10 16  5  5  5  7  4\n"
                            "3x  . 10 13  5 10 10 10  4  . 10 13  5  5  5  7  4\n"
                            "4x  5  5  5  5  5  5  7  5  5  5  5  5  5  5  7  5\n"
                            "5x  5  5  5  5  5  5  7  5  5  5  5  5  5  5  7  5\n"
                            "6x  5  5  5  5  5  5  7  5  5  5  5  5  5  5  7  5\n"
                            "7x  7  7  7  7  7  7  .  7  5  5  5  5  5  5  7  5\n"
                            "8x  4  4  4  4  4  4  7  4  4  4  4  4  4  4  7  4\n"
                            "9x  4  4  4  4  4  4  7  4  4  4  4  4  4  4  7  4\n"
                            "Ax  4  4  4  4  4  4  7  4  4  4  4  4  4  4  7  4\n"
                            "Bx  4  4  4  4  4  4  7  4  4  4  4  4  4  4  7  4\n"
                            "Cx 11 10 10 10 17 11  7  . 11 10 10  . 17 17  7  .\n"
                            "Dx 11 10 10 10 17 11  7  . 11  . 10 10 17  .  7  .\n"
                            "Ex 11 10 10 18 17 11  7  . 11  5 10  4 17  .  7  .\n"
                            "Fx 11 10 10  . 17 11  7  . 11 17 10  . 17  .  7  .\n");
}

TEST(InstructionTable, ConditionalCallsAndReturnsNotTakenAreShorter)
{
    for (int opcode = 0xC0; opcode <= 0xFF; ++opcode) {
        // Adds the opcode to a failure message, which would otherwise show only the two counts.
        SCOPED_TRACE(hex(opcode));
        const instruction_entry& entry = instruction_table[static_cast<std::size_t>(opcode)];
        // The mask C7 drops the three middle bits, which select the condition, so one comparison
        // covers all eight conditions. D8 becomes C0, a conditional return with 5 states; DC
        // becomes C4, a conditional call with 11. C3 matches neither and must have equal counts,
        // as must the conditional jumps such as C2.
        const int expected = (opcode & 0xC7) == 0xC0 ? 5 : (opcode & 0xC7) == 0xC4 ? 11 : entry.states;
        EXPECT_EQ(entry.not_taken_states, expected);
    }
}

TEST(InstructionTable, MnemonicsLaidOutByOpcode)
{
    const std::string grid = mnemonic_grid();
    EXPECT_TRUE(grid.starts_with("         x0       x1"));
    // The leading line break ties the match to the start of a row. Each name is right-aligned in
    // nine characters, so the spaces count. The text covers columns x0 to x9.
    EXPECT_NE(
        grid.find("\n0x      NOP    LXI B   STAX B    INX B    INR B    DCR B    MVI B      RLC        .    DAD B"),
        std::string::npos);
    // DI and RST 6 keep their names here although the board passes F3 and F7 over. A dot, as for
    // 08 above, marks an opcode that has no name.
    EXPECT_NE(
        grid.find("\nFx       RP  POP PSW       JP       DI       CP PUSH PSW      ORI    RST 6       RM     SPHL"),
        std::string::npos);
}

// Every opcode on which the board differs from an 8080, with how.
TEST(InstructionTable, BoardDifferencesByOpcode)
{
    std::string listed;
    for (int opcode = 0x00; opcode <= 0xFF; ++opcode) {
        const board_difference difference = instruction_table[static_cast<std::size_t>(opcode)].difference;
        // Opcodes passed over are left out here and collected in a list of their own below.
        if (difference == board_difference::none || difference == board_difference::passed_over) continue;
        // Prints the enumerator's number, so reordering board_difference changes this text even if
        // the table stays the same.
        listed += hex(opcode) + "=" + std::to_string(static_cast<int>(difference)) + " ";
    }
    // 1 SPHL, 2 XTHL, 3 XCHG, 4 RST 4, 5 DAA, 6 parity odd, 7 parity even, 8 sign from a compare.
    EXPECT_EQ(listed, "27=5 E0=6 E2=6 E3=2 E4=6 E7=4 E8=7 EA=7 EB=3 EC=7 F0=8 F2=8 F4=8 F8=8 F9=1 FA=8 FC=8 ");
    std::string passed_over;
    for (int opcode = 0x00; opcode <= 0xFF; ++opcode)
        if (instruction_table[static_cast<std::size_t>(opcode)].difference == board_difference::passed_over)
            passed_over += hex(opcode) + " ";
    // These are the dots of the state grid except for E7, which has a dot there but is listed
    // above as difference 4.
    EXPECT_EQ(passed_over, "08 10 18 20 28 30 38 76 C7 CB CF D7 D9 DD DF ED EF F3 F7 FB FD FF ");
}

// One row ties three tables together for an opcode. The mnemonic is the form without its data
// placeholder: "MVI B,d8" becomes "MVI B", and "LHLD a16" becomes "LHLD".
struct form_case {
    int opcode;
    std::string_view form;     // instruction_forms: registers filled in, data placeholders kept
    std::string_view mnemonic; // the grid's text
    // One byte for the opcode, plus one for d8 or two for d16 and a16. An opcode of no instruction
    // still has length 1.
    int length;
};

// Each kind of placeholder, the families the board executes its own way, and opcodes of no instruction.
// clang-format off
constexpr form_case form_cases[] = {
    {0x06, "MVI B,d8", "MVI B", 2},   {0x36, "MVI M,d8", "MVI M", 2}, {0x41, "MOV B,C", "MOV B,C", 1},
    {0x31, "LXI SP,d16", "LXI SP", 3}, {0x21, "LXI H,d16", "LXI H", 3}, {0x39, "DAD SP", "DAD SP", 1},
    {0x12, "STAX D", "STAX D", 1},    {0x2A, "LHLD a16", "LHLD", 3},  {0x9E, "SBB M", "SBB M", 1},
    {0xC2, "JNZ a16", "JNZ", 3},      {0xEC, "CPE a16", "CPE", 3},    {0xF8, "RM", "RM", 1},
    {0xF5, "PUSH PSW", "PUSH PSW", 1}, {0xD1, "POP D", "POP D", 1},  {0xDB, "IN d8", "IN", 2},
    {0xE7, "RST 4", "RST 4", 1},      {0xFF, "RST 7", "RST 7", 1},    {0xF9, "SPHL a16", "SPHL", 3},
    {0xAF, "XRA A", "XRA A", 1},      {0xFE, "CPI d8", "CPI", 2},     {0x76, "HLT", "HLT", 1},
    {0x08, "", "", 1},                {0xCB, "", "", 1},
};
// clang-format on

TEST(InstructionTable, SpellsEachFamilyWithItsFieldsAndLength)
{
    // 76 and FF are spelled in full although the board passes them over, while 08 and CB have
    // empty text in both tables. Being passed over and having no name are separate facts.
    for (const form_case& c : form_cases) {
        SCOPED_TRACE(hex(c.opcode));
        const auto opcode = static_cast<std::size_t>(c.opcode);
        EXPECT_EQ(instruction_forms[opcode], c.form);
        EXPECT_EQ(mnemonics[opcode], c.mnemonic);
        EXPECT_EQ(instruction_table[opcode].length, c.length);
    }
}

} // namespace
} // namespace tavelin::testing
