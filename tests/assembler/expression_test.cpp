// Values of operand expressions, seen through DW (two bytes, low first).

#include <gtest/gtest.h>

#include "assembly_fixture.h"
#include "source_name.h"

namespace tavelin::assembler {
namespace {

using testing::bytes_of;

// An expression and the word that DW writes for it. Negative results are given in two's
// complement, so -2*3 is listed as 0xFFFA.
struct value_case {
    const char* expression;
    int value; // as a 16-bit word
};

class Expression : public ::testing::TestWithParam<value_case> {};

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique
// within a table, so an expression like 3+4*8 cannot be used as it stands.
std::string expression_name(const ::testing::TestParamInfo<value_case>& info)
{
    return testing::name_of_source(info.param.expression);
}

TEST_P(Expression, HasItsValue)
{
    const auto bytes = bytes_of(std::string(" DW ") + GetParam().expression);
    ASSERT_EQ(bytes.size(), 2u);
    // The shift binds tighter than the or, and both bytes are widened to int first, so the high
    // byte is not lost: FA and FF give 0xFFFA.
    EXPECT_EQ(bytes[0] | bytes[1] << 8, GetParam().value) << GetParam().expression;
}

// $ is 8200H because the DW is the first statement. Inside quotes a doubled quote stands for one,
// so '''' is 27H.
INSTANTIATE_TEST_SUITE_P(Numbers, Expression,
                         ::testing::Values(value_case{"255", 255}, value_case{"255D", 255}, value_case{"0FFH", 0xFF},
                                           value_case{"0ffh", 0xFF}, value_case{"1010B", 10}, value_case{"377O", 255},
                                           value_case{"377Q", 255}, value_case{"65535", 0xFFFF}, value_case{"0", 0},
                                           value_case{"'A'", 0x41}, value_case{"''''", 0x27}, value_case{"$", 0x8200}),
                         expression_name);

// Rows are chosen so that a wrong grouping changes the value. 10-2-3 is 5 from the left but 11
// from the right. MOD ranks with *, so 2+17 mod 5*2 is 2+2*2 = 6. HIGH binds before +, giving
// 12H+1. Division drops the fraction towards zero: -7/2 is -3, or 0xFFFD.
INSTANTIATE_TEST_SUITE_P(Precedence, Expression,
                         ::testing::Values(value_case{"3+4*8", 35}, value_case{"(3+4)*8", 56}, value_case{"10-2-3", 5},
                                           value_case{"100/10/5", 2}, value_case{"17 MOD 5", 2},
                                           value_case{"2+17 mod 5*2", 6}, value_case{"-2*3", 0xFFFA},
                                           value_case{"-(2+3)", 0xFFFB}, value_case{"--5", 5}, value_case{"+5-+2", 3},
                                           value_case{"7/2", 3}, value_case{"-7/2", 0xFFFD},
                                           value_case{"HIGH(1234H)", 0x12}, value_case{"LOW(1234H)", 0x34},
                                           value_case{"HIGH 1234H+1", 0x13}, value_case{"HIGH(-1)", 0xFF},
                                           value_case{"LOW($)+1", 1}, value_case{"((((1))))", 1},
                                           value_case{"'A'+1", 0x42}, value_case{"8200H-$", 0}),
                         expression_name);

} // namespace
} // namespace tavelin::assembler
