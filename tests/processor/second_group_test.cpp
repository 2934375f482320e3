#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "processor/execution.h"
#include "support/machine_fixture.h"

namespace tavelin::testing {
namespace {

// A state as a short text of settings separated by spaces:
//   A=F0 (a register), 83F0=3C (a memory cell), SP=87FD, pc=8202, cy=1 z=0 s=1 p=1, key=05 (key= is
//   empty), alu=46 (alu_result in hex), mode=addr, saved=3F.06.5B.4F.66.6D.7D.07 (the eight saved display texts, any may be empty).
void apply_settings(machine_state& m, std::string_view settings)
{
    std::istringstream tokens{std::string(settings)};
    for (std::string token; tokens >> token;) {
        const std::size_t equals = token.find('=');
        ASSERT_NE(equals, std::string::npos) << token;
        const std::string key = token.substr(0, equals);
        const std::string value = token.substr(equals + 1);
        if (key.size() == 1 && register_index(key[0]) != std::string_view::npos)
            m.registers[register_index(key[0])] = tavelin::cell_text::fitted(value);
        else if (key.size() == 4 && memory_index(key) >= 0)
            m.memory[static_cast<std::size_t>(memory_index(key))] = cell_text::fitted(value);
        else if (key == "SP")
            m.stack_pointer = address_text::fitted(value);
        else if (key == "pc")
            m.pc = hex_dec(value);
        else if (key == "cy")
            m.flag_cy = value == "1";
        else if (key == "z")
            m.flag_z = value == "1";
        else if (key == "s")
            m.flag_s = value == "1";
        else if (key == "p")
            m.flag_p = value == "1";
        else if (key == "alu")
            m.alu_result = hex_dec(value);
        else if (key == "key")
            m.key_code = tavelin::cell_text::fitted(value);
        else if (key == "mode")
            m.current_mode = *mode_named(value);
        else if (key == "saved") {
            std::istringstream texts(value + ".");
            for (auto& saved : m.saved_display) {
                std::string text;
                std::getline(texts, text, '.');
                saved = tavelin::cell_text::fitted(text);
            }
        } else
            FAIL() << "unknown setting " << token;
    }
}

// The memory cells in which two states differ, for the failure message of a whole-state comparison.
std::string memory_differences(const machine_state& actual, const machine_state& expected)
{
    std::string differences;
    for (int i = 0; i < memory_size; ++i)
        if (actual.memory[static_cast<std::size_t>(i)] != expected.memory[static_cast<std::size_t>(i)])
            differences.append(" ")
                .append(dec_hex(memory_first + i))
                .append("=")
                .append(actual.memory[static_cast<std::size_t>(i)])
                .append(" (expected ")
                .append(expected.memory[static_cast<std::size_t>(i)])
                .append(")");
    return differences;
}

// The register that an instruction naming no register leaves current: no instruction names F.
constexpr char previous = 'F';
constexpr int program_address = 0x8200;

// Every register holds "00", F is current and the opcode's own cell the current address, as after the
// fetch of a run.
void prepare(machine_fixture& f)
{
    for (char name : std::string_view("ABCDEFLH")) f.set(name, "00");
    f.m.current_register = register_name::F;
    f.m.current_address = "8200";
}

struct instruction_case {
    std::string_view name;
    std::vector<std::string_view> program; // at 8200
    std::string_view before;               // settings on top of prepare()
    std::string_view after;                // what the instruction changes
    int states;                            // 0: no delay at all
    int extra_pumps;                       // JMP and PCHL pump once beyond their delay
    char current_register;
    std::string_view current_address;
};

void PrintTo(const instruction_case& row, std::ostream* os) { *os << row.name; }

std::string row_name(const ::testing::TestParamInfo<instruction_case>& info) { return std::string(info.param.name); }

class second_group_instruction : public ::testing::TestWithParam<instruction_case> {};

// Runs the row twice: with the fixture's pump count, as pumps_for() counts, and with one pump per
// state, where every state count gives its own number of pumps.
TEST_P(second_group_instruction, ChangesExactlyWhatItShould)
{
    const instruction_case& row = GetParam();
    static constexpr int one_pump_per_state = 1000000;
    for (const int pump_count : {test_pump_count, one_pump_per_state}) {
        SCOPED_TRACE(pump_count);
        machine_fixture f;
        prepare(f);
        f.m.pump_count = pump_count;
        apply_settings(f.m, row.before);
        int address = program_address;
        for (std::string_view byte : row.program) f.at(address++) = cell_text::fitted(std::string(byte));
        f.m.current_mode = board_mode::run;
        f.m.pc = program_address;

        machine_state expected = f.m;
        apply_settings(expected, row.after);
        expected.current_register = register_letter(row.current_register);
        expected.current_address = address_text::fitted(row.current_address);

        const long pumps = f.execute(program_address);
        EXPECT_EQ(f.m, expected) << "alu_result " << dec_hex(f.m.alu_result)
                                 << ", memory:" << memory_differences(f.m, expected);
        const long delay_pumps = row.states == 0                 ? 0
                                 : pump_count == test_pump_count ? pumps_for(row.states)
                                                                 : row.states + 1;
        EXPECT_EQ(pumps, delay_pumps + row.extra_pumps);
    }
}

// ---------------------------------------------------------------------------------------------------
// clang-format off
const std::vector<instruction_case> jump_cases{
    {"JMP", {"C3", "00", "83"} /* JMP 8300 */, "", "pc=82FF", 10, 1, previous, "8201"},
    {"JNZ_taken", {"C2", "10", "83"} /* JNZ 8310 */, "z=0", "pc=830F", 10, 0, previous, "8201"},
    {"JNZ_not_taken", {"C2", "10", "83"} /* JNZ 8310 */, "z=1", "pc=8202", 10, 0, previous, "8200"},
    {"JZ_taken", {"CA", "10", "83"} /* JZ 8310 */, "z=1", "pc=830F", 10, 0, previous, "8201"},
    {"JNC_taken", {"D2", "10", "83"} /* JNC 8310 */, "cy=0", "pc=830F", 10, 0, previous, "8201"},
    {"JC_not_taken", {"DA", "10", "83"} /* JC 8310 */, "cy=0", "pc=8202", 10, 0, previous, "8200"},
    {"JP_not_taken", {"F2", "10", "83"} /* JP 8310 */, "s=1", "pc=8202", 10, 0, previous, "8200"},
    {"JM_taken", {"FA", "AB", "80"} /* JM 80AB */, "s=1", "pc=80AA", 10, 0, previous, "8201"},
    // The parity conditions read A and test its value, whatever flag_p says.
    {"JPE_taken_on_even_value", {"EA", "10", "83"} /* JPE 8310 */, "A=04", "pc=830F", 10, 0, 'A', "8201"},
    {"JPE_not_taken_on_odd_value", {"EA", "10", "83"} /* JPE 8310 */, "A=03 p=1", "pc=8202", 10, 0, 'A', "8200"},
    {"JPO_taken_on_odd_value", {"E2", "10", "83"} /* JPO 8310 */, "A=03", "pc=830F", 10, 0, 'A', "8201"},
    {"JPO_not_taken_on_even_value", {"E2", "10", "83"} /* JPO 8310 */, "A=04 p=0", "pc=8202", 10, 0, 'A', "8200"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Jumps, second_group_instruction, ::testing::ValuesIn(jump_cases), row_name);

// clang-format off
const std::vector<instruction_case> call_cases{
    {"CALL", {"CD", "00", "83"} /* CALL 8300 */, "", "87FF=03 87FE=82 SP=87FD pc=82FF", 17, 0, previous, "8201"},
    {"CALL_nested", {"CD", "00", "83"} /* CALL 8300 */, "SP=87FD 87FF=03 87FE=82",
     "87FD=03 87FC=82 SP=87FB pc=82FF", 17, 0, previous, "8201"},
    {"CNZ_taken", {"C4", "00", "83"} /* CNZ 8300 */, "z=0", "87FF=03 87FE=82 SP=87FD pc=82FF", 17, 0, previous, "8201"},
    {"CNZ_not_taken", {"C4", "00", "83"} /* CNZ 8300 */, "z=1", "pc=8202", 11, 0, previous, "8200"},
    {"CZ_not_taken", {"CC", "00", "83"} /* CZ 8300 */, "z=0", "pc=8202", 11, 0, previous, "8200"},
    {"CNC_not_taken", {"D4", "00", "83"} /* CNC 8300 */, "cy=1", "pc=8202", 11, 0, previous, "8200"},
    {"CC_taken", {"DC", "00", "83"} /* CC 8300 */, "cy=1", "87FF=03 87FE=82 SP=87FD pc=82FF", 17, 0, previous, "8201"},
    {"CPE_taken", {"EC", "00", "83"} /* CPE 8300 */, "A=04", "87FF=03 87FE=82 SP=87FD pc=82FF", 17, 0, 'A', "8201"},
    {"CPE_not_taken", {"EC", "00", "83"} /* CPE 8300 */, "A=03", "pc=8202", 11, 0, 'A', "8200"},
    {"CPO_not_taken", {"E4", "00", "83"} /* CPO 8300 */, "A=04", "pc=8202", 11, 0, 'A', "8200"},
    {"CP_not_taken", {"F4", "00", "83"} /* CP 8300 */, "s=1", "pc=8202", 11, 0, previous, "8200"},
    {"CM_taken", {"FC", "00", "83"} /* CM 8300 */, "s=1", "87FF=03 87FE=82 SP=87FD pc=82FF", 17, 0, previous, "8201"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Calls, second_group_instruction, ::testing::ValuesIn(call_cases), row_name);

// The return address 8203 on the stack, high byte at the lower address.
constexpr std::string_view return_address_stacked = "SP=87FD 87FE=82 87FF=03";

// clang-format off
const std::vector<instruction_case> return_cases{
    {"RET", {"C9"}, return_address_stacked, "SP=87FF pc=8202", 10, 0, previous, "87FF"},
    // An empty stack pops the two cells above memory, where the floating bus reads FF.
    {"RET_from_empty_stack", {"C9"}, "SP=87FF", "SP=8801 pc=FFFE", 10, 0, previous, "8801"},
    {"RNZ_taken", {"C0"}, "SP=87FD 87FE=82 87FF=03 z=0", "SP=87FF pc=8202", 11, 0, previous, "87FF"},
    {"RNZ_not_taken", {"C0"}, "SP=87FD 87FE=82 87FF=03 z=1", "", 5, 0, previous, "8200"},
    {"RZ_taken", {"C8"}, "SP=87FD 87FE=82 87FF=03 z=1", "SP=87FF pc=8202", 11, 0, previous, "87FF"},
    {"RNC_not_taken", {"D0"}, "SP=87FD 87FE=82 87FF=03 cy=1", "", 5, 0, previous, "8200"},
    {"RC_taken", {"D8"}, "SP=87FD 87FE=82 87FF=03 cy=1", "SP=87FF pc=8202", 11, 0, previous, "87FF"},
    {"RPO_taken", {"E0"}, "SP=87FD 87FE=82 87FF=03 A=03", "SP=87FF pc=8202", 11, 0, 'A', "87FF"},
    {"RPE_not_taken", {"E8"}, "SP=87FD 87FE=82 87FF=03 A=03", "", 5, 0, 'A', "8200"},
    {"RP_not_taken", {"F0"}, "SP=87FD 87FE=82 87FF=03 s=1", "", 5, 0, previous, "8200"},
    {"RM_taken", {"F8"}, "SP=87FD 87FE=82 87FF=03 s=1", "SP=87FF pc=8202", 11, 0, previous, "87FF"},
    {"PCHL", {"E9"}, "H=82 L=10", "pc=820F", 5, 1, 'L', "8200"},
    {"PCHL_low_address", {"E9"}, "H=80 L=AB", "pc=80AA", 5, 1, 'L', "8200"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Returns, second_group_instruction, ::testing::ValuesIn(return_cases), row_name);

// clang-format off
const std::vector<instruction_case> stack_cases{
    {"PUSH_B", {"C5"}, "B=12 C=34", "87FF=34 87FE=12 SP=87FD", 11, 0, 'B', "87FE"},
    {"PUSH_D", {"D5"}, "D=56 E=78", "87FF=78 87FE=56 SP=87FD", 11, 0, 'D', "87FE"},
    {"PUSH_H", {"E5"}, "H=9A L=BC", "87FF=BC 87FE=9A SP=87FD", 11, 0, 'H', "87FE"},
    {"POP_B", {"C1"}, "SP=87FD 87FE=12 87FF=34", "B=12 C=34 SP=87FF", 10, 0, 'C', "87FF"},
    {"POP_D", {"D1"}, "SP=87FD 87FE=12 87FF=34", "D=12 E=34 SP=87FF", 10, 0, 'E', "87FF"},
    {"POP_H", {"E1"}, "SP=87FD 87FE=12 87FF=34", "H=12 L=34 SP=87FF", 10, 0, 'L', "87FF"},
    // Flag byte: s z 0 0 0 p 0 cy.
    {"PUSH_PSW", {"F5"}, "A=5A s=1 z=0 p=1 cy=1", "87FF=85 87FE=5A SP=87FD", 11, 0, 'A', "87FE"},
    {"PUSH_PSW_all_flags", {"F5"}, "A=5A s=1 z=1 p=1 cy=1", "87FF=C5 87FE=5A SP=87FD", 11, 0, 'A', "87FE"},
    {"PUSH_PSW_no_flags", {"F5"}, "A=5A", "87FF=00 87FE=5A SP=87FD", 11, 0, 'A', "87FE"},
    {"POP_PSW", {"F1"}, "SP=87FD 87FE=5A 87FF=85 z=1", "A=5A s=1 z=0 p=1 cy=1 SP=87FF", 10, 0, 'A', "87FF"},
    {"POP_PSW_ignores_bits_5_4_3_1", {"F1"}, "SP=87FD 87FE=12 87FF=7A s=1 cy=1",
     "A=12 s=0 z=1 p=0 cy=0 SP=87FF", 10, 0, 'A', "87FF"},
    // "5d" gives only four bits: the flags of the missing ones become false.
    {"POP_PSW_short_flag_byte", {"F1"}, "SP=87FD 87FE=12 87FF=5d s=1 p=1 cy=1",
     "A=12 s=0 z=1 p=0 cy=0 SP=87FF", 10, 0, 'A', "87FF"},
    {"E3_swaps_HL_with_stack_pointer", {"E3"}, "SP=87FD H=82 L=00", "SP=8200 H=87 L=FD", 18, 0, 'L', "8200"},
    {"E3_swaps_back", {"E3"}, "SP=8200 H=87 L=FD", "SP=87FD H=82 L=00", 18, 0, 'L', "8200"},
    // The stack pointer stays four digits when a program runs the stack off either end of the
    // address space; the cells there are no memory (reads float high, writes are dropped).
    {"PUSH_wraps_the_stack_pointer_below_0000", {"C5"}, "SP=0001 B=12 C=34", "SP=FFFF", 11, 0, 'B', "8200"},
    {"POP_wraps_the_stack_pointer_above_FFFF", {"C1"}, "SP=FFFF", "B=FF C=FF SP=0001", 10, 0, 'C', "8200"},
    {"EB_copies_HL_into_DE", {"EB"}, "H=82 L=10", "D=82 E=10", 4, 0, 'E', "8200"},
    {"F9_stores_L_and_H_direct", {"F9", "F0", "83"} /* 83F0 := L, 83F1 := H */, "H=12 L=34",
     "83F0=34 83F1=12 pc=8202", 17, 0, 'H', "83F1"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Stack, second_group_instruction, ::testing::ValuesIn(stack_cases), row_name);

// clang-format off
const std::vector<instruction_case> logic_cases{
    {"ANA_B", {"A0"}, "A=F0 B=3C cy=1 z=1 s=1", "A=30 cy=0 z=0", 4, 0, 'A', "8200"},
    {"ANA_B_to_zero", {"A0"}, "A=F0 B=0F", "A=00 z=1", 4, 0, 'A', "8200"},
    {"ANA_C", {"A1"}, "A=FF C=0F", "A=0F", 4, 0, 'A', "8200"},
    {"ANA_H", {"A4"}, "A=F0 H=3C", "A=30", 4, 0, 'A', "8200"},
    {"XRA_B", {"A8"}, "A=5A B=FF", "A=A5", 4, 0, 'A', "8200"},
    {"XRA_D_equal", {"AA"}, "A=5A D=5A", "A=00 z=1", 4, 0, 'A', "8200"},
    {"XRA_L", {"AD"}, "A=0F L=FF", "A=F0", 4, 0, 'A', "8200"},
    {"ORA_B_zero", {"B0"}, "A=00 B=00", "A=00 z=1", 4, 0, 'A', "8200"},
    {"ORA_E", {"B3"}, "A=0F E=F0", "A=FF", 4, 0, 'A', "8200"},
    {"ANA_M", {"A6"}, "A=F0 H=83 L=F0 83F0=3C", "A=30", 7, 0, 'A', "83F0"},
    {"XRA_M", {"AE"}, "A=0F H=83 L=F0 83F0=FF", "A=F0", 7, 0, 'A', "83F0"},
    {"ORA_M", {"B6"}, "A=01 H=83 L=F0 83F0=80", "A=81", 7, 0, 'A', "83F0"},
    // "5d" gives four bits; each missing position differs from A's bit.
    {"ANA_M_short_operand", {"A6"}, "A=FF H=83 L=FF 83FF=5d", "A=50", 7, 0, 'A', "83FF"},
    {"ORA_M_short_operand", {"B6"}, "A=00 H=83 L=FF 83FF=5d", "A=5F", 7, 0, 'A', "83FF"},
    // Both short: the missing positions agree and AND keeps A's empty text, leaving one digit.
    {"ANA_B_both_short", {"A0"}, "A=5d B=5d", "A=05", 4, 0, 'A', "8200"},
    {"ANA_A_clears_carry_only", {"A7"}, "A=5A cy=1 z=1", "cy=0", 4, 0, previous, "8200"},
    {"ORA_A_clears_carry_only", {"B7"}, "A=5A cy=1 z=0", "cy=0", 4, 0, previous, "8200"},
    {"XRA_A", {"AF"}, "A=5A cy=1 z=0 s=1", "A=00 cy=0 z=1", 4, 0, 'A', "8200"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Logic, second_group_instruction, ::testing::ValuesIn(logic_cases), row_name);

// clang-format off
const std::vector<instruction_case> compare_cases{
    {"CMP_B_less", {"B8"}, "A=10 B=20 z=1", "cy=1 s=1 z=0", 4, 0, 'B', "8200"},
    {"CMP_B_greater", {"B8"}, "A=20 B=10 cy=1 s=1 z=1", "cy=0 s=0 z=0", 4, 0, 'B', "8200"},
    {"CMP_B_equal", {"B8"}, "A=20 B=20 cy=1 s=1", "cy=0 s=0 z=1", 4, 0, 'B', "8200"},
    {"CMP_L_less", {"BD"}, "A=10 L=20", "cy=1 s=1", 4, 0, 'L', "8200"},
    {"CMP_M_less", {"BE"}, "A=10 H=83 L=F0 83F0=20", "cy=1 s=1", 7, 0, 'A', "83F0"},
    // Texts compare by character code: lower-case "d" comes after "E".
    {"CMP_M_by_character_code", {"BE"}, "A=5E H=83 L=FF 83FF=5d", "cy=1 s=1", 7, 0, 'A', "83FF"},
    {"CMP_B_by_character_code_not_less", {"B8"}, "A=5d B=5E cy=1 s=1", "cy=0 s=0", 4, 0, 'B', "8200"},
    {"CMP_A", {"BF"}, "A=10 cy=1 s=1 z=0", "cy=0 s=0 z=1", 4, 0, previous, "8200"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Compare, second_group_instruction, ::testing::ValuesIn(compare_cases), row_name);

// clang-format off
const std::vector<instruction_case> immediate_cases{
    {"ADI", {"C6", "34"} /* ADI 34 */, "A=12", "A=46 alu=46 pc=8201", 7, 0, 'A', "8201"},
    {"ADI_overflow_gives_zero", {"C6", "20"} /* ADI 20 */, "A=F0 cy=1", "A=00 z=1 cy=0 pc=8201", 7, 0, 'A', "8201"},
    {"ADI_zero", {"C6", "00"} /* ADI 00 */, "A=00", "z=1 pc=8201", 7, 0, 'A', "8201"},
    {"ADI_lower_case_operand", {"C6", "5d"} /* ADI 5D */, "A=01", "A=5E alu=5E pc=8201", 7, 0, 'A', "8201"},
    {"ACI_overflow_sets_carry", {"CE", "20"} /* ACI 20 */, "A=F0", "A=00 z=1 cy=1 pc=8201", 7, 0, 'A', "8201"},
    {"ACI_does_not_add_carry", {"CE", "01"} /* ACI 01 */, "A=01 cy=1", "A=02 alu=2 cy=0 pc=8201", 7, 0, 'A', "8201"},
    {"SUI", {"D6", "03"} /* SUI 03 */, "A=05", "A=02 alu=2 pc=8201", 7, 0, 'A', "8201"},
    {"SUI_to_zero", {"D6", "05"} /* SUI 05 */, "A=05", "A=00 z=1 pc=8201", 7, 0, 'A', "8201"},
    {"SUI_below_zero_gives_FF", {"D6", "05"} /* SUI 05 */, "A=03 cy=1 z=1", "A=FF alu=FF z=0 cy=0 pc=8201", 7, 0, 'A', "8201"},
    {"SUI_uses_A", {"D6", "01"} /* SUI 01 */, "A=10 B=00", "A=0F alu=F pc=8201", 7, 0, 'A', "8201"},
    {"SBI", {"DE", "03"} /* SBI 03 */, "A=05 cy=1", "A=02 alu=2 cy=0 pc=8201", 7, 0, 'A', "8201"},
    {"SBI_below_zero_gives_zero", {"DE", "05"} /* SBI 05 */, "A=03", "A=00 z=1 pc=8201", 7, 0, 'A', "8201"},
    {"ANI", {"E6", "0F"} /* ANI 0F */, "A=3C cy=1 z=1 s=1", "A=0C cy=0 z=0 pc=8201", 7, 0, 'A', "8201"},
    {"ANI_to_zero", {"E6", "00"} /* ANI 00 */, "A=3C", "A=00 z=1 pc=8201", 7, 0, 'A', "8201"},
    {"XRI", {"EE", "FF"} /* XRI FF */, "A=0F", "A=F0 pc=8201", 7, 0, 'A', "8201"},
    {"ORI", {"F6", "80"} /* ORI 80 */, "A=01", "A=81 pc=8201", 7, 0, 'A', "8201"},
    {"CPI_less", {"FE", "20"} /* CPI 20 */, "A=10", "cy=1 s=1 pc=8201", 7, 0, 'A', "8201"},
    {"CPI_equal", {"FE", "10"} /* CPI 10 */, "A=10 cy=1 s=1", "z=1 cy=0 s=0 pc=8201", 7, 0, 'A', "8201"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Immediate, second_group_instruction, ::testing::ValuesIn(immediate_cases), row_name);

constexpr std::string_view lit_buffer = "83F8=3F 83F9=06 83FA=5B 83FB=4F 83FC=66 83FD=6D 83FE=7D 83FF=07";
constexpr std::string_view dark_buffer = "83F8=00 83F9=00 83FA=00 83FB=00 83FC=00 83FD=00 83FE=00 83FF=00";
constexpr std::string_view lit_saved = "saved=3F.06.5B.4F.66.6D.7D.07";

std::string settings(std::initializer_list<std::string_view> parts)
{
    std::string joined;
    for (std::string_view part : parts) (joined += part) += ' ';
    return joined;
}

// Settings texts built from the buffer constants; they outlive the rows that point into them.
const std::string lit_a00 = settings({lit_buffer, "A=00"});
const std::string lit_aFE = settings({lit_buffer, "A=FE"});
const std::string dark_saved = settings({dark_buffer, "pc=8201", lit_saved});
const std::string dark_a01 = settings({dark_buffer, lit_saved, "A=01"});
const std::string dark_aFF = settings({dark_buffer, lit_saved, "A=FF"});
const std::string lit_pc = settings({lit_buffer, "pc=8201"});
const std::string lit_a01 = settings({lit_buffer, "A=01"});

// clang-format off
const std::vector<instruction_case> input_output_cases{
    {"IN_00_key_held", {"DB", "00"} /* IN 00 */, "A=3C key=05", "A=05 pc=8201", 10, 0, 'A', "8201"},
    {"IN_00_no_key_held", {"DB", "00"} /* IN 00 */, "A=3C key=FF", "A=FF pc=8201", 10, 0, 'A', "8201"},
    {"IN_00_before_any_key", {"DB", "00"} /* IN 00 */, "A=3C key=", "pc=8201", 10, 0, 'A', "8201"},
    {"IN_01_ignored", {"DB", "01"} /* IN 01 */, "A=3C key=05", "pc=8201", 10, 0, previous, "8201"},
    {"OUT_02_even_A_blanks", {"D3", "02"} /* OUT 02 */, lit_a00, dark_saved, 10, 0, 'A', "83FF"},
    {"OUT_02_FE_blanks", {"D3", "02"} /* OUT 02 */, lit_aFE, dark_saved, 10, 0, 'A', "83FF"},
    {"OUT_02_odd_A_restores", {"D3", "02"} /* OUT 02 */, dark_a01, lit_pc, 10, 0, 'A', "83FF"},
    {"OUT_02_FF_restores", {"D3", "02"} /* OUT 02 */, dark_aFF, lit_pc, 10, 0, 'A', "83FF"},
    {"OUT_02_restore_before_any_blanking", {"D3", "02"} /* OUT 02 */, lit_a01, "pc=8201", 10, 0, 'A', "83FF"},
    {"OUT_02_restore_upper_cases", {"D3", "02"} /* OUT 02 */, "A=01 saved=5d......", "83F8=5D pc=8201", 10, 0,
     'A', "83FF"},
    {"OUT_03_ignored", {"D3", "03"} /* OUT 03 */, lit_a00, "pc=8201", 10, 0, previous, "8201"},
    {"E7_returns_to_the_monitor", {"E7"}, "", "mode=addr", 0, 0, previous, "8200"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(InputOutput, second_group_instruction, ::testing::ValuesIn(input_output_cases), row_name);

// ---------------------------------------------------------------------------------------------------
TEST(UnassignedOpcodes, DoNothingAndTakeNoTime)
{
    for (std::string_view opcode :
         {"C7", "CF", "D7", "DF", "EF", "F7", "FF", "F3", "FB", "CB", "D9", "DD", "ED", "FD"}) {
        SCOPED_TRACE(opcode);
        machine_fixture f;
        prepare(f);
        f.load(program_address, {opcode, "12", "34"});
        f.m.current_mode = board_mode::run;
        f.m.pc = program_address;
        const machine_state before = f.m;
        EXPECT_EQ(f.execute(program_address), 0);
        EXPECT_EQ(f.m, before);
    }
}

TEST(UnassignedOpcodes, TextsThatNameNoSecondGroupOpcodeDoNothing)
{
    for (std::string_view command : {"a0", "Af", "A", "", "A00", "G0", " A", "00", "9F"}) {
        SCOPED_TRACE(command);
        machine_fixture f;
        prepare(f);
        const machine_state before = f.m;
        analize2(f.m, f.port, command);
        EXPECT_EQ(f.port.pumps, 0);
        EXPECT_EQ(f.m, before);
    }
}

// ---------------------------------------------------------------------------------------------------
struct display_port_fixture : machine_fixture {
    display_port_fixture()
    {
        prepare(*this);
        load(program_address, {"D3", "02"}); // OUT 02
        apply_settings(m, lit_buffer);
    }
    void out_with(std::string_view a)
    {
        set('A', a);
        execute(program_address);
    }
    std::string buffer()
    {
        std::string all;
        for (int address = display_buffer_first; address < display_buffer_first + display_buffer_size; ++address)
            all += at(address);
        return all;
    }
};

TEST(OutDisplayPort, BlankingThenRestoringShowsTheCodesAgain)
{
    display_port_fixture f;
    f.out_with("00");
    EXPECT_EQ(f.buffer(), "0000000000000000");
    f.out_with("01");
    EXPECT_EQ(f.buffer(), "3F065B4F666D7D07");
}

TEST(OutDisplayPort, SecondBlankingSavesTheDarkCodes)
{
    display_port_fixture f;
    f.out_with("00");
    f.out_with("00");
    for (const auto& saved : f.m.saved_display) EXPECT_EQ(saved, "00");
    f.out_with("01");
    EXPECT_EQ(f.buffer(), "0000000000000000");
}

// A single step runs in the panel's mode: every read of a buffer cell first echoes its own address into
// 83F8..83FB, so the blanking saves the echo, and the step ends showing the next address.
TEST(OutDisplayPort, SingleStepSavesWhatTheEchoLeftInTheBuffer)
{
    display_port_fixture f;
    mode(f.m, "addr");
    f.set('A', "00");
    button_step_MouseDown(f.m, f.port);

    const std::array<tavelin::cell_text, 8> saved{"7F", "4F", "71", "5d", "00", "00", "3F", "71"};
    EXPECT_EQ(f.m.saved_display, saved);
    EXPECT_EQ(f.m.current_address, "8202");
    EXPECT_EQ(f.port.joined_codes(), "7F5B3F5B00003F3F"); // 8202 and its "00"
}

// In a single step a read of A echoes into the display buffer, and an M operand inside the buffer
// changes between the first position (read after the fetch's echo) and the later ones (read after
// A's echo). The operand is read again for every position, as the board does; one read would give
// A = "77" and a carry.
TEST(SingleStep, BitwiseReadsItsOperandAgainForEveryPosition)
{
    machine_fixture f;
    prepare(f);
    mode(f.m, "addr");
    f.load(program_address, {"A6"}); // ANA M
    apply_settings(f.m, "A=FF H=83 L=FE");
    button_step_MouseDown(f.m, f.port);
    EXPECT_EQ(f.get('A'), "07"); // position 1 from "77", positions 2..8 from "07"
}

TEST(SingleStep, CompareReadsItsOperandAgainForTheCarry)
{
    machine_fixture f;
    prepare(f);
    mode(f.m, "addr");
    f.load(program_address, {"BE"}); // CMP M
    apply_settings(f.m, "A=50 H=83 L=FE cy=1 s=1 z=1");
    button_step_MouseDown(f.m, f.port);
    // The first read finds "5d", the later ones "4F": not equal, and not less.
    EXPECT_FALSE(f.m.flag_z);
    EXPECT_FALSE(f.m.flag_cy);
    EXPECT_FALSE(f.m.flag_s);
}

// ---------------------------------------------------------------------------------------------------
struct pc_case {
    std::string_view name;
    std::vector<std::string_view> program;
    std::string_view before;
    int pc_during_delay;
};

void PrintTo(const pc_case& row, std::ostream* os) { *os << row.name; }

class pc_during_delay : public ::testing::TestWithParam<pc_case> {};

// Some instructions move pc before their delay and some after it; a key handler running inside the
// delay sees the difference.
TEST_P(pc_during_delay, IsWhereTheInstructionLeftIt)
{
    const pc_case& row = GetParam();
    machine_fixture f;
    prepare(f);
    apply_settings(f.m, row.before);
    int address = program_address;
    for (std::string_view byte : row.program) f.at(address++) = cell_text::fitted(std::string(byte));
    int seen = -1;
    f.port.after_pumps(1, [&f, &seen] { seen = f.m.pc; });
    f.execute(program_address);
    EXPECT_EQ(seen, row.pc_during_delay) << dec_hex(seen);
}

INSTANTIATE_TEST_SUITE_P(
    SecondGroup, pc_during_delay,
    ::testing::Values(pc_case{"ADI", {"C6", "01"}, "", 0x8200}, pc_case{"ACI", {"CE", "01"}, "", 0x8200},
                      pc_case{"SUI", {"D6", "01"}, "", 0x8201}, pc_case{"SBI", {"DE", "01"}, "", 0x8201},
                      pc_case{"ANI", {"E6", "01"}, "", 0x8201}, pc_case{"CPI", {"FE", "01"}, "", 0x8201},
                      pc_case{"IN", {"DB", "00"}, "", 0x8201}, pc_case{"OUT", {"D3", "02"}, "", 0x8201},
                      pc_case{"F9", {"F9", "F0", "83"}, "", 0x8202}, pc_case{"JMP", {"C3", "00", "83"}, "", 0x82FF},
                      pc_case{"CNZ_not_taken", {"C4", "00", "83"}, "z=1", 0x8202},
                      pc_case{"PCHL", {"E9"}, "H=83 L=00", 0x82FF}),
    [](const ::testing::TestParamInfo<pc_case>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
TEST(RunLoop, NestedCallsAndReturnsComeBackToTheCaller)
{
    machine_fixture f;
    prepare(f);
    mode(f.m, "addr");
    f.load(0x8200, {"CD", "00", "83", "E7"}); // CALL 8300; E7
    f.load(0x8300, {"CD", "00", "84", "C9"}); // CALL 8400; RET
    f.load(0x8400, {"C9"});                   // RET
    button_run_MouseDown(f.m, f.port);

    EXPECT_EQ(f.m.current_mode, board_mode::addr);
    EXPECT_EQ(f.m.current_address, "8203");
    EXPECT_EQ(f.m.stack_pointer, "87FF");
    EXPECT_EQ(std::string(f.at(0x87FF)) + f.at(0x87FE) + f.at(0x87FD) + f.at(0x87FC), "03820383");
}

// The pump after JMP's delay lets the panel stop a program that jumps to itself.
TEST(RunLoop, JumpToItselfStopsAtTheExtraPump)
{
    machine_fixture f;
    prepare(f);
    mode(f.m, "addr");
    f.load(0x8200, {"C3", "00", "82"}); // JMP 8200
    const long first_jump_pumps = pumps_for(10) + 1;
    f.port.at_pump(first_jump_pumps, [&f] { mode(f.m, "addr"); });
    button_run_MouseDown(f.m, f.port);

    EXPECT_EQ(f.port.pumps, first_jump_pumps);
    EXPECT_EQ(f.m.current_mode, board_mode::addr);
    EXPECT_EQ(f.m.pc, 0x81FF); // stopped before the loop's own increment
}

} // namespace
} // namespace tavelin::testing
