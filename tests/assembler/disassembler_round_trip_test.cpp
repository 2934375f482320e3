// Assembling the disassembler's text gives the same bytes back, for every opcode whose meaning on the
// board is the 8080's (those with a board note say something else than their 8080 text).

#include <string>

#include <gtest/gtest.h>

#include "assembly_fixture.h"
#include "processor/disassembler.h"

namespace tavelin::assembler {
namespace {

TEST(DisassemblerRoundTrip, TextAssemblesToTheSameBytes)
{
    constexpr std::uint8_t byte2 = 0x34;
    constexpr std::uint8_t byte3 = 0x82; // a word operand of 8234H lies in memory
    int checked = 0;
    for (int opcode = 0; opcode < 256; ++opcode) {
        const disassembly d = disassemble(static_cast<std::uint8_t>(opcode), byte2, byte3);
        if (d.note != board_difference::none) continue;
        std::string source(1, ' ');
        source += d.text;
        const std::vector<std::uint8_t> all{static_cast<std::uint8_t>(opcode), byte2, byte3};
        const std::vector<std::uint8_t> expected(all.begin(), all.begin() + d.length);
        EXPECT_EQ(testing::bytes_of(source), expected) << source;
        ++checked;
    }
    EXPECT_GT(checked, 200);
}

} // namespace
} // namespace tavelin::assembler
