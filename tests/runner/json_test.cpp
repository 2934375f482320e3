/*
 * Checks the JSON reader and writer: what parse_json takes, what it refuses and where it places
 * the fault, and how to_json writes values back. A parse gives a value or an error whose text
 * carries a character position counted from 1; line, column and fault give the place and the
 * reason separately.
 */
#include <gtest/gtest.h>

#include "runner/json.h"

namespace tavelin::runner {
namespace {

TEST(Json, ReadsEveryKindAndWritesItBackInFieldOrder)
{
    const auto parsed = parse_json(R"( {"z": [1, -2, 9223372036854775807], "a": {"t": true, "f": false, "n": null},
                                        "s": "x\"\\\/\n\u00e9\ud83d\ude00"} )");
    ASSERT_TRUE(parsed.value) << parsed.error;
    EXPECT_EQ(to_json(*parsed.value),
              "{\"z\": [1, -2, 9223372036854775807], \"a\": {\"t\": true, \"f\": false, \"n\": null}, "
              "\"s\": \"x\\\"\\\\/\\u000a\xC3\xA9\xF0\x9F\x98\x80\"}");
    EXPECT_EQ(*parsed.value->field("z")->array()->at(1).integer(), -2);
    EXPECT_EQ(parsed.value->field("missing"), nullptr);
}

TEST(Json, LowestNumberIsRead)
{
    // Without the sign these digits are one more than INT64_MAX, so reading them as a positive
    // number and negating it afterwards would overflow.
    const auto parsed = parse_json("-9223372036854775808");
    ASSERT_TRUE(parsed.value) << parsed.error;
    EXPECT_EQ(*parsed.value->integer(), INT64_MIN);
}

struct bad_json {
    const char* name;
    const char* text;
    const char* error;
};

class JsonRefuses : public ::testing::TestWithParam<bad_json> {};

TEST_P(JsonRefuses, NamesWhereAndWhat)
{
    const auto parsed = parse_json(GetParam().text);
    EXPECT_FALSE(parsed.value);
    EXPECT_EQ(parsed.error, GetParam().error);
}

// The position is that of the offending character: in {"a": 1,} the brace is the 9th. A number too
// large is placed at its start, and an unclosed text one past its end, at 6 for five characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonRefuses,
    ::testing::Values(bad_json{"Empty", "", "at character 1: a value is missing"},
                      bad_json{"CommaBeforeBrace", "{\"a\": 1,}",
                               "at character 9: a field name in double quotes is missing"},
                      bad_json{"FieldTwice", "{\"a\": 1, \"a\": 2}", "at character 10: the field \"a\" is given twice"},
                      bad_json{"NoComma", "[1 2]", "at character 4: ',' or ']' is missing"},
                      bad_json{"Fraction", "1.5", "at character 2: only whole numbers are taken"},
                      bad_json{"TooLarge", "9223372036854775808", "at character 1: the number is too large"},
                      bad_json{"LeadingZero", "012", "at character 1: a number starts with 0"},
                      bad_json{"TabInText", "\"tab\there\"", "at character 5: a control character inside a text"},
                      bad_json{"LoneSurrogate", "\"\\ud800\"", "at character 8: a lone surrogate in \\u escapes"},
                      bad_json{"UnclosedText", "\"open", "at character 6: the text has no closing '\"'"},
                      bad_json{"TextAfterValue", "{} x", "at character 4: text after the value"},
                      bad_json{"UnknownWord", "tru", "at character 1: unexpected 't'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Json, FaultsAreAlsoPlacedByLineAndColumnAsAnEditorCounts)
{
    struct placed {
        const char* text;
        std::size_t line, column;
    };
    for (const placed& p :
         {placed{"", 1, 1}, placed{"{\n  \"a\": 1\n  \"b\": 2}", 3, 3}, placed{"{\r\n\"a\": x}", 2, 6},
          placed{"[1,\r2,\r\r 3 4]", 4, 4}, placed{"[\"\xD0\xA1\xD1\x83\" \"x\"]", 1, 7}, placed{"[1,\t]", 1, 5}}) {
        const auto parsed = parse_json(p.text);
        EXPECT_FALSE(parsed.value);
        EXPECT_EQ(parsed.line, p.line) << p.text;
        EXPECT_EQ(parsed.column, p.column) << p.text;
        EXPECT_FALSE(parsed.fault.empty());
    }
    EXPECT_EQ(parse_json("{\n  \"a\": 1\n  \"b\": 2}").fault, "',' or '}' is missing");
}

TEST(Json, RefusesNestingDeeperThan64)
{
    EXPECT_TRUE(parse_json(std::string(64, '[') + std::string(64, ']')).value);
    EXPECT_FALSE(parse_json(std::string(66, '[') + std::string(66, ']')).value);
}

TEST(Json, WritesBytesThatAreNoUtf8AsTheReplacementCharacter)
{
    // The literal is split because b is a hex digit and would otherwise join the escape before it.
    // C3 opens a two-byte character that never ends.
    EXPECT_EQ(to_json(json_value(std::string("a\xFF"
                                             "b\xC3"))),
              "\"a\\ufffdb\\ufffd\"");
    // Each of the three bytes is replaced on its own.
    EXPECT_EQ(to_json(json_value(std::string("\xED\xA0\x80"))), "\"\\ufffd\\ufffd\\ufffd\""); // a surrogate
    EXPECT_EQ(to_json(json_value(std::string("\x01\x1F"))), "\"\\u0001\\u001f\"");
}

} // namespace
} // namespace tavelin::runner
