/*
 * Checks the inspector's views and edits on the fixture's machine_state, m. The cases put bytes,
 * registers or modes into m, then either compare the text and address lists that the views return,
 * or make an edit and look at what changed. Memory is held as two-character hex text, indexed by
 * address minus memory_first. Several cases copy the whole state and compare it afterwards, so an
 * unexpected side effect in a compared field fails them too.
 */
#include <gtest/gtest.h>

#include <string>

#include "machine/hex_text.h"
#include "machine/memory.h"
#include "machine/registers.h"
#include "inspector/view/machine_edits.h"
#include "inspector/view/machine_view.h"
#include "inspector/view/named_code.h"
#include "support/machine_fixture.h"

namespace tavelin::testing {
namespace {

using namespace tavelin::inspector;

struct view_fixture : machine_fixture, ::testing::Test {
    std::string buffer() const
    {
        // Joins the display cells in address order, two characters each, so a single string
        // comparison covers the whole display.
        std::string all;
        for (int i = 0; i < display_buffer_size; ++i)
            all += m.memory[static_cast<std::size_t>(display_buffer_first - memory_first + i)];
        return all;
    }
};

TEST_F(view_fixture, TheStateLineShowsUnusedRegistersAsDashesAndReadsNothingThroughTheBoard)
{
    set('A', "05");
    set('B', "07");
    m.registers[static_cast<std::size_t>(register_slot('C'))] = {};
    m.current_address = "8204";
    m.flag_z = true;
    m.flag_p = true;
    // Copied after the setup, so the last comparison covers the two view calls and nothing before
    // them.
    const machine_state before = m;
    EXPECT_EQ(state_line(m), "PC=8204 SP=87FF A=05 B=07 C=-- D=-- E=-- H=-- L=-- F=-- CY=0 Z=1 S=0 P=1");
    EXPECT_EQ(register_shown(m, 'F'), "--");
    EXPECT_EQ(m, before); // no register filled with "00", none made current
}

TEST_F(view_fixture, TheStackIsReadAsThisBoardPushesHighByteFirst)
{
    // CALL at 8200 with SP 87FF: 87FF = 03 (low), 87FE = 82 (high), SP = 87FD.
    load(0x87FC, {"12", "34", "82", "03"});
    // load writes the bytes without moving the stack pointer, so it is set here. It stands one
    // below the last byte pushed, and the words therefore start at SP+1: 87FC, 87FE and 8800.
    m.stack_pointer = "87FB";
    const std::vector<stack_word> words = stack_words(m, 3);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].address, 0x87FC);
    EXPECT_EQ(words[0].value, "1234");
    EXPECT_EQ(words[1].address, 0x87FE);
    EXPECT_EQ(words[1].value, "8203"); // the return address
    EXPECT_EQ(words[2].value, "????"); // 8800 and 8801 are no memory
}

TEST_F(view_fixture, CodeAroundAnAddressStartsFromWhereTheDecodingLandsOnIt)
{
    // 8200 MVI A,05 / 8202 MVI B,07 / 8204 E7 / NOPs
    load(0x8200, {"3E", "05", "06", "07", "E7"});
    // Asks for two instructions before 8204 in a list of four. Stepping back byte by byte would
    // give 8203, which is the operand 07 of MVI B and not the start of a line.
    const std::vector<std::int32_t> around = code_addresses(m, 0x8204, 2, 4);
    EXPECT_EQ(around, (std::vector<std::int32_t>{0x8200, 0x8202, 0x8204, 0x8205}));
    // Memory starts at 8000, so none of the four earlier instructions exist and the list begins at
    // the address itself.
    EXPECT_EQ(code_addresses(m, 0x8000, 4, 2), (std::vector<std::int32_t>{0x8000, 0x8001}));
    // Five are asked for, but memory ends at 87FF, so the list stops after two.
    EXPECT_EQ(code_from(m, 0x87FE, 5), (std::vector<std::int32_t>{0x87FE, 0x87FF}));
}

TEST(ParseHex, TakesOneToMaxDigitsOfEitherCase)
{
    EXPECT_EQ(parse_hex("3e", 2), 0x3E);
    EXPECT_EQ(parse_hex(" 7 ", 2), 7);
    EXPECT_EQ(parse_hex("87FF", 4), 0x87FF);
    // The limit here is two digits, so "123" fails on length. Blanks around a digit were accepted
    // above, but one between digits is not.
    for (const char* bad : {"", "123", "G", "3 E", "-1", "0x3"}) EXPECT_FALSE(parse_hex(bad, 2)) << bad;
}

