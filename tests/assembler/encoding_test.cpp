// Mnemonics and operand forms to their bytes: the 8080 data sheet's encodings.

#include <gtest/gtest.h>

#include "assembly_fixture.h"
#include "source_name.h"

namespace tavelin::assembler {
namespace {

using testing::bytes_of;
using testing::source_name;

// A source and every byte it must give, in the order of program.bytes(). Addresses are dropped by
// flat_bytes, so a row can check a position only through a value that depends on it, such as $ or
// a label: " ORG 8300H\n LXI H,$" shows its origin in the operand bytes 00 83.
struct encoding_case {
    const char* source;
    std::vector<std::uint8_t> bytes;
};

class Encoding : public ::testing::TestWithParam<encoding_case> {};

// Runs for the rows of both tables, Forms and Programs.
TEST_P(Encoding, GivesTheDataSheetBytes)
{
    // bytes_of itself fails the test when the source has an error and names the first diagnostic,
    // so a refused row shows its cause besides the differing bytes. Warnings do not fail it.
    EXPECT_EQ(bytes_of(GetParam().source), GetParam().bytes) << GetParam().source;
}

// Every operand kind in each field, both ends of each register and pair list, and the data bytes low
// byte first.
INSTANTIATE_TEST_SUITE_P(
    Forms, Encoding,
    ::testing::Values(encoding_case{"MOV B,B", {0x40}}, encoding_case{"MOV A,M", {0x7E}},
                      encoding_case{"MOV M,A", {0x77}}, encoding_case{"MOV E,H", {0x5C}},
                      encoding_case{"mov a,b", {0x78}}, encoding_case{"MVI B,0", {0x06, 0x00}},
                      encoding_case{"MVI M,0FFH", {0x36, 0xFF}}, encoding_case{"MVI A,-1", {0x3E, 0xFF}},
                      encoding_case{"MVI C,'A'", {0x0E, 0x41}}, encoding_case{"LXI B,1234H", {0x01, 0x34, 0x12}},
                      encoding_case{"LXI SP,87FFH", {0x31, 0xFF, 0x87}}, encoding_case{"LXI H,-2", {0x21, 0xFE, 0xFF}},
                      encoding_case{"STAX B", {0x02}}, encoding_case{"STAX D", {0x12}}, encoding_case{"LDAX B", {0x0A}},
                      encoding_case{"LDAX D", {0x1A}}, encoding_case{"STA 8300H", {0x32, 0x00, 0x83}},
                      encoding_case{"LDA 8301H", {0x3A, 0x01, 0x83}}, encoding_case{"SHLD 8302H", {0x22, 0x02, 0x83}},
                      encoding_case{"LHLD 8304H", {0x2A, 0x04, 0x83}}, encoding_case{"PUSH B", {0xC5}},
                      encoding_case{"PUSH PSW", {0xF5}}, encoding_case{"POP D", {0xD1}},
                      encoding_case{"POP PSW", {0xF1}}, encoding_case{"INR A", {0x3C}}, encoding_case{"DCR M", {0x35}},
                      encoding_case{"INX SP", {0x33}}, encoding_case{"DCX H", {0x2B}}, encoding_case{"DAD D", {0x19}},
                      encoding_case{"DAD SP", {0x39}}, encoding_case{"ADD M", {0x86}}, encoding_case{"ADC C", {0x89}},
                      encoding_case{"SUB A", {0x97}}, encoding_case{"SBB B", {0x98}}, encoding_case{"XRA A", {0xAF}},
                      encoding_case{"CMP E", {0xBB}}, encoding_case{"ANA B", {0xA0}}, encoding_case{"ORA M", {0xB6}},
                      encoding_case{"ADI 1", {0xC6, 0x01}}, encoding_case{"ACI 2", {0xCE, 0x02}},
                      encoding_case{"SUI 3", {0xD6, 0x03}}, encoding_case{"SBI 4", {0xDE, 0x04}},
                      encoding_case{"ANI 0FH", {0xE6, 0x0F}}, encoding_case{"XRI 80H", {0xEE, 0x80}},
                      encoding_case{"ORI 1", {0xF6, 0x01}}, encoding_case{"CPI 0", {0xFE, 0x00}},
                      encoding_case{"RLC", {0x07}}, encoding_case{"RRC", {0x0F}}, encoding_case{"RAL", {0x17}},
                      encoding_case{"RAR", {0x1F}}, encoding_case{"CMA", {0x2F}}, encoding_case{"STC", {0x37}},
                      encoding_case{"CMC", {0x3F}}, encoding_case{"NOP", {0x00}},
                      encoding_case{"JMP 8200H", {0xC3, 0x00, 0x82}}, encoding_case{"JNZ 8203H", {0xC2, 0x03, 0x82}},
                      encoding_case{"JZ 8200H", {0xCA, 0x00, 0x82}}, encoding_case{"JNC 8200H", {0xD2, 0x00, 0x82}},
                      encoding_case{"JC 8200H", {0xDA, 0x00, 0x82}}, encoding_case{"CALL 8210H", {0xCD, 0x10, 0x82}},
                      encoding_case{"CNZ 8200H", {0xC4, 0x00, 0x82}}, encoding_case{"CZ 8200H", {0xCC, 0x00, 0x82}},
                      encoding_case{"CNC 8200H", {0xD4, 0x00, 0x82}}, encoding_case{"CC 8200H", {0xDC, 0x00, 0x82}},
                      encoding_case{"RET", {0xC9}}, encoding_case{"RNZ", {0xC0}}, encoding_case{"RZ", {0xC8}},
                      encoding_case{"RNC", {0xD0}}, encoding_case{"RC", {0xD8}}, encoding_case{"PCHL", {0xE9}},
                      encoding_case{"RST 4", {0xE7}}, encoding_case{"RST 2*2", {0xE7}},
                      encoding_case{"IN 0", {0xDB, 0x00}}, encoding_case{"OUT 2", {0xD3, 0x02}}),
    source_name());

// Whole programs: statements follow each other from 8200H, labels and $ are their addresses, data
// directives write what they say.
INSTANTIATE_TEST_SUITE_P(
    Programs, Encoding,
    ::testing::Values(
        encoding_case{"START: MVI A,5\n JMP START", {0x3E, 0x05, 0xC3, 0x00, 0x82}},
        encoding_case{" JMP NEXT\nNEXT: RST 4", {0xC3, 0x03, 0x82, 0xE7}}, encoding_case{" JMP $", {0xC3, 0x00, 0x82}},
        encoding_case{" NOP\n JMP $+3", {0x00, 0xC3, 0x04, 0x82}},
        encoding_case{" ORG 8300H\n LXI H,$", {0x21, 0x00, 0x83}}, encoding_case{"N EQU 7\n MVI B,N", {0x06, 0x07}},
        encoding_case{" MVI B,N\nN EQU M2+1\nM2 EQU 2", {0x06, 0x03}},
        encoding_case{"N: EQU 8\n MVI B,N", {0x06, 0x08}},
        encoding_case{" LXI H,TEXT\nTEXT: DB 'Hi',0", {0x21, 0x03, 0x82, 'H', 'i', 0x00}},
        encoding_case{" DB 'It''s'", {'I', 't', '\'', 's'}}, encoding_case{" DB \"A;B\" ; a comment", {'A', ';', 'B'}},
        encoding_case{" DB 1,2, 3", {1, 2, 3}}, encoding_case{" DW 1234H,$", {0x34, 0x12, 0x00, 0x82}},
        encoding_case{" DW 'AB'", {0x42, 0x41}}, encoding_case{" DS 2\nX: DW X", {0x02, 0x82}},
        encoding_case{" NOP\n END\n this is not assembled", {0x00}},
        encoding_case{"\xEF\xBB\xBF NOP\r\n NOP\r\n\x1A\x1A", {0x00, 0x00}},
        encoding_case{"\t\tMVI\tA,\t1\t;tabs", {0x3E, 0x01}},
        // Lines ended by CR alone, as old Macintosh editors save them, and the three ends mixed.
        encoding_case{" MVI A,1\r RST 4\r", {0x3E, 0x01, 0xE7}},
        encoding_case{" NOP\r\r\n NOP\n\r NOP", {0x00, 0x00, 0x00}},
        // Hexadecimal written the C way; a B or D after 0x is a digit, not a suffix.
        encoding_case{" LXI H,0x8200", {0x21, 0x00, 0x82}}, encoding_case{" MVI A,0X1f", {0x3E, 0x1F}},
        encoding_case{" MVI A,0x1B", {0x3E, 0x1B}}, encoding_case{" DW 0xABCD", {0xCD, 0xAB}}),
    source_name());

// With no ORG before it the first NOP goes to 8200H. The bytes come out in the order of the source
// and are not sorted by address: 8200H, 8400H, then 8000H.
TEST(Origin, IsTheBoardsProgramStartUntilAnOrgMovesIt)
{
    const assembly program = assemble(" NOP\n ORG 8400H\n NOP\n ORG 8000H\n NOP");
    const auto bytes = program.bytes();
    // The checks below index three elements, so any other size has to stop the test here.
    ASSERT_EQ(bytes.size(), 3u);
    EXPECT_EQ(bytes[0].first, 0x8200);
    EXPECT_EQ(bytes[1].first, 0x8400);
    EXPECT_EQ(bytes[2].first, 0x8000);
    // Without a start address from END this is the address of the first byte written, not the
    // lowest one, which would be 8000H.
    EXPECT_EQ(program.first_address(), 0x8200);
}

// DATA takes the one byte at 8000H, so GO is 8001H. The start address comes from the operand of
// END and is independent of where the first byte lies.
TEST(Origin, EndGivesTheStartAddress)
{
    const assembly program = assemble(" ORG 8000H\nDATA: DB 1\nGO: RST 4\n END GO");
    // Ends the test when END set no start address; reading an empty optional in the next line
    // would be undefined behaviour.
    ASSERT_TRUE(program.start_address.has_value());
    EXPECT_EQ(*program.start_address, 0x8001);
    // A start address takes precedence here over the first byte written, which is at 8000H.
    EXPECT_EQ(program.first_address(), 0x8001);
}

TEST(Symbols, AreListedByNameWithValueAndLine)
{
    const assembly program = assemble("b1: NOP\nA1 EQU 3\nloop: JMP loop");
    ASSERT_EQ(program.symbols.size(), 3u);
    EXPECT_EQ(program.symbols[0].name, "A1");
    EXPECT_EQ(program.symbols[0].value, 3);
    // Labels and EQU names share one list, and this flag tells them apart: 3 is a plain number
    // here, while the 8200H of B1 is an address.
    EXPECT_FALSE(program.symbols[0].is_label);
    EXPECT_EQ(program.symbols[1].name, "B1");
    EXPECT_EQ(program.symbols[1].value, 0x8200);
    EXPECT_EQ(program.symbols[2].name, "LOOP");
    EXPECT_EQ(program.symbols[2].line, 3);
}

} // namespace
} // namespace tavelin::assembler
