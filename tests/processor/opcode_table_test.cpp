#include <gtest/gtest.h>

#include <string_view>

#include "machine/hex_text.h"
#include "processor/opcode_table.h"
#include "support/machine_fixture.h"

namespace tavelin::testing {
namespace {

struct form_case {
    int opcode;
    std::string_view form;     // instruction_forms: registers filled in, data placeholders kept
    std::string_view mnemonic; // the grid's text
    int length;
};

// Each kind of placeholder, the families the board executes its own way, and opcodes of no instruction.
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

TEST(OpcodeTable, SpellsEachFamilyWithItsFieldsAndLength)
{
    for (const form_case& c : form_cases) {
        SCOPED_TRACE(dec_hex(c.opcode));
        const auto opcode = static_cast<std::size_t>(c.opcode);
        EXPECT_EQ(instruction_forms[opcode], c.form);
        EXPECT_EQ(mnemonics[opcode], c.mnemonic);
        EXPECT_EQ(opcode_table[opcode].length, c.length);
    }
}

// Patterns of the instructions that move pc elsewhere; every other executed instruction must leave pc
// on its own last byte, so the length a disassembler reads is the length the board executes.
bool transfers_control(std::string_view pattern)
{
    for (std::string_view prefix : {"J", "Ccc", "CALL", "Rcc", "RET", "RST", "PCHL"})
        if (pattern.starts_with(prefix)) return true;
    return false;
}

TEST(OpcodeTable, LengthIsWhatTheBoardStepsOver)
{
    constexpr int start = 0x8200;
    for (int opcode = 0x00; opcode <= 0xFF; ++opcode) {
        const opcode_entry& entry = opcode_table[static_cast<std::size_t>(opcode)];
        if (entry.run == nullptr || transfers_control(entry.pattern)) continue;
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

} // namespace
} // namespace tavelin::testing
