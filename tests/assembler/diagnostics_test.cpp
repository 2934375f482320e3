// Each error and warning with its line and column; warnings for exactly the uses that go wrong on this
// board, and none for ordinary programs.

#include <gtest/gtest.h>

#include "assembler/expression.h"
#include "assembly_fixture.h"
#include "source_name.h"

namespace tavelin::assembler {
namespace {

using testing::bytes_of;
using testing::of_level;
using testing::source_name;

// One row of the error tables below: a source and the first error it must give, with line and
// column counted from 1. In " MVI A,12G" the space is column 1 and the M column 2, so the bad
// number starts at column 8.
struct diagnostic_case {
    const char* source;
    int line;
    int column;
    message_id id;
    // An empty list skips the comparison, so a row with {} says nothing about the arguments. To
    // demand one empty argument a row writes {""}, as the undefined_symbol rows do where no
    // similar name exists.
    std::vector<std::string> arguments; // checked when not empty
};

// GoogleTest prints a parameter through this operator and would otherwise dump its raw bytes. It
// is found by argument lookup, so it has to stay in the namespace of the struct.
std::ostream& operator<<(std::ostream& out, const diagnostic_case& c) { return out << c.source; }

// The leading :: is needed: inside tavelin::assembler a plain testing names the helpers' namespace
// tavelin::assembler::testing, not GoogleTest's.
class Error : public ::testing::TestWithParam<diagnostic_case> {};

// Runs once for each row of the three tables Text, Statements and Values. Only the first error is
// compared; later errors and all warnings are ignored, so a row may use a source whose fault has
// further effects.
TEST_P(Error, IsTheFirstErrorAtItsLineAndColumn)
{
    const diagnostic_case& c = GetParam();
    const auto errors = of_level(assemble(c.source), severity::error);
    // Stops this row here when no error came, since the lines below index errors[0].
    ASSERT_FALSE(errors.empty()) << c.source;
    EXPECT_EQ(errors[0].id, c.id) << c.source;
    EXPECT_EQ(errors[0].line, c.line) << c.source;
    EXPECT_EQ(errors[0].column, c.column) << c.source;
    if (!c.arguments.empty()) {
        EXPECT_EQ(errors[0].arguments, c.arguments) << c.source;
    }
}

using enum message_id;

INSTANTIATE_TEST_SUITE_P(Text, Error,
                         ::testing::Values(diagnostic_case{" NOP\n NOP \x01", 2, 6, binary_byte, {"01"}},
                                           diagnostic_case{" MVI A,5 # x", 1, 10, unexpected_character, {"#"}},
                                           diagnostic_case{"; ж\n MVI A,ж", 2, 8, unexpected_character, {"ж"}},
                                           diagnostic_case{" MVI A,12G", 1, 8, bad_number, {"12G"}},
                                           diagnostic_case{" MVI A,102B", 1, 8, bad_number, {"102B"}},
                                           diagnostic_case{" LXI H,0x", 1, 8, bad_number, {"0x"}},
                                           diagnostic_case{" MVI A,0x1G", 1, 8, bad_number, {"0x1G"}},
                                           diagnostic_case{" LXI H,0x10000", 1, 8, number_too_large, {"0x10000"}},
                                           diagnostic_case{" NOP\r\r MOVE A,B", 3, 2, unknown_mnemonic, {"MOVE"}},
                                           diagnostic_case{" LXI H,10000H", 1, 8, number_too_large, {"10000H"}},
                                           diagnostic_case{" DB 'abc", 1, 5, unclosed_string, {}},
                                           diagnostic_case{" MVI A,(3+4", 1, 8, unclosed_parenthesis, {}},
                                           diagnostic_case{" MVI A,3+4)", 1, 11, unmatched_parenthesis, {}},
                                           diagnostic_case{" DW 1 2", 1, 7, unexpected_token, {"2"}}),
                         source_name());

// For a wrong number of operands the arguments are the mnemonic, the number wanted and the number
// found: " MVI A" gives MVI, 2, 1. Something absent at the end of a line is placed one column past
// it, so the six characters of " MVI A" give column 7, while an empty operand is placed at a
// comma: " DB 1,,2" gives 6. In 'AB'+'CDE' the error is at column 13, the second string, because
// two characters still make a word and three do not.
INSTANTIATE_TEST_SUITE_P(
    Statements, Error,
    ::testing::Values(
        diagnostic_case{" MOVE A,B", 1, 2, unknown_mnemonic, {"MOVE"}},
        diagnostic_case{
            "  LD A,5", 1, 3, z80_mnemonic, {"LD", "MOV, MVI, LXI, LDA, STA, LDAX, STAX, LHLD, SHLD, SPHL"}},
        diagnostic_case{" DJNZ LOOP", 1, 2, z80_mnemonic, {"DJNZ", "DCR B, JNZ"}},
        diagnostic_case{" LDIR", 1, 2, z80_mnemonic_no_match, {"LDIR"}},
        diagnostic_case{"LOOP DCR B", 1, 1, label_needs_colon, {"LOOP", "DCR"}},
        diagnostic_case{": NOP", 1, 1, label_without_statement, {}},
        diagnostic_case{"SP: NOP", 1, 1, reserved_name, {"SP"}},
        diagnostic_case{"MOV EQU 1", 1, 1, reserved_name, {"MOV"}},
        diagnostic_case{" EQU 5", 1, 2, equ_without_name, {}},
        diagnostic_case{" MVI A", 1, 7, missing_operand, {"MVI", "2", "1"}},
        diagnostic_case{" JMP", 1, 5, missing_operand, {"JMP", "1", "0"}},
        diagnostic_case{" RET 1", 1, 6, extra_operand, {"RET", "0", "1"}},
        diagnostic_case{" MOV A,B,C", 1, 10, extra_operand, {"MOV", "2", "3"}},
        diagnostic_case{" MVI A,,", 1, 8, extra_operand, {}},
        diagnostic_case{" MOV A,", 1, 7, operand_expected, {"MOV"}},
        diagnostic_case{" DB 1,,2", 1, 6, operand_expected, {"DB"}},
        diagnostic_case{" PUSH SP", 1, 7, register_not_allowed, {"PUSH", "SP", "B, D, H, PSW"}},
        diagnostic_case{" POP SP", 1, 6, register_not_allowed, {"POP", "SP", "B, D, H, PSW"}},
        diagnostic_case{" LXI PSW,0", 1, 6, register_not_allowed, {"LXI", "PSW", "B, D, H, SP"}},
        diagnostic_case{" STAX H", 1, 7, register_not_allowed, {"STAX", "H", "B, D"}},
        diagnostic_case{" MOV A,SP", 1, 8, register_not_allowed, {"MOV", "SP", "B, C, D, E, H, L, M, A"}},
        diagnostic_case{" LXI HL,0", 1, 6, register_not_allowed, {"LXI", "HL", "B, D, H, SP"}},
        diagnostic_case{" MOV A,5", 1, 8, register_expected, {"MOV", "5"}},
        diagnostic_case{" INR X", 1, 6, register_expected, {"INR", "X"}},
        diagnostic_case{" MVI A,B", 1, 8, register_as_value, {"B"}},
        diagnostic_case{" JMP H", 1, 6, register_as_value, {"H"}}, diagnostic_case{" MOV M,M", 1, 2, mov_m_m, {}},
        diagnostic_case{" MVI A,'AB'+'CDE'", 1, 13, string_as_value, {}},
        diagnostic_case{" MVI A,3+", 1, 10, expression_expected, {""}},
        diagnostic_case{" MVI A,3+*2", 1, 10, expression_expected, {"*"}}),
    source_name());

// Faults that show only once names and values are worked out. The second argument of
// undefined_symbol is a similar known name, or empty. In "N EQU L1\n DS N\nL1: NOP" the error
// names L1 and not N: N is defined before the DS, but its value hangs on a later label. Errors of
// arithmetic point at the operator, range errors at the start of the expression. Memory ends at
// 87FFH, so after ORG 87FEH and a NOP the three bytes of LXI start at 87FFH and run into 8800H.
// The overlap row names the shared address and the line that wrote it first.
INSTANTIATE_TEST_SUITE_P(
    Values, Error,
    ::testing::Values(diagnostic_case{"START: NOP\n JMP STRAT", 2, 6, undefined_symbol, {"STRAT", "START"}},
                      diagnostic_case{"LOOP: NOP\n JNZ LOPP", 2, 6, undefined_symbol, {"LOPP", "LOOP"}},
                      diagnostic_case{"LOOP: NOP\n JNZ ELSEWHERE", 2, 6, undefined_symbol, {"ELSEWHERE", ""}},
                      diagnostic_case{" MVI A,FFH", 1, 8, undefined_hex_like, {"FFH"}},
                      diagnostic_case{"X: NOP\n\nX: NOP", 3, 1, duplicate_symbol, {"X", "1"}},
                      diagnostic_case{"X: NOP\nX EQU 2", 2, 1, duplicate_symbol, {"X", "1"}},
                      diagnostic_case{"A1 EQU B1\nB1 EQU A1\n MVI A,A1", 2, 8, circular_definition, {"A1"}},
                      diagnostic_case{"A1 EQU A1+1", 1, 8, circular_definition, {"A1"}},
                      diagnostic_case{" ORG LATER\nLATER: NOP", 1, 6, defined_later, {"ORG", "LATER"}},
                      diagnostic_case{" DS N\nN EQU 1", 1, 5, defined_later, {"DS", "N"}},
                      diagnostic_case{"N EQU L1\n DS N\nL1: NOP", 2, 5, defined_later, {"DS", "L1"}},
                      diagnostic_case{" ORG NOWHERE", 1, 6, undefined_symbol, {"NOWHERE", ""}},
                      diagnostic_case{" MVI A,1/0", 1, 9, division_by_zero, {}},
                      diagnostic_case{" MVI A,1 MOD (2-2)", 1, 10, division_by_zero, {}},
                      diagnostic_case{" DW 65535*65535", 1, 10, value_out_of_range, {}},
                      diagnostic_case{" MVI B,300", 1, 8, byte_out_of_range, {"300"}},
                      diagnostic_case{" DB 1,256", 1, 7, byte_out_of_range, {"256"}},
                      diagnostic_case{" DB -129", 1, 5, byte_out_of_range, {"-129"}},
                      diagnostic_case{" DW 65535+1", 1, 5, word_out_of_range, {"65536"}},
                      diagnostic_case{" LXI H,-32769", 1, 8, word_out_of_range, {"-32769"}},
                      diagnostic_case{" RST 8", 1, 6, restart_out_of_range, {"8"}},
                      diagnostic_case{" DS -1", 1, 5, count_out_of_range, {"-1"}},
                      diagnostic_case{" ORG 9000H", 1, 6, origin_outside_memory, {"9000"}},
                      diagnostic_case{" ORG 7FFFH", 1, 6, origin_outside_memory, {"7FFF"}},
                      diagnostic_case{" ORG 87FEH\n NOP\n LXI H,0", 3, 2, code_outside_memory, {"8800"}},
                      diagnostic_case{" ORG 87FFH\n DB 1,2", 2, 2, code_outside_memory, {"8800"}},
                      diagnostic_case{" NOP\n END 9000H", 2, 6, start_outside_memory, {"9000"}},
                      diagnostic_case{" ORG 87F0H\n DS 20H", 2, 5, reserve_outside_memory, {"8800"}},
                      diagnostic_case{" NOP\n NOP\n ORG 8201H\n RST 4", 4, 2, overlap, {"8201", "2"}}),
    source_name());

TEST(Errors, AreAllReportedInSourceOrder)
{
    // Found in either pass, they come out by line.
    const assembly program = assemble(" JMP NOWHERE\n MVI A,300\n LD A,B\n ORG 9000H\nLATER: NOP\n PUSH SP");
    const auto errors = of_level(program, severity::error);
    // The loop indexes ids and lines by the position in errors, so a different size has to end the
    // test before it.
    ASSERT_EQ(errors.size(), 5u);
    const std::vector<message_id> ids{message_id::undefined_symbol, message_id::byte_out_of_range,
                                      message_id::z80_mnemonic, message_id::origin_outside_memory,
                                      message_id::register_not_allowed};
    const std::vector<int> lines{1, 2, 3, 4, 6};
    for (std::size_t i = 0; i < errors.size(); ++i) {
        EXPECT_EQ(errors[i].id, ids[i]);
        EXPECT_EQ(errors[i].line, lines[i]);
    }
}

TEST(Errors, ANulByteInACommentIsNoText)
{
    // The length is given because a string built from the pointer alone would end at the NUL and
    // lose the byte under test. The literal has 21 characters, with the NUL at position 14.
    const auto errors = of_level(assemble(std::string(" NOP ; a NUL \0 inside", 21)), severity::error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].id, message_id::binary_byte);
    EXPECT_EQ(errors[0].column, 14);
    EXPECT_EQ(errors[0].arguments, std::vector<std::string>{"00"});
}

// Relies on error_bound being below 80, the number of faulty lines in the source. Each line holds
// exactly one error, so the count of errors and the line number run together.
TEST(Errors, StopAtTheBoundWithOneLastMessage)
{
    std::string source;
    for (int i = 0; i < 80; ++i) source += " MOVE A,B\n";
    const assembly program = assemble(source);
    const auto errors = of_level(program, severity::error);
    // The list holds error_bound ordinary errors and then the closing note, which has the level
    // error too and so passes the filter of of_level. The count() call below leaves that note out.
    ASSERT_EQ(errors.size(), static_cast<std::size_t>(error_bound) + 1);
    EXPECT_EQ(errors.back().id, message_id::too_many_errors);
    // The note stands at the first error that was not reported, one line after the last reported
    // one.
    EXPECT_EQ(errors.back().line, error_bound + 1);
    EXPECT_EQ(program.count(severity::error), error_bound) << "the note that reporting stopped is no error of its own";
}

// A DS past the end of memory is reported once: what follows it in its section lies past the end too,
// and no later error names an address that the reader would find inside memory.
TEST(Errors, AReservePastTheEndIsTheOnlyErrorOfItsSection)
{
    // The large counts test sums beyond 16 bits: 8200H + 0FFFFH is 181FFH and 87FFH + 0FFF0H is
    // 187EFH. Cut to 16 bits these would be 81FFH and 87EFH, both inside memory, and the reserve
    // would look harmless.
    for (const char* source :
         {" ORG 87F0H\n DS 20H\n NOP\n DB 1,2", " DS 0FFFFH\n NOP", " ORG 87FFH\n DS 0FFF0H\n LXI H,0"}) {
        const auto errors = of_level(assemble(source), severity::error);
        ASSERT_EQ(errors.size(), 1u) << source << ": " << int(errors.back().id);
        EXPECT_EQ(errors[0].id, message_id::reserve_outside_memory) << source;
    }
    // A new section after it is checked again.
    const auto errors = of_level(assemble(" ORG 87F0H\n DS 20H\n ORG 87FFH\n DB 1,2"), severity::error);
    // The reserve gives the first error. The ORG then returns to 87FFH, where the first byte of DB
    // 1,2 still fits and the second falls on 8800H.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1].id, message_id::code_outside_memory);
    EXPECT_EQ(errors[1].arguments, std::vector<std::string>{"8800"});
}

// A source with nothing that writes a byte assembles, with a warning; with an error it gets none.
TEST(Warning, ASourceThatWritesNoBytes)
{
    for (const char* source : {"", "\n\n", "; a plan, no code yet\n", "N EQU 5", " DS 4"}) {
        const assembly program = assemble(source);
        ASSERT_EQ(program.diagnostics.size(), 1u) << '"' << source << '"';
        EXPECT_EQ(program.diagnostics[0].level, severity::warning);
        EXPECT_EQ(program.diagnostics[0].id, message_id::warn_no_bytes);
        EXPECT_EQ(program.diagnostics[0].line, 1);
    }
    // This source writes no bytes either, but the single diagnostic is its error; warn_no_bytes is
    // not added to it.
    const assembly faulty = assemble(" MOVE A,B");
    ASSERT_EQ(faulty.diagnostics.size(), 1u);
    EXPECT_EQ(faulty.diagnostics[0].id, message_id::unknown_mnemonic);
}

TEST(Errors, DeepNestingIsRefusedNotFollowed)
{
    // The at(0) throws when there is no error, which fails the test instead of reading past an
    // empty list.
    EXPECT_EQ(
        of_level(assemble(" DW " + std::string(5000, '(') + "1" + std::string(5000, ')')), severity::error).at(0).id,
        message_id::nesting_too_deep);
    // Builds N0 EQU N1+1, N1 EQU N2+1 and so on to N1000 EQU 0, so finding N0 means following
    // every name in turn. It is asked for by a DW and by an ORG. Only the presence of an error is
    // checked, not which one.
    std::string chain;
    for (int i = 0; i < 1000; ++i) {
        chain += 'N';
        chain += std::to_string(i);
        chain += " EQU N";
        chain += std::to_string(i + 1);
        chain += "+1\n";
    }
    chain += "N1000 EQU 0\n DW N0\n ORG N0";
    const assembly program = assemble(chain);
    EXPECT_TRUE(program.has_errors());
}

// A name defined through other names is followed 50 names deep; one more is an error naming the limit.
TEST(Errors, AChainOfDefinitionsDeeperThanTheBoundSaysTheBound)
{
    // Each link adds 1 and the last name is 1, so N0 equals the number of names: chain_of(3) gives
    // N0 EQU N1+1, N1 EQU N2+1, N2 EQU 1, and DW N0 writes 3.
    const auto chain_of = [](int names) {
        std::string source;
        for (int i = 0; i + 1 < names; ++i)
            source.append("N").append(std::to_string(i)).append(" EQU N").append(std::to_string(i + 1)).append("+1\n");
        return source.append("N").append(std::to_string(names - 1)).append(" EQU 1\n DW N0\n");
    };
    // The longest chain allowed, whose value is definition_bound itself. The high byte is expected
    // to be 0, which holds only while the bound is below 256.
    EXPECT_EQ(bytes_of(chain_of(definition_bound)),
              (std::vector<std::uint8_t>{static_cast<std::uint8_t>(definition_bound), 0}));
    const auto errors = of_level(assemble(chain_of(definition_bound + 1)), severity::error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].id, message_id::definitions_too_deep);
    EXPECT_EQ(errors[0].arguments, std::vector<std::string>{std::to_string(definition_bound)});
}

