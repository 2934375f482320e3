/*
 * Checks the three forms in which a run_result is printed: a line for people, JSON and a CSV row.
 * The tests pass a sample result, or a changed copy, with a pointer to a differences_list that has
 * three meanings: null when no expectation was given, an empty list when it is met, and a filled
 * one when it is not. The expected texts are largely written out whole, so they also fix field
 * order, quoting and the closing newline.
 */
#include <gtest/gtest.h>

#include "runner/report.h"
#include "sample_result.h"

namespace tavelin::runner {
namespace {

run_result sample() { return sample_result("prog.hex"); }

TEST(Report, LineAsAPersonReadsIt)
{
    EXPECT_EQ(result_line(sample(), nullptr),
              "prog.hex: self-jump at 8212, display \"01234567\" (3F 06 5B 4F 66 6D 7D 07), A=05, 1234 instructions");
    // An empty list is not the same as null: it adds "expectation met" to the line, where null
    // adds nothing.
    const differences_list none;
    const differences_list two{plain("registers.A is 05, not 06"), plain("stop is self-jump, not monitor")};
    EXPECT_EQ(result_line(sample(), &none), "prog.hex: self-jump at 8212, display \"01234567\" (3F 06 5B 4F 66 6D 7D "
                                            "07), A=05, 1234 instructions, expectation met");
    EXPECT_EQ(result_line(sample(), &two), "prog.hex: self-jump at 8212, display \"01234567\" (3F 06 5B 4F 66 6D 7D "
                                           "07), A=05, 1234 instructions, expectation not met: "
                                           "registers.A is 05, not 06; stop is self-jump, not monitor");
    // A count of 1 takes the singular.
    run_result one = sample();
    one.instructions = 1;
    EXPECT_EQ(result_line(one, nullptr),
              "prog.hex: self-jump at 8212, display \"01234567\" (3F 06 5B 4F 66 6D 7D 07), A=05, 1 instruction");
}

TEST(Report, LineShowsTheDisplayAsThePanelLightsItAndAWhenUnused)
{
    run_result r = sample();
    // 5d and 5D light the same B, so case does not matter to the segment table, yet the codes are
    // printed as they were stored. 00 and the empty text both show as a blank; the empty one
    // leaves two spaces in a row in the list of codes.
    r.display = {"5d", "5D", "5E", "80", "00", "", "76", "38"};
    // Index 0 is register A, which the line shows as -- when it is unset.
    r.registers[0].reset();
    EXPECT_EQ(result_line(r, nullptr),
              "prog.hex: self-jump at 8212, display \"BBD.  HL\" (5d 5D 5E 80 00  76 38), A=--, 1234 instructions");
    // The first five codes are in the table. 12 and FF are not, and neither is 5, which has one
    // digit, so the last three places are question marks.
    r.display = {"40", "71", "77", "39", "6F", "12", "FF", "5"};
    EXPECT_TRUE(result_line(r, nullptr).english().find("display \"-FAC9???\"") != std::string::npos)
        << "a code the segment table has not is a question mark";
}

TEST(Report, JsonWithTheDocumentedFieldsInOrder)
{
    EXPECT_EQ(
        result_json(sample(), nullptr),
        R"({"file": "prog.hex", "stop": "self-jump", "pc": "8212", "sp": "87FF", )"
        R"("registers": {"A": "05", "B": "07", "C": null, "D": null, "E": null, "H": null, "L": null, "F": null}, )"
        R"("flags": {"CY": 0, "Z": 1, "S": 0, "P": 1}, "display": ["3F", "06", "5B", "4F", "66", "6D", "7D", "07"], )"
        R"("instructions": 1234, "states": 9876, "warnings": [], "error": null})"
        "\n");
    // With a list given, met and differences come between states and warnings; without one, as
    // above, the two fields are left out altogether and not written as null.
    const differences_list one{plain("registers.A is 05, not 06")};
    run_result warned = sample();
    warned.warnings = {"p.asm:1:2: warning: XCHG", "p.asm:2:2: warning: DAA"};
    const std::string with = result_json(warned, &one);
    EXPECT_TRUE(with.ends_with(R"("states": 9876, "met": false, "differences": ["registers.A is 05, not 06"], )"
                               R"("warnings": ["p.asm:1:2: warning: XCHG", "p.asm:2:2: warning: DAA"], "error": null})"
                               "\n"))
        << with;
}

// A result as it stands when loading failed: the registers, display and counts keep their
// defaults. The comma in the warning is there to make the CSV row quote it.
run_result not_loaded()
{
    run_result r;
    r.file = "bad.asm";
    r.stop = stop_reason::not_loaded;
    r.error = "bad.asm:2:2: error: unknown mnemonic 'MOVE'";
    r.warnings = {"bad.asm:1:2: warning: XCHG, not a swap"};
    return r;
}

TEST(Report, FileThatDidNotLoadHasItsErrorAndNothingOfABoard)
{
    // The line leaves the reason out, and with an expectation it does not repeat that the file did
    // not load.
    EXPECT_EQ(result_line(not_loaded(), nullptr), "bad.asm: not loaded");
    const differences_list unmet{plain("the file did not load")};
    EXPECT_EQ(result_line(not_loaded(), &unmet), "bad.asm: not loaded, expectation not met");
    EXPECT_EQ(
        result_json(not_loaded(), &unmet),
        R"({"file": "bad.asm", "stop": "not loaded", "pc": null, "sp": null, "registers": null, "flags": null, )"
        R"("display": null, "instructions": 0, "states": 0, "met": false, "differences": ["the file did not load"], )"
        R"("warnings": ["bad.asm:1:2: warning: XCHG, not a swap"], "error": "bad.asm:2:2: error: unknown mnemonic 'MOVE'"})"
        "\n");
    // The fifteen cells from pc to display are empty, while the two counts are 0. The warning has
    // a comma and is quoted; the error has none and is not.
    EXPECT_EQ(csv_row(not_loaded(), nullptr), "bad.asm,not loaded,,,,,,,,,,,,,,,,0,0,\"bad.asm:1:2: warning: XCHG, not "
                                              "a swap\",bad.asm:2:2: error: unknown mnemonic 'MOVE'\n");
}

TEST(Report, CsvRowsUnderTheirHeader)
{
    EXPECT_EQ(csv_header(false),
              "file,stop,pc,sp,A,B,C,D,E,H,L,F,CY,Z,S,P,display,instructions,states,warnings,error\n");
    EXPECT_EQ(csv_header(true),
              "file,stop,pc,sp,A,B,C,D,E,H,L,F,CY,Z,S,P,display,instructions,states,met,differences,warnings,error\n");
    EXPECT_EQ(csv_row(sample(), nullptr),
              "prog.hex,self-jump,8212,87FF,05,07,,,,,,,0,1,0,1,3F 06 5B 4F 66 6D 7D 07,1234,9876,,\n");
    // The memory columns come last, after error, in the order of the addresses given.
    EXPECT_EQ(csv_header(true, {0x8000, 0x8302}),
              "file,stop,pc,sp,A,B,C,D,E,H,L,F,CY,Z,S,P,display,instructions,states,met,"
              "differences,warnings,error,mem 8000,mem 8302\n");
    run_result with_memory = sample();
    with_memory.memory = {{"8000", "FF"}, {"8302", "46"}};
    const differences_list none;
    // yes is followed by three empty cells, for differences, warnings and error, and then by the
    // two memory values, which must line up with the header's columns.
    EXPECT_EQ(csv_row(with_memory, &none),
              "prog.hex,self-jump,8212,87FF,05,07,,,,,,,0,1,0,1,3F 06 5B 4F 66 6D 7D 07,1234,9876,yes,,,,FF,46\n");
    run_result odd = sample();
    // A comma or quote in a name puts the cell in quotes and doubles the quotes inside. Two
    // differences share one cell, joined by a semicolon, which needs no quoting.
    odd.file = "a,\"b\".hex";
    const differences_list two{plain("x"), plain("y")};
    EXPECT_EQ(
        csv_row(odd, &two),
        "\"a,\"\"b\"\".hex\",self-jump,8212,87FF,05,07,,,,,,,0,1,0,1,3F 06 5B 4F 66 6D 7D 07,1234,9876,no,x; y,,\n");
}

} // namespace
} // namespace tavelin::runner