TEST_F(view_fixture, AMemoryEditEchoesAsTypingDoesAndLeavesNextWhereItWas)
{
    mode(m, "addr");
    // Makes 8200 the current cell first, so that the edit of 8210 has an address and a display it
    // could wrongly move.
    cell(m, "8200", "");
    ASSERT_TRUE(edit_cell(m, 0x8210, "5"));
    // A single digit is padded to two. Index 0x210 is 8210 less the memory start 8000.
    EXPECT_EQ(m.memory[0x210], "05");
    EXPECT_EQ(m.current_address, "8200");
    EXPECT_EQ(buffer(), "7F5B3F3F00003F3F"); // the echo of 8200 and its cell "00" again

    EXPECT_FALSE(edit_cell(m, 0x8210, "XY"));
    EXPECT_FALSE(edit_cell(m, 0x8210, "123"));
    // 8800 is one past the last cell, 87FF.
    EXPECT_FALSE(edit_cell(m, 0x8800, "00"));
    EXPECT_EQ(m.memory[0x210], "05");
}

TEST_F(view_fixture, ARegisterEditGoesThroughRegisterAndBecomesCurrent)
{
    mode(m, "reg");
    ASSERT_TRUE(edit_register(m, 'B', "c3"));
    EXPECT_EQ(get('B'), "C3");
    EXPECT_EQ(m.current_register, register_name::B);
    // Offset 8 skips the first four cells of the display and leaves the last four.
    EXPECT_EQ(buffer().substr(8), "5D4039"
                                  "4F"); // B-C3 echoed in "reg" mode
    EXPECT_FALSE(edit_register(m, 'B', "1FF"));
    EXPECT_EQ(get('B'), "C3");
}

TEST_F(view_fixture, StackPointerAndFlagsAreSetInTheStateAndNothingElseChanges)
{
    // The expected state is built by plain assignment on a copy, so comparing whole states shows
    // that each edit touched its own field alone.
    machine_state expected = m;
    ASSERT_TRUE(edit_stack_pointer(m, "8300"));
    ASSERT_TRUE(edit_flag(m, flag::cy, "1"));
    ASSERT_TRUE(edit_flag(m, flag::s, "1"));
    expected.stack_pointer = "8300";
    expected.flag_cy = true;
    expected.flag_s = true;
    EXPECT_EQ(m, expected);
    EXPECT_FALSE(edit_stack_pointer(m, "18300"));
    EXPECT_FALSE(edit_flag(m, flag::z, "2"));
    // Compared again because a refused edit must leave no partial change behind.
    EXPECT_EQ(m, expected);
}

TEST_F(view_fixture, NothingIsEditedWithThePowerOffOrDuringARun)
{
    const machine_state before = m;
    m.power_on = false;
    EXPECT_FALSE(edit_cell(m, 0x8200, "01"));
    EXPECT_FALSE(edit_register(m, 'A', "01"));
    m.power_on = true;
    mode(m, "run");
    EXPECT_FALSE(edit_stack_pointer(m, "8000"));
    EXPECT_FALSE(edit_flag(m, flag::cy, "1"));
    // Power and mode were changed by the test itself, so both are put back before the state is
    // compared with the copy.
    mode(m, before.current_mode);
    EXPECT_EQ(m, before);
}

// The code view with the names of the loaded program: labels in a column of their own, word operands
// that are labels or EQUs by name with the word beside them, everything else as the plain line.
TEST_F(view_fixture, TheLoadedProgramsNamesShowOnTheirLinesAndInOperands)
{
    const assembler::assembly program = assembler::assemble("PORT EQU 83F8H\n"
                                                            "START: MVI A,05H\n"
                                                            "LOOP:  LXI H,PORT\n"
                                                            "       JMP LOOP\n"
                                                            "       LXI B,1234H\n"
                                                            "       DB 0E7H");
    const assembler::line_map names(program);
    // The view decodes what is in memory and takes only the names from the assembly, so the
    // program's bytes have to be copied in first.
    for (const auto& [address, byte] : program.bytes())
        m.memory[static_cast<std::size_t>(address - memory_first)] = cell_text::fitted(hex_width(byte, 2));
    struct row {
        std::int32_t address;
        std::string line;
    };
    // Words are stored low byte first: F8 83 reads as 83F8, which is PORT. 1234 has no name and
    // stays a number. The DB byte E7 shows as RST 4, since the line comes from decoding memory and
    // not from the source. Lines without a label keep the column blank.
    for (const row& r :
         {row{0x8200, "8200  3E 05     START:  MVI A,05H"}, row{0x8202, "8202  21 F8 83  LOOP:   LXI H,PORT (83F8)"},
          row{0x8205, "8205  C3 02 82          JMP LOOP (8202)"}, row{0x8208, "8208  01 34 12          LXI B,1234H"},
          row{0x820B, "820B  E7                RST 4"}})
        EXPECT_EQ(named_code_line(m, r.address, disassemble_at(m, r.address), names), r.line);

    // A program without labels adds no column; an EQU still names a word.
    const assembler::line_map no_labels(assembler::assemble("PORT EQU 8202H\n JMP PORT"));
    // Memory still holds the first program's JMP at 8205. Only the names are new, so its operand
    // 8202 now shows as PORT where it was LOOP.
    EXPECT_EQ(named_code_line(m, 0x8205, disassemble_at(m, 0x8205), no_labels), "8205  C3 02 82  JMP PORT (8202)");
}

} // namespace
} // namespace tavelin::testing
