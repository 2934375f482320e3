#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "processor/execution.h"
#include "support/machine_fixture.h"

namespace tavelin::testing {
namespace {

constexpr int program_start = 0x8200;

// One change of the machine: a register letter, "SP", the flags "cy" and "z" ("1" or "0"), or the
// four-digit address of a memory cell.
struct change {
    std::string_view key;
    std::string_view value;
};

void apply(machine_state& m, const change& c)
{
    if (c.key == "cy")
        m.flag_cy = c.value == "1";
    else if (c.key == "z")
        m.flag_z = c.value == "1";
    else if (c.key == "SP")
        m.stack_pointer = address_text::fitted(c.value);
    else if (c.key.size() == 1)
        m.registers.at(register_index(c.key[0])) = cell_text::fitted(std::string(c.value));
    else
        m.memory.at(static_cast<std::size_t>(hex_dec(c.key) - memory_first)) = cell_text::fitted(std::string(c.value));
}

void make_current(machine_state& m, char name) { m.current_register = register_letter(name); }

// The cells in which two machines differ, as "83F0: 5A != 00"; PrintTo leaves memory out.
std::string differing_cells(const machine_state& actual, const machine_state& expected)
{
    std::string cells;
    for (int i = 0; i < memory_size; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (actual.memory[slot] != expected.memory[slot])
            cells += dec_hex(memory_first + i) + ": " + actual.memory[slot] + " != " + expected.memory[slot] + "\n";
    }
    return cells;
}

// A machine ready for one instruction at 8200: every register of the group "00", and F, which no
// first-group instruction names, current, so an instruction that names no register leaves F current.
struct instruction_fixture : machine_fixture {
    explicit instruction_fixture(const std::vector<std::string_view>& program)
    {
        for (char name : std::string_view("ABCDEHL")) set(name, "00");
        make_current(m, 'F');
        for (std::size_t i = 0; i < program.size(); ++i)
            at(program_start + static_cast<int>(i)) = cell_text::fitted(std::string(program[i]));
    }
};

// ---------------------------------------------------------------------------------------------------
// Per-opcode vectors: the machine before, the changes an instruction makes, where pc ends, how long it
// takes, and which register and cell it touched last (in run mode, so nothing is echoed).

struct vector_case {
    std::string_view name;
    std::vector<std::string_view> program; // at 8200
    std::vector<change> before;
    std::vector<change> after; // everything else stays as it was
    int advance;               // pc on exit = 8200 + advance
    int states;
    char current_register; // 'F': the instruction named no register
    std::string_view current_address;
};

void PrintTo(const vector_case& c, std::ostream* os) { *os << c.name; }

class Instruction : public ::testing::TestWithParam<vector_case> {};

TEST_P(Instruction, ChangesExactlyWhatItsVectorSays)
{
    const vector_case& c = GetParam();
    instruction_fixture f(c.program);
    for (const change& item : c.before) apply(f.m, item);
    mode(f.m, "run");
    machine_state expected = f.m;
    for (const change& item : c.after) apply(expected, item);
    expected.pc = program_start + c.advance;
    make_current(expected, c.current_register);
    expected.current_address = address_text::fitted(c.current_address);

    const long pumps = f.execute(program_start);

    expected.alu_result = f.m.alu_result; // scratch of one instruction, not part of its effect
    EXPECT_EQ(differing_cells(f.m, expected), "");
    EXPECT_EQ(f.m, expected);
    EXPECT_EQ(pumps, pumps_for(c.states));
}

std::string case_name(const ::testing::TestParamInfo<vector_case>& info) { return std::string(info.param.name); }

// clang-format off
const std::vector<vector_case> register_pair_cases{
    {"LXI_B", {"01", "34", "12"} /* LXI B,1234 */, {}, {{"C", "34"}, {"B", "12"}}, 2, 10, 'B', "8202"},
    {"LXI_D", {"11", "78", "56"} /* LXI D,5678 */, {}, {{"E", "78"}, {"D", "56"}}, 2, 10, 'D', "8202"},
    {"LXI_H", {"21", "F0", "83"} /* LXI H,83F0 */, {}, {{"L", "F0"}, {"H", "83"}}, 2, 10, 'H', "8202"},
    {"LXI_SP_above_memory_gives_87FF", {"31", "00", "90"} /* LXI SP,9000 */, {{"SP", "8400"}}, {{"SP", "87FF"}}, 2, 10, 'F', "8201"},
    {"LXI_SP_below_memory_gives_8000", {"31", "00", "10"} /* LXI SP,1000 */, {}, {{"SP", "8000"}}, 2, 10, 'F', "8201"},
    {"LXI_SP_inside_memory", {"31", "F0", "83"} /* LXI SP,83F0 */, {}, {{"SP", "83F0"}}, 2, 10, 'F', "8201"},
    {"STAX_B", {"02"} /* STAX B */, {{"B", "83"}, {"C", "F0"}, {"A", "5A"}}, {{"83F0", "5A"}}, 0, 7, 'A', "83F0"},
    {"STAX_D", {"12"} /* STAX D */, {{"D", "84"}, {"E", "00"}, {"A", "C3"}}, {{"8400", "C3"}}, 0, 7, 'A', "8400"},
    {"LDAX_B", {"0A"} /* LDAX B */, {{"B", "83"}, {"C", "F0"}, {"83F0", "77"}}, {{"A", "77"}}, 0, 7, 'A', "83F0"},
    {"LDAX_D", {"1A"} /* LDAX D */, {{"D", "86"}, {"E", "01"}, {"8601", "E7"}}, {{"A", "E7"}}, 0, 7, 'A', "8601"},
    {"INX_B_carries_into_B", {"03"} /* INX B */, {{"B", "00"}, {"C", "FF"}}, {{"B", "01"}, {"C", "00"}}, 0, 5, 'C', "8200"},
    {"INX_B_FFFF_gives_0000_flags_kept", {"03"} /* INX B */, {{"B", "FF"}, {"C", "FF"}, {"cy", "1"}, {"z", "1"}}, {{"B", "00"}, {"C", "00"}}, 0, 5, 'C', "8200"},
    {"INX_D", {"13"} /* INX D */, {{"D", "12"}, {"E", "34"}}, {{"E", "35"}}, 0, 5, 'E', "8200"},
    {"INX_H_80FF_gives_8100", {"23"} /* INX H */, {{"H", "80"}, {"L", "FF"}}, {{"H", "81"}, {"L", "00"}}, 0, 5, 'L', "8200"},
    {"INX_SP_stays_at_87FF", {"33"} /* INX SP */, {{"SP", "87FF"}}, {}, 0, 5, 'F', "8200"},
    {"INX_SP_83FE_gives_83FF", {"33"} /* INX SP */, {{"SP", "83FE"}}, {{"SP", "83FF"}}, 0, 5, 'F', "8200"},
    {"DCX_B_0000_gives_FFFF", {"0B"} /* DCX B */, {{"B", "00"}, {"C", "00"}}, {{"B", "FF"}, {"C", "FF"}}, 0, 5, 'C', "8200"},
    {"DCX_B_borrows_from_B", {"0B"} /* DCX B */, {{"B", "01"}, {"C", "00"}}, {{"B", "00"}, {"C", "FF"}}, 0, 5, 'C', "8200"},
    {"DCX_B_low_byte_only", {"0B"} /* DCX B */, {{"B", "00"}, {"C", "05"}}, {{"C", "04"}}, 0, 5, 'C', "8200"},
    {"DCX_D", {"1B"} /* DCX D */, {{"D", "10"}, {"E", "00"}}, {{"D", "0F"}, {"E", "FF"}}, 0, 5, 'E', "8200"},
    {"DCX_H", {"2B"} /* DCX H */, {{"H", "80"}, {"L", "00"}}, {{"H", "7F"}, {"L", "FF"}}, 0, 5, 'L', "8200"},
    {"DCX_SP_stays_at_8000", {"3B"} /* DCX SP */, {{"SP", "8000"}}, {}, 0, 5, 'F', "8200"},
    {"DCX_SP_83F0_gives_83EF", {"3B"} /* DCX SP */, {{"SP", "83F0"}}, {{"SP", "83EF"}}, 0, 5, 'F', "8200"},
    {"DAD_B_overflow_gives_0000_and_carry", {"09"} /* DAD B */, {{"H", "80"}, {"L", "00"}, {"B", "80"}, {"C", "00"}}, {{"H", "00"}, {"L", "00"}, {"cy", "1"}}, 0, 10, 'L', "8200"},
    {"DAD_B_clears_carry_keeps_zero", {"09"} /* DAD B */, {{"H", "80"}, {"L", "00"}, {"B", "00"}, {"C", "01"}, {"cy", "1"}, {"z", "1"}}, {{"L", "01"}, {"cy", "0"}}, 0, 10, 'L', "8200"},
    {"DAD_D", {"19"} /* DAD D */, {{"H", "12"}, {"L", "34"}, {"D", "01"}, {"E", "01"}}, {{"H", "13"}, {"L", "35"}}, 0, 10, 'L', "8200"},
    {"DAD_H_doubles_4000", {"29"} /* DAD H */, {{"H", "40"}, {"L", "00"}}, {{"H", "80"}}, 0, 10, 'L', "8200"},
    {"DAD_H_8000_overflows", {"29"} /* DAD H */, {{"H", "80"}, {"L", "00"}}, {{"H", "00"}, {"cy", "1"}}, 0, 10, 'L', "8200"},
    {"DAD_SP", {"39"} /* DAD SP */, {{"H", "00"}, {"L", "10"}, {"SP", "83F0"}}, {{"H", "84"}, {"L", "00"}}, 0, 10, 'L', "8200"},
    {"SHLD", {"22", "F0", "83"} /* SHLD 83F0 */, {{"H", "12"}, {"L", "34"}}, {{"83F0", "34"}, {"83F1", "12"}}, 2, 16, 'H', "83F1"},
    {"LHLD", {"2A", "F0", "83"} /* LHLD 83F0 */, {{"83F0", "34"}, {"83F1", "12"}}, {{"L", "34"}, {"H", "12"}}, 2, 16, 'H', "83F1"},
    {"LHLD_across_a_page", {"2A", "FF", "83"} /* LHLD 83FF */, {{"83FF", "01"}, {"8400", "02"}}, {{"L", "01"}, {"H", "02"}}, 2, 16, 'H', "8400"},
    {"STA", {"32", "F0", "83"} /* STA 83F0 */, {{"A", "5A"}}, {{"83F0", "5A"}}, 2, 13, 'A', "83F0"},
    {"LDA", {"3A", "F0", "83"} /* LDA 83F0 */, {{"83F0", "C3"}}, {{"A", "C3"}}, 2, 13, 'A', "83F0"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(RegisterPairs, Instruction, ::testing::ValuesIn(register_pair_cases), case_name);

// clang-format off
const std::vector<vector_case> single_register_cases{
    {"INR_B_FF_gives_00_and_zero_carry_kept", {"04"} /* INR B */, {{"B", "FF"}, {"cy", "1"}}, {{"B", "00"}, {"z", "1"}}, 0, 5, 'B', "8200"},
    {"INR_B_0F_gives_10_and_clears_zero", {"04"} /* INR B */, {{"B", "0F"}, {"z", "1"}, {"cy", "1"}}, {{"B", "10"}, {"z", "0"}}, 0, 5, 'B', "8200"},
    {"INR_C", {"0C"} /* INR C */, {{"C", "41"}}, {{"C", "42"}}, 0, 5, 'C', "8200"},
    {"INR_L", {"2C"} /* INR L */, {{"L", "7F"}}, {{"L", "80"}}, 0, 5, 'L', "8200"},
    {"INR_A", {"3C"} /* INR A */, {{"A", "09"}}, {{"A", "0A"}}, 0, 5, 'A', "8200"},
    {"DCR_B_01_gives_00_and_zero", {"05"} /* DCR B */, {{"B", "01"}}, {{"B", "00"}, {"z", "1"}}, 0, 5, 'B', "8200"},
    {"DCR_B_00_gives_FF_and_clears_zero", {"05"} /* DCR B */, {{"B", "00"}, {"z", "1"}, {"cy", "1"}}, {{"B", "FF"}, {"z", "0"}}, 0, 5, 'B', "8200"},
    {"DCR_E_stores_two_digits", {"1D"} /* DCR E */, {{"E", "06"}}, {{"E", "05"}}, 0, 5, 'E', "8200"},
    {"DCR_H", {"25"} /* DCR H */, {{"H", "84"}}, {{"H", "83"}}, 0, 5, 'H', "8200"},
    {"DCR_A", {"3D"} /* DCR A */, {{"A", "10"}}, {{"A", "0F"}}, 0, 5, 'A', "8200"},
    {"DCR_M_10_gives_0F", {"35"} /* DCR M */, {{"H", "83"}, {"L", "F0"}, {"83F0", "10"}}, {{"83F0", "0F"}}, 0, 10, 'L', "83F0"},
    {"DCR_M_00_gives_FF", {"35"} /* DCR M */, {{"H", "83"}, {"L", "F0"}, {"83F0", "00"}, {"z", "1"}}, {{"83F0", "FF"}, {"z", "0"}}, 0, 10, 'L', "83F0"},
    {"INR_M_09_stores_0A", {"34"} /* INR M */, {{"H", "83"}, {"L", "F0"}, {"83F0", "09"}}, {{"83F0", "0A"}}, 0, 10, 'L', "83F0"},
    {"INR_M_FF_gives_00_and_zero", {"34"} /* INR M */, {{"H", "83"}, {"L", "F0"}, {"83F0", "FF"}}, {{"83F0", "00"}, {"z", "1"}}, 0, 10, 'L', "83F0"},
    {"MVI_B", {"06", "C3"} /* MVI B,C3 */, {}, {{"B", "C3"}}, 1, 7, 'B', "8201"},
    {"MVI_L", {"2E", "F0"} /* MVI L,F0 */, {}, {{"L", "F0"}}, 1, 7, 'L', "8201"},
    {"MVI_A", {"3E", "05"} /* MVI A,05 */, {}, {{"A", "05"}}, 1, 7, 'A', "8201"},
    {"MVI_M", {"36", "5A"} /* MVI M,5A */, {{"H", "83"}, {"L", "F0"}}, {{"83F0", "5A"}}, 1, 10, 'L', "83F0"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(SingleRegister, Instruction, ::testing::ValuesIn(single_register_cases), case_name);

// clang-format off
const std::vector<vector_case> accumulator_cases{
    {"RLC_81_gives_03_and_carry", {"07"} /* RLC */, {{"A", "81"}}, {{"A", "03"}, {"cy", "1"}}, 0, 4, 'A', "8200"},
    {"RLC_01_gives_02_and_clears_carry", {"07"} /* RLC */, {{"A", "01"}, {"cy", "1"}}, {{"A", "02"}, {"cy", "0"}}, 0, 4, 'A', "8200"},
    {"RRC_81_gives_C0_and_carry", {"0F"} /* RRC */, {{"A", "81"}}, {{"A", "C0"}, {"cy", "1"}}, 0, 4, 'A', "8200"},
    {"RRC_02_gives_01_and_clears_carry", {"0F"} /* RRC */, {{"A", "02"}, {"cy", "1"}}, {{"A", "01"}, {"cy", "0"}}, 0, 4, 'A', "8200"},
    {"RAL_80_gives_00_and_carry_zero_kept", {"17"} /* RAL */, {{"A", "80"}}, {{"A", "00"}, {"cy", "1"}}, 0, 4, 'A', "8200"},
    {"RAL_shifts_the_carry_in", {"17"} /* RAL */, {{"A", "01"}, {"cy", "1"}}, {{"A", "03"}, {"cy", "0"}}, 0, 4, 'A', "8200"},
    {"RAR_01_with_carry_gives_80_and_carry", {"1F"} /* RAR */, {{"A", "01"}, {"cy", "1"}}, {{"A", "80"}}, 0, 4, 'A', "8200"},
    {"RAR_FE_without_carry_gives_7F", {"1F"} /* RAR */, {{"A", "FE"}}, {{"A", "7F"}}, 0, 4, 'A', "8200"},
    {"DAA_2A_gives_42_and_clears_carry", {"27"} /* DAA */, {{"A", "2A"}, {"cy", "1"}}, {{"A", "42"}, {"cy", "0"}}, 0, 4, 'A', "8200"},
    {"DAA_FF_gives_55_and_carry", {"27"} /* DAA */, {{"A", "FF"}}, {{"A", "55"}, {"cy", "1"}}, 0, 4, 'A', "8200"},
    {"DAA_64_gives_00_and_carry_zero_kept", {"27"} /* DAA */, {{"A", "64"}}, {{"A", "00"}, {"cy", "1"}}, 0, 4, 'A', "8200"},
    {"DAA_05_stays_05", {"27"} /* DAA */, {{"A", "05"}}, {}, 0, 4, 'A', "8200"},
    {"CMA_01_gives_FE_flags_kept", {"2F"} /* CMA */, {{"A", "01"}, {"cy", "1"}, {"z", "1"}}, {{"A", "FE"}}, 0, 4, 'A', "8200"},
    {"CMA_0F_gives_F0", {"2F"} /* CMA */, {{"A", "0F"}}, {{"A", "F0"}}, 0, 4, 'A', "8200"},
    {"CMA_FE_gives_01", {"2F"} /* CMA */, {{"A", "FE"}}, {{"A", "01"}}, 0, 4, 'A', "8200"},
    // A text that is no byte goes through its shorter bit text: "0G" gives "0000".
    {"RLC_on_a_text_that_is_no_byte", {"07"} /* RLC */, {{"A", "0G"}, {"cy", "1"}}, {{"A", "00"}, {"cy", "0"}}, 0, 4, 'A', "8200"},
    {"CMA_on_a_text_that_is_no_byte", {"2F"} /* CMA */, {{"A", "0G"}}, {{"A", "0F"}}, 0, 4, 'A', "8200"},
    {"STC_sets_carry", {"37"} /* STC */, {}, {{"cy", "1"}}, 0, 4, 'F', "8200"},
    {"STC_keeps_a_set_carry", {"37"} /* STC */, {{"cy", "1"}}, {}, 0, 4, 'F', "8200"},
    {"CMC_clears_a_set_carry", {"3F"} /* CMC */, {{"cy", "1"}}, {{"cy", "0"}}, 0, 4, 'F', "8200"},
    {"CMC_sets_a_clear_carry", {"3F"} /* CMC */, {}, {{"cy", "1"}}, 0, 4, 'F', "8200"},
    {"NOP", {"00"} /* NOP */, {{"cy", "1"}, {"z", "1"}}, {}, 0, 4, 'F', "8200"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Accumulator, Instruction, ::testing::ValuesIn(accumulator_cases), case_name);

// clang-format off
const std::vector<vector_case> move_cases{
    {"MOV_A_B_flags_kept", {"78"} /* MOV A,B */, {{"B", "3C"}, {"cy", "1"}, {"z", "1"}}, {{"A", "3C"}}, 0, 5, 'A', "8200"},
    {"MOV_B_B_names_no_register", {"40"} /* MOV B,B */, {{"B", "3C"}}, {}, 0, 5, 'F', "8200"},
    {"MOV_A_A_names_no_register", {"7F"} /* MOV A,A */, {{"A", "3C"}}, {}, 0, 5, 'F', "8200"},
    {"MOV_E_H", {"5C"} /* MOV E,H */, {{"H", "12"}}, {{"E", "12"}}, 0, 5, 'E', "8200"},
    {"MOV_H_L", {"65"} /* MOV H,L */, {{"L", "F0"}}, {{"H", "F0"}}, 0, 5, 'H', "8200"},
    {"MOV_C_A", {"4F"} /* MOV C,A */, {{"A", "77"}}, {{"C", "77"}}, 0, 5, 'C', "8200"},
    {"MOV_D_C", {"51"} /* MOV D,C */, {{"C", "9A"}}, {{"D", "9A"}}, 0, 5, 'D', "8200"},
    {"MOV_M_H_reads_H_last", {"74"} /* MOV M,H */, {{"H", "83"}, {"L", "F8"}}, {{"83F8", "83"}}, 0, 7, 'H', "83F8"},
    {"MOV_M_L", {"75"} /* MOV M,L */, {{"H", "83"}, {"L", "F8"}}, {{"83F8", "F8"}}, 0, 7, 'L', "83F8"},
    {"MOV_M_A", {"77"} /* MOV M,A */, {{"A", "5A"}, {"H", "83"}, {"L", "F0"}}, {{"83F0", "5A"}}, 0, 7, 'A', "83F0"},
    {"MOV_M_B", {"70"} /* MOV M,B */, {{"B", "E7"}, {"H", "84"}, {"L", "00"}}, {{"8400", "E7"}}, 0, 7, 'B', "8400"},
    {"MOV_L_M", {"6E"} /* MOV L,M */, {{"H", "83"}, {"L", "F0"}, {"83F0", "F1"}}, {{"L", "F1"}}, 0, 7, 'L', "83F0"},
    {"MOV_A_M", {"7E"} /* MOV A,M */, {{"H", "83"}, {"L", "F0"}, {"83F0", "C3"}}, {{"A", "C3"}}, 0, 7, 'A', "83F0"},
    {"MOV_D_M", {"56"} /* MOV D,M */, {{"H", "83"}, {"L", "F0"}, {"83F0", "01"}}, {{"D", "01"}}, 0, 7, 'D', "83F0"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Moves, Instruction, ::testing::ValuesIn(move_cases), case_name);

// clang-format off
const std::vector<vector_case> add_subtract_cases{
    {"ADD_B_overflow_stores_00_clears_carry", {"80"} /* ADD B */, {{"A", "F0"}, {"B", "20"}, {"cy", "1"}}, {{"A", "00"}, {"z", "1"}, {"cy", "0"}}, 0, 4, 'A', "8200"},
    {"ADD_B_12_34_gives_46", {"80"} /* ADD B */, {{"A", "12"}, {"B", "34"}, {"z", "1"}}, {{"A", "46"}, {"z", "0"}}, 0, 4, 'A', "8200"},
    {"ADD_B_00_00_gives_00_and_zero", {"80"} /* ADD B */, {}, {{"z", "1"}}, 0, 4, 'A', "8200"},
    {"ADD_L", {"85"} /* ADD L */, {{"A", "01"}, {"L", "02"}}, {{"A", "03"}}, 0, 4, 'A', "8200"},
    {"ADD_A_80_overflows_to_00", {"87"} /* ADD A */, {{"A", "80"}}, {{"A", "00"}, {"z", "1"}}, 0, 4, 'A', "8200"},
    {"ADD_A_doubles", {"87"} /* ADD A */, {{"A", "21"}}, {{"A", "42"}}, 0, 4, 'A', "8200"},
    {"ADD_M", {"86"} /* ADD M */, {{"A", "05"}, {"H", "83"}, {"L", "F0"}, {"83F0", "10"}}, {{"A", "15"}}, 0, 7, 'A', "83F0"},
    {"ADC_B_overflow_stores_00_and_carry", {"88"} /* ADC B */, {{"A", "F0"}, {"B", "20"}}, {{"A", "00"}, {"z", "1"}, {"cy", "1"}}, 0, 4, 'A', "8200"},
    {"ADC_B_does_not_add_the_carry", {"88"} /* ADC B */, {{"A", "01"}, {"B", "01"}, {"cy", "1"}}, {{"A", "02"}, {"cy", "0"}}, 0, 4, 'A', "8200"},
    {"ADC_E", {"8B"} /* ADC E */, {{"A", "10"}, {"E", "20"}}, {{"A", "30"}}, 0, 4, 'A', "8200"},
    {"ADC_A_overflow", {"8F"} /* ADC A */, {{"A", "80"}}, {{"A", "00"}, {"z", "1"}, {"cy", "1"}}, 0, 4, 'A', "8200"},
    {"ADC_M_overflow", {"8E"} /* ADC M */, {{"A", "01"}, {"H", "83"}, {"L", "F0"}, {"83F0", "FF"}}, {{"A", "00"}, {"z", "1"}, {"cy", "1"}}, 0, 7, 'A', "83F0"},
    {"SUB_B_05_03_gives_02", {"90"} /* SUB B */, {{"A", "05"}, {"B", "03"}, {"z", "1"}}, {{"A", "02"}, {"z", "0"}}, 0, 4, 'A', "8200"},
    {"SUB_B_equal_gives_00_and_zero", {"90"} /* SUB B */, {{"A", "42"}, {"B", "42"}}, {{"A", "00"}, {"z", "1"}}, 0, 4, 'A', "8200"},
    {"SUB_B_below_zero_gives_FF_clears_carry", {"90"} /* SUB B */, {{"A", "03"}, {"B", "05"}, {"cy", "1"}, {"z", "1"}}, {{"A", "FF"}, {"z", "0"}, {"cy", "0"}}, 0, 4, 'A', "8200"},
    {"SUB_E", {"93"} /* SUB E */, {{"A", "30"}, {"E", "10"}}, {{"A", "20"}}, 0, 4, 'A', "8200"},
    {"SUB_M_keeps_the_carry", {"96"} /* SUB M */, {{"A", "05"}, {"H", "83"}, {"L", "F0"}, {"83F0", "03"}, {"cy", "1"}}, {{"A", "02"}}, 0, 7, 'A', "83F0"},
    {"SUB_M_below_zero_gives_FF", {"96"} /* SUB M */, {{"A", "03"}, {"H", "83"}, {"L", "F0"}, {"83F0", "05"}, {"z", "1"}}, {{"A", "FF"}, {"z", "0"}}, 0, 7, 'A', "83F0"},
    {"SUB_A_gives_00_unread", {"97"} /* SUB A */, {{"A", "5A"}, {"cy", "1"}}, {{"A", "00"}, {"z", "1"}, {"cy", "0"}}, 0, 4, 'A', "8200"},
    {"SBB_B_below_zero_floors_to_00", {"98"} /* SBB B */, {{"A", "03"}, {"B", "05"}, {"cy", "1"}}, {{"A", "00"}, {"z", "1"}, {"cy", "0"}}, 0, 4, 'A', "8200"},
    {"SBB_B_05_03_gives_02", {"98"} /* SBB B */, {{"A", "05"}, {"B", "03"}, {"z", "1"}}, {{"A", "02"}, {"z", "0"}}, 0, 4, 'A', "8200"},
    {"SBB_H", {"9C"} /* SBB H */, {{"A", "90"}, {"H", "10"}}, {{"A", "80"}}, 0, 4, 'A', "8200"},
    {"SBB_M_clears_the_carry", {"9E"} /* SBB M */, {{"A", "10"}, {"H", "83"}, {"L", "F0"}, {"83F0", "01"}, {"cy", "1"}}, {{"A", "0F"}, {"cy", "0"}}, 0, 7, 'A', "83F0"},
    {"SBB_M_below_zero_floors_to_00", {"9E"} /* SBB M */, {{"A", "01"}, {"H", "83"}, {"L", "F0"}, {"83F0", "10"}}, {{"A", "00"}, {"z", "1"}}, 0, 7, 'A', "83F0"},
    {"SBB_A_gives_00_unread", {"9F"} /* SBB A */, {{"A", "5A"}, {"cy", "1"}}, {{"A", "00"}, {"z", "1"}, {"cy", "0"}}, 0, 4, 'A', "8200"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(AddSubtract, Instruction, ::testing::ValuesIn(add_subtract_cases), case_name);

// ---------------------------------------------------------------------------------------------------
// The opcodes the group does not execute, and texts that name none of its opcodes, do nothing at all
// (the pacing of every executed one is checked against the opcode table).

constexpr std::array<std::uint8_t, 8> unassigned{0x08, 0x10, 0x18, 0x20, 0x28, 0x30, 0x38, 0x76};

// A machine whose registers and operand bytes point into memory, with opcode at 8200.
instruction_fixture busy_machine(int opcode)
{
    instruction_fixture f({hex_width(opcode, 2), "F0", "83"});
    for (const change& item : std::vector<change>{
             {"A", "5A"}, {"B", "83"}, {"C", "F4"}, {"D", "83"}, {"E", "F8"}, {"H", "83"}, {"L", "F0"}, {"SP", "8400"}})
        apply(f.m, item);
    return f;
}

TEST(FirstGroup, UnassignedOpcodesAndForeignTextsDoNothing)
{
    std::vector<std::string> texts{"", "0", "3e", "3E0", " 3E", "G0", "A0", "E7", "FF"};
    for (std::uint8_t opcode : unassigned) texts.push_back(hex_width(opcode, 2));
    for (const std::string& text : texts) {
        SCOPED_TRACE("\"" + text + "\"");
        instruction_fixture f = busy_machine(0x00);
        mode(f.m, "addr"); // any access would echo into the display buffer here
        const machine_state before = f.m;
        const long pumps_before = f.port.pumps;
        analize1(f.m, f.port, text);
        EXPECT_EQ(f.port.pumps, pumps_before);
        EXPECT_EQ(differing_cells(f.m, before), "");
        EXPECT_EQ(f.m, before);
    }
}

TEST(FirstGroup, UnassignedOpcodesAndHltDoNotStopARun)
{
    instruction_fixture f({"08", "76", "3E", "05", "E7"}); // -, HLT, MVI A,05, return to the monitor
    const long pumps_before = f.port.pumps;
    button_run_MouseDown(f.m, f.port);
    EXPECT_EQ(f.get('A'), "05");
    EXPECT_EQ(f.m.current_address, "8204");
    EXPECT_EQ(f.port.pumps - pumps_before, pumps_for(7)); // only MVI takes time
}

// ---------------------------------------------------------------------------------------------------
// Single steps: outside a run every access echoes, so the panel shows which register and cell an
// instruction touched last. In "reg" mode the right half keeps the last register named.

struct step_case {
    std::string_view name;
    std::string_view panel_mode;
    std::vector<std::string_view> program; // at 8200
    std::vector<change> before;
    std::vector<change> after; // memory the instruction writes
    std::string_view codes;    // the eight indicators after the step
    char current_register;
    std::string_view next_address;
};

void PrintTo(const step_case& c, std::ostream* os) { *os << c.name; }

class SingleStep : public ::testing::TestWithParam<step_case> {};

TEST_P(SingleStep, ShowsTheLastAccesses)
{
    const step_case& c = GetParam();
    instruction_fixture f(c.program);
    for (const change& item : c.before) apply(f.m, item);
    mode(f.m, c.panel_mode);
    register_(f.m, "D", "3C"); // in "reg" mode the panel shows D-3C before the step

    button_step_MouseDown(f.m, f.port);

    EXPECT_EQ(f.port.joined_codes(), c.codes);
    EXPECT_EQ(register_text(f.m.current_register), std::string(1, c.current_register));
    EXPECT_EQ(f.m.current_address, c.next_address);
    for (const change& item : c.after) EXPECT_EQ(f.at(hex_dec(item.key)), item.value) << item.key;
}

std::string step_name(const ::testing::TestParamInfo<step_case>& info) { return std::string(info.param.name); }

// Codes: 8 7F, 2 5B, 0 3F, 1 06, 3 4F, F 71, H 76, L 38, C 39, D 5E, A 77, 5 6D, - 40, blank 00.
// clang-format off
const std::vector<step_case> step_cases{
    {"MOV_M_H_shows_H", "reg", {"74"} /* MOV M,H */, {{"H", "83"}, {"L", "F0"}}, {{"83F0", "83"}},
     "7F5B3F06" "76407F4F", 'H', "8201"},
    {"MOV_M_L_shows_L", "reg", {"75"} /* MOV M,L */, {{"H", "83"}, {"L", "F0"}}, {{"83F0", "F0"}},
     "7F5B3F06" "3840713F", 'L', "8201"},
    {"DCR_M_shows_L", "reg", {"35"} /* DCR M */, {{"H", "82"}, {"L", "10"}, {"8210", "10"}}, {{"8210", "0F"}},
     "7F5B3F06" "3840063F", 'L', "8201"},
    {"INX_B_shows_the_new_C", "reg", {"03"} /* INX B */, {{"B", "00"}, {"C", "FF"}}, {},
     "7F5B3F06" "39403F3F", 'C', "8201"},
    {"SUB_M_shows_A", "reg", {"96"} /* SUB M */, {{"A", "05"}, {"H", "83"}, {"L", "F0"}, {"83F0", "03"}}, {},
     "7F5B3F06" "77403F5B", 'A', "8201"},
    {"SHLD_shows_H_and_the_byte_after_it", "reg", {"22", "F0", "83"} /* SHLD 83F0 */, {{"H", "12"}, {"L", "34"}},
     {{"83F0", "34"}, {"83F1", "12"}}, "7F5B3F4F" "7640065B", 'H', "8203"},
    {"MOV_B_B_keeps_the_register_shown", "reg", {"40"} /* MOV B,B */, {{"B", "77"}}, {},
     "7F5B3F06" "5E404F39", 'D', "8201"},
    {"DCR_M_on_the_next_cell_shows_its_new_content", "addr", {"35"} /* DCR M */, {{"H", "82"}, {"L", "01"}, {"8201", "10"}},
     {{"8201", "0F"}}, "7F5B3F06" "00003F71", 'L', "8201"},
    {"MVI_M_on_the_next_cell_shows_the_byte", "addr", {"36", "5A"} /* MVI M,5A */, {{"H", "82"}, {"L", "02"}},
     {{"8202", "5A"}}, "7F5B3F5B" "00006D77", 'L', "8202"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Echo, SingleStep, ::testing::ValuesIn(step_cases), step_name);

} // namespace
} // namespace tavelin::testing
