// Task files as a teacher uses them: a class of programs against cases, each case on a fresh board
// with its own memory typed in and keys pressed, one row per file and case.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "assembler/assembler.h"
#include "assembler/hex_output.h"
#include "runner/json.h"
#include "runner/run_command.h"
#include "runner/task_file.h"
#include "support/sample_programs.h"
#include "support/scratch_folder.h"

namespace tavelin::runner {
namespace {

namespace fs = std::filesystem;
using testing::intel_hex_of;
using testing::program_part;

// The assembler as the program hands it in, its messages cut down to the place of each.
class plain_assembler final : public source_assembler {
public:
    // The ending is compared as written, so sum.ASM would not count as a source, and neither does
    // right.hex.
    bool is_source(std::string_view file) const override { return file.ends_with(".asm"); }
    // Gives back either an image or a fault, and in both cases the place of each diagnostic. The
    // shown name is used only as the start of those lines.
    assembled_source assemble(std::string_view shown_name, std::string_view text) const override
    {
        const assembler::assembly program = assembler::assemble(text);
        assembled_source assembled;
        for (const auto& d : program.diagnostics)
            assembled.lines.push_back(std::string(shown_name) + ":" + std::to_string(d.line) + ":" +
                                      std::to_string(d.column) + ": diagnostic");
        // No image is set on this path; the fault is what tells the caller that nothing can be
        // run.
        if (program.has_errors()) {
            assembled.fault = plain("the source has errors");
            return assembled;
        }
        // The program goes through Intel HEX text and back, so its image comes from the same kind
        // of text as the .hex files these tests write.
        assembled.image = parse_intel_hex(assembler::intel_hex_text(program)).image;
        return assembled;
    }
};

// What one call of the command left behind: its exit status and its two output streams, with the
// scratch folder's path already cut from both.
struct command_run {
    int status;
    std::string out;
    std::string err;
};

// Each test writes its task and programs into the scratch folder and passes the paths that write
// gives back to run.
class Task : public tavelin::testing::scratch_folder_test {
protected:
    Task() : scratch_folder_test("tavelin-task-") {}

    // run hands out the address of this member, so it has to live through the call, which a member
    // of the fixture does.
    plain_assembler assembler;

    // Runs the command; the folder's path is cut from what it prints, so results name files alone.
    command_run run(std::vector<std::string> arguments)
    {
        // The views point into the by-value parameter, which stays alive and unchanged until the
        // function returns. The list must not grow after this line, or the views would dangle.
        std::vector<std::string_view> views(arguments.begin(), arguments.end());
        std::ostringstream out, err;
        const int status = run_command(views, out, err, english_text, &assembler);
        // Removes the folder and its slash wherever they stand, in the middle of a row or an error
        // text as well as at the start, so the expected texts hold although the folder's path is
        // not fixed.
        const auto cut = [&](std::string text) {
            const std::string prefix = folder.string() + "/";
            // The search starts again from the front after each erase. It ends because each round
            // makes the text shorter.
            for (std::size_t at; (at = text.find(prefix)) != std::string::npos;) text.erase(at, prefix.size());
            return text;
        };
        return {status, cut(out.str()), cut(err.str())};
    }
};

// The sum of the two cells at 8300 and 8301 into 8302, as the board adds: 00 on an overflow.
const char* const sum_task = R"({
  "title": "The sum of two numbers",
  "max_instructions": 100000,
  "cases": [
    {"name": "small", "memory": {"8300": "12 34"},
     "expect": {"stop": "monitor", "memory": {"8302": "46"}}},
    {"name": "overflow", "memory": {"8300": "F0", "8301": "20"},
     "expect": {"memory": {"8302": "00"}}}
  ]
})";

// Twelve bytes from 8200 to 820B, the last being RST 4 (E7), where the run stops as "monitor".
// That is where the pc 820B and the 6 instructions in the CSV test come from.
const char* const right_sum = " LDA 8300H\n MOV B,A\n LDA 8301H\n ADD B\n STA 8302H\n RST 4\n";