struct warning_case {
    const char* source;
    int column;
    message_id id;
    std::vector<std::string> arguments;
};

std::ostream& operator<<(std::ostream& out, const warning_case& c) { return out << c.source; }

class Warning : public ::testing::TestWithParam<warning_case> {};

// Demands exactly one diagnostic, so a second warning or an additional error fails the row. For
// the bytes it checks only that some were written; their values are the subject of the encoding
// tests.
TEST_P(Warning, IsTheOnlyDiagnosticAndKeepsTheBytes)
{
    const warning_case& c = GetParam();
    const assembly program = assemble(c.source);
    ASSERT_EQ(program.diagnostics.size(), 1u) << c.source;
    const diagnostic& d = program.diagnostics[0];
    EXPECT_EQ(d.level, severity::warning);
    EXPECT_EQ(d.id, c.id) << c.source;
    EXPECT_EQ(d.line, 1);
    EXPECT_EQ(d.column, c.column) << c.source;
    EXPECT_EQ(d.arguments, c.arguments) << c.source;
    EXPECT_FALSE(program.bytes().empty());
}

// Warnings about an instruction stand at its mnemonic, those about the stack at the value, column
// 9. The arguments are normalised: RST 1+2 is reported as RST 3 and "ora a" as ORA. The values
// 7FFFH and 8800H lie directly outside the memory from 8000H to 87FFH.
INSTANTIATE_TEST_SUITE_P(
    BoardDifferences, Warning,
    ::testing::Values(
        warning_case{" SPHL", 2, warn_sphl, {}}, warning_case{" XTHL", 2, warn_xthl, {}},
        warning_case{" XCHG", 2, warn_xchg, {}}, warning_case{" DAA", 2, warn_daa, {}},
        warning_case{" HLT", 2, warn_no_handler, {"HLT"}}, warning_case{" DI", 2, warn_no_handler, {"DI"}},
        warning_case{" EI", 2, warn_no_handler, {"EI"}}, warning_case{" RST 0", 2, warn_no_handler, {"RST 0"}},
        warning_case{" RST 7", 2, warn_no_handler, {"RST 7"}}, warning_case{" RST 1+2", 2, warn_no_handler, {"RST 3"}},
        warning_case{" JPE 8200H", 2, warn_parity_condition, {"JPE"}},
        warning_case{" JPO 8200H", 2, warn_parity_condition, {"JPO"}},
        warning_case{" CPE 8200H", 2, warn_parity_condition, {"CPE"}},
        warning_case{" CPO 8200H", 2, warn_parity_condition, {"CPO"}},
        warning_case{" RPE", 2, warn_parity_condition, {"RPE"}},
        warning_case{" RPO", 2, warn_parity_condition, {"RPO"}},
        warning_case{" JP 8200H", 2, warn_sign_condition, {"JP"}},
        warning_case{" JM 8200H", 2, warn_sign_condition, {"JM"}},
        warning_case{" CP 8200H", 2, warn_sign_condition, {"CP"}},
        warning_case{" CM 8200H", 2, warn_sign_condition, {"CM"}}, warning_case{" RP", 2, warn_sign_condition, {"RP"}},
        warning_case{" RM", 2, warn_sign_condition, {"RM"}}, warning_case{" ANA A", 2, warn_logic_with_a, {"ANA"}},
        warning_case{" ora a", 2, warn_logic_with_a, {"ORA"}},
        warning_case{" LXI SP,8800H", 9, warn_stack_outside, {"8800"}},
        warning_case{" LXI SP,0", 9, warn_stack_outside, {"0000"}},
        warning_case{" LXI SP,7FFFH", 9, warn_stack_outside, {"7FFF"}}),
    source_name());

