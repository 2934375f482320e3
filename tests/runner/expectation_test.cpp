/*
 * Checks how an --expect text, a JSON object naming the fields a result should have, is parsed and
 * compared with a run_result. The accepting tests parse the text and ask the expectation for its
 * differences from a fixed sample result, where an empty list means that the expectation is met.
 * The refusing tests run a table of texts against their exact error messages, so wrong names,
 * kinds and digit counts are shown to be caught by the parser, before a program is run. Two
 * further tests set up the result themselves, for memory cells and for a file that did not load.
 */
#include <gtest/gtest.h>

#include "runner/expectation.h"
#include "sample_result.h"

namespace tavelin::runner {
namespace {

// The capital P matters: the file name is compared letter for letter, and a test below asks for
// prog.hex to see that reported as a difference.
run_result sample() { return sample_result("Prog.hex"); }

// Gives the differences from the sample as plain English strings, which are easy to compare with
// literals. A text that does not parse returns the single entry "unparsed", so that a caller
// expecting an empty list fails as well and the absent expectation is not dereferenced.
std::vector<std::string> differences(std::string_view wanted)
{
    user_message error;
    const auto e = expectation::parse(wanted, error);
    // EXPECT and not ASSERT: gtest's fatal assertions return without a value, so they cannot stand
    // in a function that returns one.
    EXPECT_TRUE(e) << error;
    std::vector<std::string> found;
    if (!e) return {"unparsed"};
    for (const user_message& difference : e->differences(sample())) found.push_back(difference.english());
    return found;
}

TEST(Expectation, ASubsetThatHoldsIsMetWithHexOfEitherCase)
{
    // No field is named, so nothing can differ.
    EXPECT_TRUE(differences(R"({})").empty());
    // null asks that a register be unset, as C is in the sample.
    EXPECT_TRUE(differences(R"({"stop": "self-jump", "registers": {"A": "05", "C": null}})").empty());
    // 87ff, 3f and 5b are in lower case while the result holds 87FF, 3F and 5B; the case of hex
    // digits must not count.
    EXPECT_TRUE(differences(R"({"pc": "8212", "sp": "87ff", "flags": {"Z": 1, "CY": 0},
                               "display": ["3f", "06", "5b", "4f", "66", "6d", "7d", "07"],
                               "instructions": 1234, "states": 9876, "file": "Prog.hex"})")
                    .empty());
}

TEST(Expectation, NamesEveryFieldThatDiffers)
{
    // The vectors are compared in order, so the order of the messages is checked too. B and C
    // cover null both ways: B holds 07 where null is wanted, C is unset where 00 is wanted, so
    // unset is not the same as zero. The display is one difference with both lists whole, although
    // just the eighth code differs, 07 against 00.
    EXPECT_EQ(
        differences(R"({"stop": "monitor", "registers": {"A": "06", "B": null, "C": "00"}, "flags": {"Z": 0},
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

// One row of the table below. name becomes part of the test's name, so gtest needs it unique and
// made of letters, digits or underscores; error is the whole message, not a piece of it.
struct bad_expectation {
    const char* name;
    const char* text;
    const char* error;
};

class ExpectationRefuses : public ::testing::TestWithParam<bad_expectation> {};

TEST_P(ExpectationRefuses, BeforeAnyRun)
{
    // A refusal has two halves: parse gives no expectation, and it fills error with the text for
    // the user.
    user_message error;
    EXPECT_FALSE(expectation::parse(GetParam().text, error));
    EXPECT_EQ(error, GetParam().error);
}

// The rows cover names no result has, values of the wrong kind, and texts of the right kind in the
// wrong form. The carry is named CY, so C is no flag. 830a and 830A are one cell, hence named
// twice. display[1] counts from 0 and is the second code. "not loaded" is refused as a stop
// although a result can hold it, since a file that did not load meets no expectation.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpectationRefuses,
    ::testing::Values(
        bad_expectation{"UnknownField", R"({"regs": {}})",
                        "--expect names the field \"regs\", which no result has (file, stop, pc, sp, "
                        "registers, flags, display, memory, instructions, states)"},
        bad_expectation{"UnknownRegister", R"({"registers": {"M": "00"}})",
                        "--expect's registers has no field \"M\" (registers are A, B, C, D, E, H, L, F)"},
        bad_expectation{"RegisterAsNumber", R"({"registers": {"A": 5}})",
                        "--expect's registers.A must be a text or null, not a number"},
        bad_expectation{"FlagNeither0Nor1", R"({"flags": {"CY": 2}})",
                        "--expect's flags.CY must be 0 or 1, not a number"},
        bad_expectation{"UnknownFlag", R"({"flags": {"C": 1}})",
                        "--expect's flags has no field \"C\" (flags are CY, Z, S, P)"},
        bad_expectation{
            "UnknownStop", R"({"stop": "halt"})",
            "--expect's stop must be \"monitor\", \"end of memory\", \"self-jump\" or \"budget\", not \"halt\""},
        bad_expectation{"PcAsNumber", R"({"pc": 8212})", "--expect's pc must be a text, not a number"},
        bad_expectation{"DisplayOfOneText", R"({"display": ["00"]})",
                        "--expect's display must be a list of eight texts, not a list"},
        bad_expectation{"InstructionsAsText", R"({"instructions": "5"})",
                        "--expect's instructions must be a number, not a text"},
        bad_expectation{"MemoryAsList", R"({"memory": ["46"]})", "--expect's memory must be an object, not a list"},
        bad_expectation{"CellOutsideMemory", R"({"memory": {"8800": "00"}})",
                        "--expect's memory.8800: a cell is named by four hex digits 8000..87FF"},
        bad_expectation{"CellOfThreeDigits", R"({"memory": {"830": "00"}})",
                        "--expect's memory.830: a cell is named by four hex digits 8000..87FF"},
        bad_expectation{"CellValueOfOneDigit", R"({"memory": {"8302": "4"}})",
                        "--expect's memory.8302 must be two hex digits such as \"46\", not \"4\""},
        bad_expectation{"CellValueAsNumber", R"({"memory": {"8302": 46}})",
                        "--expect's memory.8302 must be two hex digits such as \"46\", not a number"},
        bad_expectation{"CellTwice", R"({"memory": {"830a": "00", "830A": "01"}})",
                        "--expect's memory names the cell 830A twice"},
        // Texts no result holds, which would leave every file unmet.
        bad_expectation{"RegisterOfOneDigit", R"({"registers": {"A": "C"}})",
                        "--expect's registers.A must be two hex digits such as \"0C\", or null, not \"C\""},
        bad_expectation{"RegisterWithCPrefix", R"({"registers": {"A": "0x0C"}})",
                        "--expect's registers.A must be two hex digits such as \"0C\", or null, not \"0x0C\""},
        bad_expectation{"RegisterNotHex", R"({"registers": {"B": "GG"}})",
                        "--expect's registers.B must be two hex digits such as \"0C\", or null, not \"GG\""},
        bad_expectation{"RegisterOfThreeDigits", R"({"registers": {"A": "00C"}})",
                        "--expect's registers.A must be two hex digits such as \"0C\", or null, not \"00C\""},
        bad_expectation{"RegisterEmpty", R"({"registers": {"A": ""}})",
                        "--expect's registers.A must be two hex digits such as \"0C\", or null, not \"\""},
        bad_expectation{"PcOfThreeDigits", R"({"pc": "821"})",
                        "--expect's pc must be four hex digits such as \"8202\", not \"821\""},
        bad_expectation{"SpWithSuffix", R"({"sp": "87FFH"})",
                        "--expect's sp must be four hex digits such as \"8202\", not \"87FFH\""},
        bad_expectation{"DisplayCodeOfOneDigit", R"({"display": ["3F", "6", "5B", "4F", "66", "6D", "7D", "07"]})",
                        "--expect's display[1] must be two hex digits such as \"3F\", not \"6\""},
        bad_expectation{
            "StopNotLoaded", R"({"stop": "not loaded"})",
            "--expect's stop must be \"monitor\", \"end of memory\", \"self-jump\" or \"budget\", not \"not loaded\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Expectation, MemoryCellsOfEitherCaseAreComparedWithTheResultsCells)
{
    user_message error;
    // The cells are given out of address order and in mixed case, so both the sorting and the
    // reading of the digits are put to the test.
    const auto e = expectation::parse(R"({"memory": {"830b": "0c", "8302": "46", "8000": "FF"}})", error);
    ASSERT_TRUE(e) << error;
    EXPECT_EQ(e->memory_cells(), (std::vector<int>{0x8000, 0x8302, 0x830B})) << "in address order";
    run_result r = sample();
    // The result names its cells in upper case: 830b wanted as 0c must find 830B holding 0C.
    r.memory = {{"8000", "FF"}, {"8302", "46"}, {"830B", "0C"}};
    EXPECT_TRUE(e->differences(r).empty());
    // Index 1 is the cell 8302; with this one changed, exactly one difference may be found.
    r.memory[1].second = "00";
    const auto found = e->differences(r);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].english(), "memory.8302 is 00, not 46");
    EXPECT_FALSE(e->names_stop());
    EXPECT_TRUE(expectation::parse(R"({"memory": {}})", error)->differences(sample()).empty())
        << "no cell asked for wants no memory";
}

TEST(Expectation, AFileThatDidNotLoadMeetsNothingAndStopIsNamedOrNot)
{
    user_message error;
    // {} asks for nothing, so a difference can come from the failed load alone.
    const auto empty = expectation::parse("{}", error);
    const auto named = expectation::parse(R"({"stop": "budget"})", error);
    ASSERT_TRUE(empty && named);
    run_result not_loaded;
    not_loaded.stop = stop_reason::not_loaded;
    const std::vector<user_message> unmet = empty->differences(not_loaded);
    // One message stands for the whole file, and the size is checked fatally because unmet[0] is
    // read next.
    ASSERT_EQ(unmet.size(), 1u);
    EXPECT_EQ(unmet[0], "the file did not load");
    EXPECT_FALSE(empty->names_stop());
    EXPECT_TRUE(named->names_stop());
}

} // namespace
} // namespace tavelin::runner