// The same class is run with readable lines and then with JSON rows, and both are held against one
// table of students. Two smaller runs at the end then separate the exit statuses.
TEST_F(Task, AClassGradedRowByRowAndLineByLine)
{
    const std::string task = write("task.json", sum_task);
    struct student {
        const char* file;
        std::string text;
        const char* grade; // the readable line after the file's name
        const char* rows;  // met of each case, in JSON
    };
    // LDA 8300 / MOV B,A / LDA 8301 / ADD B / STA 8302 / E7, as Intel HEX from another assembler
    const std::string right_hex =
        intel_hex_of({{0x8200, {0x3A, 0x00, 0x83, 0x47, 0x3A, 0x01, 0x83, 0x80, 0x32, 0x02, 0x83, 0xE7}}});
    // hard_coded stores 46 whatever is typed in, so only the first case is met. wrong_cell
    // subtracts the first number from the second: 34 - 12 gives 22, and 20 - F0 falls below zero
    // and is expected as FF. endless never writes 8302, so that cell keeps its filling, and the
    // expected line breaks off before the value. Its second case names no stop, so there only the
    // memory differs.
    const std::vector<student> students{
        {"right.asm", right_sum, "small met  overflow met  2/2", "true true"},
        {"hard_coded.asm", " MVI A,46H\n STA 8302H\n DB 0E7H\n",
         "small met  overflow not met (memory.8302 is 46, not 00)  1/2", "true false"},
        {"wrong_cell.asm", " LDA 8300H\n MOV B,A\n LDA 8301H\n SUB B\n STA 8302H\n RST 4\n",
         "small not met (memory.8302 is 22, not 46)  overflow not met (memory.8302 is FF, not 00)  0/2", "false false"},
        {"endless.asm", "loop: NOP\n JMP loop\n",
         "small not met (stop is budget, not monitor)  overflow not met (memory.8302 is ", "false false"},
        {"right.hex", right_hex, "small met  overflow met  2/2", "true true"},
        {"broken.asm", " LDA 8300H\n MOVE B,A\n RST 4\n", "not loaded  0/2", "false false"},
    };
    std::vector<std::string> arguments{"--task", task};
    // The files are passed in the order of the table, and the loops below rely on the output
    // keeping it.
    for (const student& s : students) arguments.push_back(write(s.file, s.text));

    const command_run lines = run(arguments);
    // Three other files miss a case in this run too, yet the file that did not load decides the
    // status.
    EXPECT_EQ(lines.status, exit_bad_input) << "a file did not load, and the others ran";
    std::istringstream read(lines.out);
    std::string line;
    for (const student& s : students) {
        ASSERT_TRUE(std::getline(read, line)) << lines.out;
        // Only the start of the line is compared, which is what lets the grade of endless.asm stop
        // short.
        EXPECT_TRUE(line.starts_with(std::string(s.file) + "  " + s.grade)) << line;
    }
    ASSERT_TRUE(std::getline(read, line));
    // The closing line counts files, not cases: both right files met all, three missed some and
    // broken.asm did not load, 2 + 3 + 1 for the six students.
    EXPECT_EQ(line, "The sum of two numbers: 2 file(s) met every case, 3 missed some, 1 did not load");
    EXPECT_EQ(lines.err, "broken.asm:2:2: diagnostic\ntavelin run: broken.asm: the source has errors\n");

    // Added last so that it can be popped off again below, with broken.asm next behind it.
    arguments.push_back("--json");
    const command_run json = run(arguments);
    std::istringstream rows(json.out);
    // JSON gives one row for each file and case, so the six files make twelve rows, read in pairs.
    // A file that did not load still gets both of its rows.
    for (const student& s : students) {
        std::string met;
        for (const char* name : {"small", "overflow"}) {
            ASSERT_TRUE(std::getline(rows, line)) << json.out;
            const json_parse_result row = parse_json(line);
            ASSERT_TRUE(row.value) << line;
            EXPECT_EQ(*row.value->field("file")->string(), s.file);
            EXPECT_EQ(*row.value->field("case")->string(), name);
            // Such a row carries an error and has no memory field at all, so the field must not be
            // followed here.
            if (*row.value->field("stop")->string() == "not loaded") {
                EXPECT_FALSE(row.value->field("error")->is_null()) << line;
                EXPECT_FALSE(row.value->field("memory")) << line;
            } else {
                ASSERT_TRUE(row.value->field("memory")) << line;
                // The case also types in 8300 and 8301, but a cell is reported because it is
                // expected, not because it was typed.
                EXPECT_EQ(row.value->field("memory")->object()->size(), 1u)
                    << "only the cell the case expects: " << line;
            }
            // Joins the two answers with one space between them, as in "true false", to match the
            // form of rows in the table.
            met += std::string(met.empty() ? "" : " ") + (*row.value->field("met")->boolean() ? "true" : "false");
        }
        EXPECT_EQ(met, s.rows) << s.file;
    }
    EXPECT_FALSE(std::getline(rows, line)) << "nothing after the rows: " << line;

    // The two pops depend on the order of the pushes: first the option, then the last student. If
    // a student is added after broken.asm, the second one removes the wrong file.
    arguments.pop_back(); // --json
    arguments.pop_back(); // broken.asm
    // With each file loaded, the missed cases show in the status, which broken.asm had covered
    // before.
    EXPECT_EQ(run(arguments).status, exit_expectation_not_met) << "all loaded, some missed a case";
    // Both files were written at the start of the test, so their paths are only put together again
    // here.
    const command_run right_only =
        run({"--task", task, (folder / "right.asm").string(), (folder / "right.hex").string()});
    EXPECT_EQ(right_only.status, exit_all_ran);
}

