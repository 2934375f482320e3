#include <gtest/gtest.h>

#include "runner/expectation.h"
#include "sample_result.h"

namespace tavelin::runner {
namespace {

run_result sample()
{
    return sample_result("Prog.hex");
}

std::vector<std::string> differences(std::string_view wanted)
{
    user_message error;
    const auto e = expectation::parse(wanted, error);
    EXPECT_TRUE(e) << error;
    std::vector<std::string> found;
    if (!e) return {"unparsed"};
    for (const user_message& difference : e->differences(sample())) found.push_back(difference.english());
    return found;
}

TEST(Expectation, ASubsetThatHoldsIsMetWithHexOfEitherCase)
{
    EXPECT_TRUE(differences(R"({})").empty());
    EXPECT_TRUE(differences(R"({"stop": "self-jump", "registers": {"A": "05", "C": null}})").empty());
    EXPECT_TRUE(differences(R"({"pc": "8212", "sp": "87ff", "flags": {"Z": 1, "CY": 0},
                               "display": ["3f", "06", "5b", "4f", "66", "6d", "7d", "07"],
                               "instructions": 1234, "states": 9876, "file": "Prog.hex"})")
                    .empty());
}

TEST(Expectation, NamesEveryFieldThatDiffers)
{
    EXPECT_EQ(differences(R"({"stop": "monitor", "registers": {"A": "06", "B": null, "C": "00"}, "flags": {"Z": 0},
                              "display": ["3F", "06", "5B", "4F", "66", "6D", "7D", "00"], "file": "prog.hex"})"),
              (std::vector<std::string>{
                  "stop is self-jump, not monitor",
                  "registers.A is 05, not 06",
                  "registers.B is 07, not null",
                  "registers.C is null, not 00",
                  "flags.Z is 1, not 0",
                  "display is [\"3F\", \"06\", \"5B\", \"4F\", \"66\", \"6D\", \"7D\", \"07\"], not [\"3F\", \"06\", \"5B\", "
                  "\"4F\", \"66\", \"6D\", \"7D\", \"00\"]",
                  "file is Prog.hex, not prog.hex",
              }));
}

struct bad_expectation {
    const char* name;
    const char* text;
    const char* error;
};

class ExpectationRefuses : public ::testing::TestWithParam<bad_expectation> {};

TEST_P(ExpectationRefuses, BeforeAnyRun)
{
    user_message error;
    EXPECT_FALSE(expectation::parse(GetParam().text, error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExpectationRefuses,
    ::testing::Values(
        bad_expectation{"UnknownField", R"({"regs": {}})",
                        "--expect names the field \"regs\", which no result has (file, stop, pc, sp, "
                        "registers, flags, display, instructions, states)"},
        bad_expectation{"UnknownRegister", R"({"registers": {"M": "00"}})",
                        "--expect's registers has no field \"M\" (registers are A, B, C, D, E, H, L, F)"},
        bad_expectation{"RegisterAsNumber", R"({"registers": {"A": 5}})",
                        "--expect's registers.A must be a text or null, not a number"},
        bad_expectation{"FlagNeither0Nor1", R"({"flags": {"CY": 2}})",
                        "--expect's flags.CY must be 0 or 1, not a number"},
        bad_expectation{"UnknownFlag", R"({"flags": {"C": 1}})",
                        "--expect's flags has no field \"C\" (flags are CY, Z, S, P)"},
        bad_expectation{"UnknownStop", R"({"stop": "halt"})",
                        "--expect's stop must be \"monitor\", \"end of memory\", \"self-jump\" or \"budget\", not \"halt\""},
        bad_expectation{"PcAsNumber", R"({"pc": 8212})", "--expect's pc must be a text, not a number"},
        bad_expectation{"DisplayOfOneText", R"({"display": ["00"]})",
                        "--expect's display must be a list of eight texts, not a list"},
        bad_expectation{"InstructionsAsText", R"({"instructions": "5"})",
                        "--expect's instructions must be a number, not a text"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavelin::runner
