// The line map: which source line each address came from, each line's first address, and the names
// the code view gives to addresses and words.

#include <gtest/gtest.h>

#include "assembler/line_map.h"

namespace tavelin::assembler {
namespace {

// 1 ORG / 2 label alone / 3 two bytes / 4 comment / 5 three bytes / 6 DS / 7 DB of three / 8 EQU / 9 END
constexpr const char* program_text = "        ORG 8200H\n"
                                     "START:\n"
                                     "        MVI A,05H\n"
                                     "; a comment\n"
                                     "LOOP:   JMP LOOP\n"
                                     "        DS 2\n"
                                     "TEXT:   DB 1,2,3\n"
                                     "PORT    EQU 83F8H\n"
                                     "        END";

TEST(LineMap, EveryLineWithBytesHasItsFirstAddressAndLength)
{
    const line_map map(assemble(program_text));
    struct row {
        int line;
        std::int32_t first;
        int length;
    };
    for (const row& r :
         {row{1, -1, 0}, row{2, -1, 0}, row{3, 0x8200, 2}, row{4, -1, 0}, row{5, 0x8202, 3}, row{6, -1, 0},
          row{7, 0x8207, 3}, row{8, -1, 0}, row{9, -1, 0}, row{0, -1, 0}, row{10, -1, 0}}) {
        EXPECT_EQ(map.first_address(r.line), r.first) << "line " << r.line;
        EXPECT_EQ(map.length(r.line), r.length) << "line " << r.line;
    }
}

TEST(LineMap, AnAddressBelongsToTheLineWhoseBytesHoldIt)
{
    const line_map map(assemble(program_text));
    struct row {
        std::int32_t address;
        int line;
    };
    for (const row& r : {row{0x8200, 3}, row{0x8201, 3}, row{0x8202, 5}, row{0x8204, 5}, row{0x8205, 0}, row{0x8206, 0},
                         row{0x8207, 7}, row{0x8209, 7}, row{0x820A, 0}, row{0x7FFF, 0}, row{0x8800, 0}, row{-1, 0}})
        EXPECT_EQ(map.line_at(r.address), r.line) << std::hex << r.address;
}

TEST(LineMap, ALaterLineOverTheSameCellsOwnsThem)
{
    const line_map map(assemble(" ORG 8200H\n NOP\n NOP\n ORG 8201H\n MVI A,1"));
    EXPECT_EQ(map.line_at(0x8200), 2);
    EXPECT_EQ(map.line_at(0x8201), 5);
    EXPECT_EQ(map.line_at(0x8202), 5);
}

TEST(LineMap, LabelsNameAddressesAndEquNamesOtherWords)
{
    const line_map map(assemble(program_text));
    EXPECT_EQ(map.label_at(0x8200), "START");
    EXPECT_EQ(map.label_at(0x8202), "LOOP");
    EXPECT_EQ(map.label_at(0x8201), "");
    EXPECT_EQ(map.label_at(0x83F8), ""); // an EQU is no label
    EXPECT_EQ(map.name_of(0x8207), "TEXT");
    EXPECT_EQ(map.name_of(0x83F8), "PORT");
    EXPECT_EQ(map.name_of(0x1234), "");
    EXPECT_EQ(map.longest_label(), 5u);
}

TEST(LineMap, TheFirstLabelInTheSourceNamesASharedAddress)
{
    // ZETA comes first in the source, ALPHA first by name.
    const line_map map(assemble("ZETA:\nALPHA: NOP\nSAME EQU ZETA"));
    EXPECT_EQ(map.label_at(0x8200), "ZETA");
    EXPECT_EQ(map.name_of(0x8200), "ZETA");
}

TEST(LineMap, AnEmptyMapKnowsNothing)
{
    const line_map map;
    EXPECT_EQ(map.line_at(0x8200), 0);
    EXPECT_EQ(map.first_address(1), -1);
    EXPECT_EQ(map.name_of(0x8200), "");
    EXPECT_EQ(map.longest_label(), 0u);
}

} // namespace
} // namespace tavelin::assembler