TEST_F(Task, CsvHasACaseColumnAndOneColumnPerExpectedCell)
{
    // The two cases expect different cells, and the header holds the cells of both, sorted by
    // address: 8300 before 8302, though case b names them the other way round. The lower-case 0b
    // is still met by the result 0B.
    const std::string task = write("task.json", R"({"cases": [
        {"name": "a", "memory": {"8300": "01", "8301": "02"}, "expect": {"memory": {"8302": "03"}}},
        {"name": "b", "memory": {"8300": "05", "8301": "06"}, "expect": {"memory": {"8302": "0b", "8300": "05"}}}]})");
    // gone.asm is named but never written, so it stands for a file that cannot be opened while the
    // other one runs.
    const command_run r = run({"--task", task, write("sum.asm", right_sum), (folder / "gone.asm").string(), "--csv"});
    EXPECT_EQ(r.status, exit_bad_input) << r.out << r.err;
    // In the row of case a the column mem 8300 is empty, since that case does not expect the cell
    // although it types it in. The program loads only A and B, and the columns of the other
    // registers are empty. The missing file keeps one row for each case, with its reason under
    // error.
    EXPECT_EQ(r.out,
              "file,case,met,differences,stop,pc,sp,A,B,C,D,E,H,L,F,CY,Z,S,P,display,instructions,states,"
              "warnings,error,mem 8300,mem 8302\n"
              "sum.asm,a,yes,,monitor,820B,87FF,03,01,,,,,,,0,0,0,0,7F 5B 3F 5D 00 00 79 07,6,48,,,,03\n"
              "sum.asm,b,yes,,monitor,820B,87FF,0B,05,,,,,,,0,0,0,0,7F 5B 3F 5D 00 00 79 07,6,48,,,05,0B\n"
              "gone.asm,a,no,the file did not load,not loaded,,,,,,,,,,,,,,,,0,0,,gone.asm: there is no such file,,\n"
              "gone.asm,b,no,the file did not load,not loaded,,,,,,,,,,,,,,,,0,0,,gone.asm: there is no such file,,\n");
}

