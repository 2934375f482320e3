// Every instruction form of the opcode table, written out as source, assembles to its opcode and data
// bytes; the opcodes the board passes over without a handler are warned about.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "assembly_fixture.h"
#include "instructions/opcode_table.h"

namespace tavelin::assembler {
namespace {

constexpr std::uint8_t byte_data = 0x12;
constexpr int word_data = 0x8234;

// The form as an 8080 source line with data filled in: "MVI B,d8" -> " MVI B,12H". F9 is the board's three-byte
// store; the 8080's SPHL at that opcode takes no operand.
std::string source_of(int opcode)
{
    if (opcode == 0xF9) return " SPHL";
    std::string text(1, ' '); // a statement line: the mnemonic after a blank
    text += instruction_forms[static_cast<std::size_t>(opcode)];
    for (const char* placeholder : {"d16", "a16"})
        if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, 3, "8234H");
    if (const auto at = text.find("d8"); at != std::string::npos) text.replace(at, 2, "12H");
    return text;
}

std::vector<std::uint8_t> bytes_expected(int opcode)
{
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(opcode)};
    const std::string text = source_of(opcode);
    if (text.find("12H") != std::string::npos) bytes.push_back(byte_data);
    if (text.find("8234H") != std::string::npos) {
        bytes.push_back(word_data & 0xFF);
        bytes.push_back(word_data >> 8);
    }
    return bytes;
}

TEST(OpcodeTable, EveryFormAssemblesToItsOpcodeAndData)
{
    int forms = 0;
    for (int opcode = 0; opcode < 256; ++opcode) {
        const instruction_entry& entry = instruction_table[static_cast<std::size_t>(opcode)];
        if (entry.form.empty()) continue;
        ++forms;
        const std::string source = source_of(opcode);
        const assembly program = assemble(source);
        EXPECT_FALSE(program.has_errors()) << source;
        EXPECT_EQ(testing::flat_bytes(program), bytes_expected(opcode)) << source;
        if (opcode != 0xF9) {
            EXPECT_EQ(static_cast<int>(bytes_expected(opcode).size()), entry.length) << source;
        }
    }
    EXPECT_EQ(forms, 244); // the 8080's instruction set; the twelve other codes name nothing
}

TEST(OpcodeTable, OpcodesWithoutAHandlerAreWarnedAbout)
{
    for (int opcode = 0; opcode < 256; ++opcode) {
        const instruction_entry& entry = instruction_table[static_cast<std::size_t>(opcode)];
        if (entry.form.empty()) continue;
        const std::string source = source_of(opcode);
        const assembly program = assemble(source);
        const bool warned = std::any_of(program.diagnostics.begin(), program.diagnostics.end(),
                                        [](const diagnostic& d) { return d.id == message_id::warn_no_handler; });
        EXPECT_EQ(warned, entry.difference == board_difference::passed_over) << source;
    }
}

} // namespace
} // namespace tavelin::assembler
