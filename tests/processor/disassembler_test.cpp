/*
 * Checks the disassembler from two directions: in bulk against the tables the board itself uses,
 * and case by case against texts written out by hand. The sweep over all 256 opcodes splits them
 * with one list of passed-over codes, so an opcode is tested either as an instruction with its
 * data or as a data byte. The hand-written cases then pin down the hex notation and the notes,
 * which the tables cannot confirm. The last test reads from a machine's memory instead of from
 * given bytes, covering cells that hold no byte and the end of memory, and requires the machine to
 * be unchanged afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "machine/hex_text.h"
#include "processor/disassembler.h"
#include "processor/opcode_table.h"
#include "support/machine_fixture.h"

namespace tavelin::testing {
namespace {

// The opcodes the board passes over: no handler, one byte, no time.
constexpr int passed_over[] = {0x08, 0x10, 0x18, 0x20, 0x28, 0x30, 0x38, 0x76, 0xF3, 0xFB, 0xC7,
                               0xCF, 0xD7, 0xDF, 0xEF, 0xF7, 0xFF, 0xCB, 0xD9, 0xDD, 0xED, 0xFD};

// E7 is absent from the list although the other RST codes are in it, so RST 4 is checked as an
// executed instruction.
bool is_passed_over(int opcode)
{
    return std::find(std::begin(passed_over), std::end(passed_over), opcode) != std::end(passed_over);
}

// The text with its data operand taken off: "MVI B,34H" -> "MVI B", "JMP 1234H" -> "JMP".
std::string without_data(std::string_view text, int length)
{
    // The length decides what to expect: 1 means no data, 2 the byte 34, and anything else the
    // word 1234.
    if (length == 1) return std::string(text);
    const std::string_view data = length == 2 ? "34H" : "1234H";
    // Returning a message instead of a shortened text makes the caller's comparison fail and print
    // the offending text.
    if (!text.ends_with(data)) return "(no data operand in " + std::string(text) + ")";
    // For "MVI B,34H" this removes 3 + 1 characters and leaves "MVI B"; for "JMP 1234H" it removes
    // 5 + 1 and leaves "JMP".
    text.remove_suffix(data.size() + 1); // and the comma or space before it
    return std::string(text);
}

TEST(Disassembler, EveryExecutedOpcodeReadsAsThePanelsGridWithItsData)
{
    int executed = 0;
    for (int opcode = 0x00; opcode <= 0xFF; ++opcode) {
        if (is_passed_over(opcode)) continue;
        SCOPED_TRACE(byte_text(opcode));
        // The low byte comes first, so 0x34, 0x12 must read as 1234H. The two bytes differ so that
        // swapped operands would show.
        const disassembly d = disassemble(static_cast<std::uint8_t>(opcode), 0x34, 0x12);
        EXPECT_EQ(without_data(d.text, d.length), mnemonics[static_cast<std::size_t>(opcode)]);
        EXPECT_EQ(d.length, opcode_table[static_cast<std::size_t>(opcode)].length);
        // -1 marks an instruction without data; 0 could not, being a valid operand.
        EXPECT_EQ(d.operand, d.length == 1 ? -1 : d.length == 2 ? 0x34 : 0x1234);
        ++executed;
    }
    // 256 - 22 = 234 opcodes. A duplicate in the list would raise its size without skipping
    // another opcode, and this count would then fail.
    EXPECT_EQ(executed, 256 - static_cast<int>(std::size(passed_over)));
}

TEST(Disassembler, OpcodesWithoutAHandlerAreDataBytesPassedOver)
{
    for (int opcode : passed_over) {
        SCOPED_TRACE(byte_text(opcode));
        const disassembly d = disassemble(static_cast<std::uint8_t>(opcode), 0x34, 0x12);
        // The expected text takes its notation from intel_hex; the literal "DB 0FFH" below checks
        // independently that a value starting with a letter gets a leading zero.
        EXPECT_EQ(d.text, "DB " + intel_hex(opcode, 2));
        EXPECT_EQ(d.length, 1);
        EXPECT_EQ(d.note, board_difference::passed_over);
        EXPECT_EQ(d.intel_name, mnemonics[static_cast<std::size_t>(opcode)]); // "HLT", "RST 0", "" ...
    }
    EXPECT_EQ(note_text(disassemble(0x76, 0, 0)), "HLT has no handler here: passed over in no time");
    EXPECT_EQ(note_text(disassemble(0x08, 0, 0)), "no instruction: passed over in no time");
    EXPECT_EQ(disassemble(0xFF, 0, 0).text, "DB 0FFH");
}

// One row feeds up to three bytes to the disassembler; an empty note means that note_text must
// return nothing.
struct text_case {
    std::uint8_t opcode, byte2, byte3;
    std::string_view text;
    std::string_view note; // in English
};

// Intel syntax as written by hand, and what the board does differently.
constexpr text_case text_cases[] = {
    {0x06, 0x07, 0x00, "MVI B,07H", ""},
    {0x3E, 0xFF, 0x00, "MVI A,0FFH", ""},
    {0x31, 0xFF, 0x87, "LXI SP,87FFH", ""},
    {0x21, 0x00, 0xC0, "LXI H,0C000H", ""},
    {0x32, 0xF8, 0x83, "STA 83F8H", ""},
    {0x77, 0x00, 0x00, "MOV M,A", ""},
    {0x0A, 0x00, 0x00, "LDAX B", ""},
    {0xC3, 0x00, 0x82, "JMP 8200H", ""},
    {0xCD, 0x10, 0x82, "CALL 8210H", ""},
    {0xD3, 0x02, 0x00, "OUT 02H", ""},
    {0xF5, 0x00, 0x00, "PUSH PSW", ""},
    {0xF9, 0xF0, 0x83, "SPHL 83F0H", "stores L at 83F0H, H at 83F1H"},
    {0xF9, 0xFF, 0xFF, "SPHL 0FFFFH", "stores L at 0FFFFH, H at 0000H"},
    {0xE3, 0x00, 0x00, "XTHL", "swaps H,L with SP itself, no memory"},
    {0xEB, 0x00, 0x00, "XCHG", "copies H,L into D,E; H,L kept"},
    {0xE7, 0x00, 0x00, "RST 4", "return to the monitor: the run ends here"},
    {0x27, 0x00, 0x00, "DAA", "A := decimal digits of A, CY = hundreds"},
    {0xE2, 0x00, 0x82, "JPO 8200H", "taken when A is odd"},
    {0xEC, 0x00, 0x82, "CPE 8200H", "taken when A is even"},
    {0xE0, 0x00, 0x00, "RPO", "taken when A is odd"},
    {0xE8, 0x00, 0x00, "RPE", "taken when A is even"},
    {0xF2, 0x00, 0x82, "JP 8200H", "S is set only by a compare or POP PSW"},
    {0xFC, 0x00, 0x82, "CM 8200H", "S is set only by a compare or POP PSW"},
    {0xF8, 0x00, 0x00, "RM", "S is set only by a compare or POP PSW"},
    {0xC2, 0x00, 0x82, "JNZ 8200H", ""},
};

TEST(Disassembler, WritesIntelSyntaxAndSaysWhatTheBoardDoesDifferently)
{
    for (const text_case& c : text_cases) {
        const disassembly d = disassemble(c.opcode, c.byte2, c.byte3);
        EXPECT_EQ(d.text, c.text);
        // The text is added to the message because several rows share the same note, which alone
        // would not identify the failing row.
        EXPECT_EQ(note_text(d), c.note) << c.text;
    }
}

TEST(Disassembler, ReadsTheBoardsMemoryAsTheRunLoopFetchesIt)
{
    machine_fixture f;
    // The cells run from 8200 to 8207: two whole instructions, then "5d" at 8205, and at 8206 an
    // MVI A whose operand cell holds "xy".
    f.load(0x8200, {"06", "07", "C3", "00", "82", "5d", "3E", "xy"});
    // C3 lands in 87FF, the last cell, so both operand bytes of this JMP lie beyond memory.
    f.load(0x87FE, {"00", "C3"});
    // Copied after the loads, so the comparison at the end sees just what disassembling did.
    const machine_state before = f.m;

    const disassembly mvi = disassemble_at(f.m, 0x8202 - 2);
    EXPECT_EQ(code_line(f.m, 0x8200, mvi), "8200  06 07     MVI B,07H");
    EXPECT_EQ(code_line(f.m, 0x8202, disassemble_at(f.m, 0x8202)), "8202  C3 00 82  JMP 8200H");

    const disassembly segment = disassemble_at(f.m, 0x8205); // a segment code, no byte
    EXPECT_EQ(segment.text, "DB ??");
    EXPECT_EQ(segment.length, 1);
    EXPECT_EQ(note_text(segment), "not a byte: passed over");
    EXPECT_EQ(code_line(f.m, 0x8205, segment), "8205  5d        DB ??");

    const disassembly bad_operand = disassemble_at(f.m, 0x8206);
    EXPECT_EQ(bad_operand.text, "MVI A,??");
    EXPECT_EQ(bad_operand.operand, -1);

    // Past 87FF the bus floats: FF, as the run loop reads it.
    const disassembly last = disassemble_at(f.m, 0x87FF);
    EXPECT_EQ(last.text, "JMP 0FFFFH");
    EXPECT_EQ(code_line(f.m, 0x87FF, last), "87FF  C3 FF FF  JMP 0FFFFH");

    EXPECT_EQ(f.m, before); // nothing read through cell: no current address, no echo
}

} // namespace
} // namespace tavelin::testing