TEST_F(Task, DefaultsAreReplacedByACaseButMemoryMergesCellByCell)
{
    // MVI A,5 at 8210 (run from there), and E7: a start other than the file's
    const std::string program = write(
        "sum.hex", intel_hex_of({{0x8200, {0x3A, 0x00, 0x83, 0x47, 0x3A, 0x01, 0x83, 0x80, 0x32, 0x02, 0x83, 0xE7}},
                                 {0x8210, {0x3E, 0x05, 0xE7}}}));
    // The default types 01 into 8300 and 02 into 8301. The second case replaces only 8301, so its
    // sum is 01 + 0A = 0B. Its larger budget lets it reach E7, where three instructions would stop
    // it early. A case with an expect of its own drops the default stop, or the last two cases,
    // which end at E7, would miss "budget"; the default's expected cell 8300 still shows in their
    // rows.
    const std::string task = write("task.json", R"({
        "memory": {"8300": "1 2"}, "max_instructions": 3, "expect": {"stop": "budget", "memory": {"8300": "01"}},
        "cases": [
          {"name": "defaults"},
          {"name": "own cell", "memory": {"8301": "a"}, "max_instructions": 1000,
           "expect": {"memory": {"8302": "0B"}}},
          {"name": "elsewhere", "from": "8210", "expect": {"registers": {"A": "05"}}}]})");
    const command_run r = run({"--task", task, program, "--json"});
    // The first case does run out of its budget, but it expects that stop, so the status is still
    // that of a good run.
    EXPECT_EQ(r.status, exit_all_ran) << r.out;
    std::istringstream rows(r.out);
    std::string line;
    // Takes the next row, so the calls must follow the order of the cases. The line is kept
    // outside for the failure messages, and the value is returned as an object of its own because
    // the parse result ends with the statement.
    const auto next = [&] {
        std::getline(rows, line);
        return *parse_json(line).value;
    };
    const json_value defaults = next();
    EXPECT_EQ(to_json(*defaults.field("memory")), R"({"8300": "01"})") << line;
    EXPECT_EQ(*defaults.field("stop")->string(), "budget");
    const json_value own = next();
    EXPECT_EQ(to_json(*own.field("memory")), R"({"8300": "01", "8302": "0B"})") << "merged: " << line;
    EXPECT_EQ(*own.field("stop")->string(), "monitor") << "the case's budget replaces the default's";
    const json_value elsewhere = next();
    // MVI takes the two bytes 8210 and 8211, so the run stops on the E7 at 8212.
    EXPECT_EQ(*elsewhere.field("pc")->string(), "8212") << line;
    EXPECT_EQ(to_json(*elsewhere.field("memory")), R"({"8300": "01"})");
}

// A key is down from its "at" up to, but not including, its "until", counted in instructions done.
TEST_F(Task, KeyWindowsPressAndReleaseAtTheirCountsAsAFingerDoes)
{
    // LXI H,8300 / loop: IN 00 / MOV M,A / INX H / JMP loop: the IN of round k comes after 1 + 4k
    // instructions, and each round keeps the key code it read. CY is left as the last press left it.
    const std::string reads =
        write("reads.hex", intel_hex_of({{0x8200, {0x21, 0x00, 0x83, 0xDB, 0x00, 0x77, 0x23, 0xC3, 0x03, 0x82}}}));
    // 21 instructions are the LXI and five rounds of four, so the INs come at 1, 5, 9, 13 and 17
    // and fill 8300..8304. The key 5 from 5 until 13 is seen at 5 and 9 but no longer at 13. In
    // "then mem" one key follows at the very count where the other ends, and the windows are
    // listed out of order. The window until 1000 outlasts the run, and hold keeps its key down
    // throughout.
    const std::string task = write("task.json", R"({"max_instructions": 21, "cases": [
        {"name": "none", "expect": {"memory": {"8300": "FF", "8301": "FF", "8304": "FF"}}},
        {"name": "five", "keys": [{"key": "5", "at": 5, "until": 13}],
         "expect": {"flags": {"CY": 1}, "memory": {"8300": "FF", "8301": "05", "8302": "05", "8303": "FF"}}},
        {"name": "then mem", "keys": [{"key": "mem", "at": 13, "until": 17}, {"key": "5", "at": 5, "until": 13}],
         "expect": {"flags": {"CY": 0}, "memory": {"8301": "05", "8302": "05", "8303": "10", "8304": "FF"}}},
        {"name": "from the start", "keys": [{"key": "A", "at": 0, "until": 2}],
         "expect": {"flags": {"CY": 1}, "memory": {"8300": "0A", "8301": "FF"}}},
        {"name": "never let go", "keys": [{"key": "RUN", "at": 9, "until": 1000}],
         "expect": {"memory": {"8301": "FF", "8302": "14", "8304": "14"}}},
        {"name": "held", "hold": "7", "expect": {"flags": {"CY": 1}, "memory": {"8300": "07", "8304": "07"}}}]})");
    const command_run r = run({"--task", task, reads, "--json"});
    // The loop has no end, so each case stops on its budget. Meeting the expectations does not
    // hide that, as none of them asks for this stop.
    EXPECT_EQ(r.status, exit_budget_ran_out) << "met, and no expectation names the stop: " << r.out;
    // The rows are searched as text, so this depends on the JSON having one space after the colon.
    EXPECT_EQ(r.out.find("\"met\": false"), std::string::npos) << r.out;
}

