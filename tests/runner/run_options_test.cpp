/*
 * Checks how a list of command-line arguments becomes either a set of run options or one error
 * text. Every test sends its list through the same small helper and then looks at one side of the
 * result: the accepted lists are compared field by field, the refused ones by their whole error
 * text. The accepting tests assert that the options are present before they read them, so a
 * refusal ends the test and prints its reason. The refusals form a table that one parameterised
 * test walks, so a new refusal needs only a new row. No test creates a file: names such as a.hex
 * are plain text here.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runner/run_options.h"

namespace tavelin::runner {
namespace {

// The vector lets a test write its arguments as a braced list, with {} for none. The views point
// at string literals, which live as long as the program.
options_result parse(std::vector<std::string_view> arguments) { return parse_run_options(arguments); }

TEST(RunOptions, DefaultsForFilesAlone)
{
    const auto result = parse({"a.hex", "b.hex"});
    ASSERT_TRUE(result.options) << result.error;
    const run_options& o = *result.options;
    EXPECT_EQ(o.files, (std::vector<std::string>{"a.hex", "b.hex"}));
    EXPECT_FALSE(o.from);
    EXPECT_EQ(o.max_instructions, 10'000'000);
    EXPECT_EQ(o.seed, 1u);
    EXPECT_FALSE(o.hold);
    EXPECT_EQ(o.format, report_format::line);
    EXPECT_FALSE(o.expect);
    // 0 stands for "not given": the option itself takes 1..1024 and refuses 0.
    EXPECT_EQ(o.jobs, 0);
}

TEST(RunOptions, EveryOptionInEitherSpellingBetweenTheFiles)
{
    // A value may follow as the next argument or after '='. The bare -- ends the options, so the
    // last --json is a third file; read as an option it would be refused beside --csv.
    const auto result =
        parse({"--from", "8210", "a.hex", "--max-instructions=500", "--seed", "18446744073709551615", "--hold=next",
               "--csv", "b.hex", "--expect", R"({"stop": "budget"})", "--jobs=3", "--", "--json"});
    ASSERT_TRUE(result.options) << result.error;
    const run_options& o = *result.options;
    EXPECT_EQ(o.files, (std::vector<std::string>{"a.hex", "b.hex", "--json"}));
    // The digits are hex without any prefix: 8210 read as decimal would be 0x2012.
    EXPECT_EQ(o.from, 0x8210);
    EXPECT_EQ(o.max_instructions, 500);
    // The largest seed that fits 64 bits; the row SeedTooLarge holds the next number, which is
    // refused.
    EXPECT_EQ(o.seed, UINT64_MAX);
    EXPECT_EQ(o.hold, "NEXT");
    EXPECT_EQ(o.format, report_format::csv);
    EXPECT_TRUE(o.expect);
    EXPECT_EQ(o.jobs, 3);
}

TEST(RunOptions, AddressesInEitherCaseWithOrWithoutH)
{
    // 87FF is also the last address accepted, as 8800 is refused in the table below.
    for (std::string_view text : {"87ff", "87FFH", "87ffh"}) {
        const auto result = parse({"--from", text, "a.hex"});
        ASSERT_TRUE(result.options) << text << ": " << result.error;
        EXPECT_EQ(result.options->from, 0x87FF);
    }
}

TEST(RunOptions, HelpNeedsNoFile)
{
    const auto result = parse({"--help"});
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_TRUE(result.options->help);
}

// One refused list. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct bad_line {
    const char* name;
    std::vector<std::string_view> arguments;
    std::string error;
};

class RunOptionsRefuse : public ::testing::TestWithParam<bad_line> {};

TEST_P(RunOptionsRefuse, SaysWhy)
{
    const auto result = parse(GetParam().arguments);
    EXPECT_FALSE(result.options);
    EXPECT_EQ(result.error, GetParam().error);
}

// The --task rows put the two options in both orders, so the check cannot depend on which comes
// first. FromFiveDigits would pass as 8200 if the number were cut to 16 bits. ExpectNoJson counts
// characters from 1: the text is one brace long, so the missing name is at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunOptionsRefuse,
    ::testing::Values(
        bad_line{"TaskWithExpect",
                 {"--task", "t.json", "a.hex", "--expect", "{}"},
                 "--task excludes --expect: each case of the task sets it"},
        bad_line{"TaskWithHold",
                 {"--hold=5", "--task", "t.json", "a.hex"},
                 "--task excludes --hold: each case of the task sets it"},
        bad_line{"TaskWithFrom",
                 {"--task", "t.json", "a.hex", "--from", "8200"},
                 "--task excludes --from: each case of the task sets it"},
        bad_line{"TaskWithMaxInstructions",
                 {"--task", "t.json", "a.hex", "--max-instructions", "5"},
                 "--task excludes --max-instructions: each case of the task sets it"},
        bad_line{"TaskWithoutValue", {"a.hex", "--task"}, "--task needs a value: a task file"},
        bad_line{"TaskEmpty", {"a.hex", "--task="}, "--task : this is not a task file"},
        bad_line{"NoFile", {}, "no program file given"},
        bad_line{"UnknownOption", {"a.hex", "--fast"}, "unknown option --fast"},
        bad_line{"FromWithoutValue",
                 {"a.hex", "--from"},
                 "--from needs a value: an address 8000..87FF in hex, such as 8200"},
        bad_line{"FromBelowMemory",
                 {"a.hex", "--from", "7FFF"},
                 "--from 7FFF: this is not an address 8000..87FF in hex, such as 8200"},
        bad_line{"FromAboveMemory",
                 {"a.hex", "--from", "8800"},
                 "--from 8800: this is not an address 8000..87FF in hex, such as 8200"},
        bad_line{"FromFiveDigits",
                 {"a.hex", "--from", "18200"},
                 "--from 18200: this is not an address 8000..87FF in hex, such as 8200"},
        bad_line{"MaxInstructionsZero",
                 {"a.hex", "--max-instructions", "0"},
                 "--max-instructions 0: this is not a whole number 1..1000000000000000"},
        bad_line{"MaxInstructionsExponent",
                 {"a.hex", "--max-instructions", "1e6"},
                 "--max-instructions 1e6: this is not a whole number 1..1000000000000000"},
        bad_line{
            "SeedNegative", {"a.hex", "--seed", "-1"}, "--seed -1: this is not a whole number 0..18446744073709551615"},
        bad_line{"SeedTooLarge",
                 {"a.hex", "--seed", "18446744073709551616"},
                 "--seed 18446744073709551616: this is not a whole number 0..18446744073709551615"},
        bad_line{"HoldReset",
                 {"a.hex", "--hold", "RST"},
                 "--hold RST: this is not a board key: 0..F, NEXT, MEM, REG, ADDR, CLR, BRK, STEP or RUN (RST would "
                 "end the run)"},
        bad_line{"JobsZero", {"a.hex", "--jobs", "0"}, "--jobs 0: this is not a whole number 1..1024"},
        bad_line{"JobsTooMany", {"a.hex", "--jobs", "1025"}, "--jobs 1025: this is not a whole number 1..1024"},
        bad_line{"SeedTwice", {"a.hex", "--seed", "1", "--seed=2"}, "--seed is given twice"},
        bad_line{"JsonAndCsv", {"a.hex", "--json", "--csv"}, "--json and --csv exclude each other"},
        bad_line{"ExpectList",
                 {"a.hex", "--expect", "[1]"},
                 "--expect must be a JSON object such as {\"stop\": \"self-jump\"}, not a list"},
        bad_line{"ExpectNoJson",
                 {"a.hex", "--expect", "{"},
                 "--expect is no JSON: at character 2: a field name in double quotes is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavelin::runner