// The counterpart of the table above, chosen close to its limits: both end addresses of memory as
// stack, RST 4 beside the warned RST 0, 3 and 7, and XRA A and CMP A, which are accepted although
// ANA A and ORA A are not.
TEST(Warning, NoneForOrdinaryPrograms)
{
    // The arithmetic, RST 4, the other logic forms and a stack inside memory are used as the textbook says.
    const assembly program = assemble(R"(
        LXI SP,87FFH
        LXI SP,8000H
        ADD B
        ADC M
        SUB A
        SBB C
        INR A
        DCR M
        DAD H
        ADI 1
        ACI 1
        SUI 1
        SBI 1
        ANA B
        ORA M
        XRA A
        CMP A
        ANI 0
        ORI 0
        CPI 0
        JZ 8200H
        JNZ 8200H
        JC 8200H
        JNC 8200H
        CALL 8200H
        RET
        PCHL
        IN 0
        OUT 2
        NOP
        RST 4)");
    EXPECT_TRUE(program.diagnostics.empty());
}

// Nine statements with one warning each. Six of them take one byte and JPE, JP and LXI take three,
// which makes the 15 bytes: a warning neither drops a statement nor changes its length.
TEST(Warning, NeverMakesAnError)
{
    const assembly program = assemble(" SPHL\n XTHL\n XCHG\n DAA\n HLT\n JPE 8200H\n JP 8200H\n ANA A\n LXI SP,0");
    EXPECT_FALSE(program.has_errors());
    EXPECT_EQ(program.count(severity::warning), 9);
    EXPECT_EQ(program.bytes().size(), 15u);
}

} // namespace
} // namespace tavelin::assembler