// The same 24 runs are made with one job, with four and with as many jobs as there are runs, and
// the rows must come out alike.
TEST_F(Task, RowsInFileOrderThenCaseOrderWhateverTheJobs)
{
    const std::string task = write("task.json", R"({"cases": [{"name": "one", "memory": {"8300": "1"}},
                                                               {"name": "two", "memory": {"8300": "2"}}]})");
    std::vector<std::string> arguments{"--task", task, "--csv"};
    std::string expected;
    // n goes from 120 down to 10, which fits the low byte of BC, and the loop runs n times. With
    // several jobs a later file can therefore finish before an earlier one, which would show if
    // rows were printed as they finish.
    for (int i = 0; i < 12; ++i) {
        // LXI B,n / loop: DCX B / MOV A,B / ORA C / JNZ loop / LDA 8300 / E7: the later files run shorter
        const auto n = static_cast<std::uint8_t>(120 - i * 10);
        std::string name = "p";
        name.append(std::to_string(i)).append(".hex");
        arguments.push_back(write(
            name,
            intel_hex_of({{0x8200, {0x01, n, 0x00, 0x0B, 0x78, 0xB1, 0xC2, 0x03, 0x82, 0x3A, 0x00, 0x83, 0xE7}}})));
        // Collects the first two columns of each row in the order wanted: files as given, and
        // within a file the cases as the task lists them.
        for (const char* c : {"one", "two"}) expected += name + "," + c + ",";
    }
    for (const char* jobs : {"1", "4", "24"}) {
        // A fresh copy for each round, since the option must not pile up in one list: given twice,
        // an option such as --seed is refused.
        std::vector<std::string> with = arguments;
        with.insert(with.end(), {"--jobs", jobs});
        const command_run r = run(with);
        EXPECT_EQ(r.status, exit_all_ran);
        std::istringstream rows(r.out);
        std::string line, order;
        std::getline(rows, line); // the header
        while (std::getline(rows, line)) {
            // Keeps the row up to and including its second comma: "p0.hex,one,yes,..." gives
            // "p0.hex,one,".
            order += line.substr(0, line.find(',', line.find(',') + 1) + 1);
            // A of each row is the cell its case typed in
            EXPECT_NE(line.find(line.find(",one,") != std::string::npos ? "820C,87FF,01," : "820C,87FF,02,"),
                      std::string::npos)
                << line;
        }
        EXPECT_EQ(order, expected) << jobs << " jobs";
    }
}

// One task text that must be refused. The name becomes part of the test's name, so it needs to be
// unique and free of spaces and hyphens.
struct bad_task {
    const char* name;
    const char* text;
    const char* error; // after "tavelin run: task.json: "
};

// The fixture already is a gtest test class, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class TaskRefused : public Task, public ::testing::WithParamInterface<bad_task> {};

TEST_P(TaskRefused, BeforeAnythingRunsNamingTheFileAndTheField)
{
    // The program is a single E7 that loads and stops at once, so the refusal can come from the
    // task alone. The task must be called task.json, as the expected message names it. The empty
    // output shows that no row was printed before the refusal.
    const std::string program = write("prog.hex", intel_hex_of({{0x8200, {0xE7}}}));
    const command_run r = run({"--task", write("task.json", GetParam().text), program});
    EXPECT_EQ(r.status, exit_bad_input);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string("tavelin run: task.json: ") + GetParam().error + "\n");
}

// Columns count characters, not bytes: the five Cyrillic letters take ten bytes in UTF-8, yet the
// fault is at column 19. Several rows sit right on a limit. Two bytes from 87FF need 8800, and
// three from 83F6 touch 83F8, the first cell of the display buffer. "01 02" at 8300 already fills
// 8301, so naming 8301 again is a duplicate. A window from 10 until 10 would be empty, and windows
// overlap by one instruction when one starts at 50 and the other ends at 51.
INSTANTIATE_TEST_SUITE_P(
    Faults, TaskRefused,
    ::testing::Values(
        bad_task{"not_json", "{\"cases\": [\n  {\"name\": \"a\"}\n  {\"name\": \"b\"}]}",
                 "line 3, column 3: ',' or ']' is missing"},
        bad_task{"not_json_after_cyrillic", "{\"title\": \"Сумма\" \"cases\": []}",
                 "line 1, column 19: ',' or '}' is missing"},
        bad_task{"no_object", "[]", "a task is a JSON object with \"cases\", not a list"},
        bad_task{"no_cases", R"({"title": "sum"})", "the task has no \"cases\""},
        bad_task{"cases_empty", R"({"cases": []})", "cases: a task needs at least one case"},
        bad_task{"case_no_object", R"({"cases": ["a"]})", "cases[0] must be an object, not \"a\""},
        bad_task{"no_name", R"({"cases": [{"memory": {}}]})", "cases[0] has no \"name\""},
        bad_task{"empty_name", R"({"cases": [{"name": ""}]})",
                 "cases[0].name must be a text that is not empty, not \"\""},
        bad_task{"name_twice", R"({"cases": [{"name": "a"}, {"name": "a"}]})",
                 "cases[1].name: the name \"a\" is given twice"},
        bad_task{"unknown_top", R"({"cases": [{"name": "a"}], "budget": 5})",
                 "budget is no field of a task (title, cases, memory, keys, hold, from, max_instructions, expect)"},
        bad_task{"unknown_case", R"({"cases": [{"name": "a", "title": "x"}]})",
                 "cases[0].title is no field of a case (name, memory, keys, hold, from, max_instructions, expect)"},
        bad_task{"address_outside", R"({"cases": [{"name": "a", "memory": {"8800": "00"}}]})",
                 "cases[0].memory.8800: a cell is named by four hex digits 8000..87FF"},
        bad_task{"address_with_h", R"({"memory": {"8300H": "00"}, "cases": [{"name": "a"}]})",
                 "memory.8300H: a cell is named by four hex digits 8000..87FF"},
        bad_task{"value_not_hex", R"({"cases": [{"name": "a", "memory": {"8300": "12 GG"}}]})",
                 "cases[0].memory.8300 must be hex bytes separated by spaces, such as \"12 34\", not \"12 GG\""},
        bad_task{"value_three_digits", R"({"cases": [{"name": "a", "memory": {"8300": "123"}}]})",
                 "cases[0].memory.8300 must be hex bytes separated by spaces, such as \"12 34\", not \"123\""},
        bad_task{"value_number", R"({"cases": [{"name": "a", "memory": {"8300": 12}}]})",
                 "cases[0].memory.8300 must be hex bytes separated by spaces, such as \"12 34\", not a number"},
        bad_task{"past_the_end", R"({"cases": [{"name": "a", "memory": {"87FF": "01 02"}}]})",
                 "cases[0].memory.87FF: the bytes run past 87FF"},
        bad_task{"display_buffer", R"({"cases": [{"name": "a", "memory": {"83F6": "01 02 03"}}]})",
                 "cases[0].memory.83F6: the display buffer 83F8..83FF cannot be typed into here, since RST's echo "
                 "rewrites it"},
        bad_task{"cell_twice", R"({"cases": [{"name": "a", "memory": {"8300": "01 02", "8301": "03"}}]})",
                 "cases[0].memory names the cell 8301 twice"},
        bad_task{
            "key_unknown", R"({"cases": [{"name": "a", "keys": [{"key": "RST", "at": 1, "until": 2}]}]})",
            "cases[0].keys[0].key must be a board key: 0..F, NEXT, MEM, REG, ADDR, CLR, BRK, STEP or RUN (RST would "
            "end the run), not \"RST\""},
        bad_task{
            "hold_unknown", R"({"hold": "G", "cases": [{"name": "a"}]})",
            "hold must be a board key: 0..F, NEXT, MEM, REG, ADDR, CLR, BRK, STEP or RUN (RST would end the run), not "
            "\"G\""},
        bad_task{"window_backwards", R"({"cases": [{"name": "a", "keys": [{"key": "5", "at": 10, "until": 10}]}]})",
                 "cases[0].keys[0].until must be a whole number greater than at (10), not a number"},
        bad_task{"window_without_until", R"({"cases": [{"name": "a", "keys": [{"key": "5", "at": 10}]}]})",
                 "cases[0].keys[0] has no \"until\""},
        bad_task{"window_field", R"({"cases": [{"name": "a", "keys": [{"key": "5", "at": 1, "until": 2, "for": 3}]}]})",
                 "cases[0].keys[0].for is no field of a key window (key, at, until)"},
        bad_task{
            "windows_overlap",
            R"({"cases": [{"name": "a", "keys": [{"key": "5", "at": 50, "until": 100}, {"key": "6", "at": 10, "until": 51}]}]})",
            "cases[0].keys[0] is pressed at 50, before cases[0].keys[1] is let go of at 51: windows may not overlap"},
        bad_task{"hold_and_keys", R"({"cases": [{"name": "a", "hold": "5", "keys": []}]})",
                 "cases[0].keys: hold and keys exclude each other"},
        bad_task{"from_with_h", R"({"cases": [{"name": "a", "from": "8200H"}]})",
                 "cases[0].from must be an address 8000..87FF of four hex digits, such as \"8200\", not \"8200H\""},
        bad_task{"budget_zero", R"({"max_instructions": 0, "cases": [{"name": "a"}]})",
                 "max_instructions must be a whole number 1..1000000000000000, not a number"},
        bad_task{"expect_field", R"({"cases": [{"name": "a", "expect": {"regs": {}}}]})",
                 "cases[0].expect names the field \"regs\", which no result has (file, stop, pc, sp, registers, flags, "
                 "display, memory, instructions, states)"},
        bad_task{"expect_value", R"({"expect": {"registers": {"A": 5}}, "cases": [{"name": "a"}]})",
                 "expect.registers.A must be a text or null, not a number"},
        bad_task{"expect_memory", R"({"cases": [{"name": "a", "expect": {"memory": {"8302": "4"}}}]})",
                 "cases[0].expect.memory.8302 must be two hex digits such as \"46\", not \"4\""}),
    [](const ::testing::TestParamInfo<bad_task>& info) { return std::string(info.param.name); });

TEST_F(Task, MissingTaskFileIsRefusedAsAnyFile)
{
    // none.json is never written, while the program is good, so the missing task file alone stops
    // the command. Nothing is printed to the output, unlike a missing program file, which gets its
    // rows.
    const command_run r =
        run({"--task", (folder / "none.json").string(), write("prog.hex", intel_hex_of({{0x8200, {0xE7}}}))});
    EXPECT_EQ(r.status, exit_bad_input);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tavelin run: none.json: there is no such file\n");
}

TEST(TaskFile, CellsAreTypedAsTwoDigitsInAddressOrder)
{
    // The text goes straight to the parser, without a folder or a command; t.json is only the name
    // passed along.
    const task_read read =
        parse_task(R"({"cases": [{"name": "a", "memory": {"8310": "5", "8300": "ab cd"}}]})", "t.json");
    ASSERT_TRUE(read.value) << read.error;
    // "ab cd" spreads over 8300 and 8301 in upper case, and the single digit 5 is filled up to 05.
    // The cells come sorted by address although 8310 is written first in the task.
    EXPECT_EQ(read.value->cases[0].settings.memory,
              (std::vector<typed_cell>{{0x8300, "AB"}, {0x8301, "CD"}, {0x8310, "05"}}));
    EXPECT_FALSE(read.value->cases[0].expect) << "a case without expect is met by any run";
}

} // namespace
} // namespace tavelin::runner
