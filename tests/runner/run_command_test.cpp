// The command as a user meets it: files in a folder, options, what is printed where, the exit status.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "assembler/assembler.h"
#include "assembler/hex_output.h"
#include "machine/memory.h"
#include "runner/run_command.h"
#include "runner/run_options.h"
#include "runner/seeded_fill.h"
#include "support/sample_programs.h"
#include "support/scratch_folder.h"

namespace tavelin::runner {
namespace {

namespace fs = std::filesystem;
using testing::intel_hex_of;
using testing::program_part;

// What a caller of the program would see. The two streams are kept apart because results go to
// out, and notes and faults to err.
struct command_run {
    int status;
    std::string out;
    std::string err;
};

// Gives the tests a folder to write program files in and a run that calls run_command directly,
// with string streams in place of standard output and standard error.
class RunCommand : public tavelin::testing::scratch_folder_test {
protected:
    RunCommand() : scratch_folder_test("tavelin-run-") {}

    // Goes through intel_hex_of, so the records are well formed; files that must be faulty are
    // written with write and a literal text instead. The returned path is passed on as an argument
    // of the command.
    std::string program(const std::string& name, std::vector<program_part> parts)
    {
        return write(name, intel_hex_of(parts));
    }

    // Runs the command; the folder's path is cut from what it prints, so results name files alone.
    command_run run(std::vector<std::string> arguments, const source_assembler* assembler = nullptr)
    {
        // The views point into arguments, which must stay unchanged until run_command has
        // returned.
        std::vector<std::string_view> views(arguments.begin(), arguments.end());
        std::ostringstream out, err;
        const int status = run_command(views, out, err, english_text, assembler);
        // Erases the folder wherever it stands in the text, searching again until it is gone. The
        // slash belongs to the prefix, so a message about the folder itself keeps its path.
        const auto cut = [&](std::string text) {
            const std::string prefix = folder.string() + "/";
            for (std::size_t at; (at = text.find(prefix)) != std::string::npos;) text.erase(at, prefix.size());
            return text;
        };
        return {status, cut(out.str()), cut(err.str())};
    }
};

// MVI A,05 / E7
const std::vector<program_part> returns{{0x8200, {0x3E, 0x05, 0xE7}}};
// MVI A,05 / JMP self
const std::vector<program_part> jumps_to_itself{{0x8200, {0x3E, 0x05, 0xC3, 0x02, 0x82}}};
// NOP / JMP 8200
const std::vector<program_part> loops{{0x8200, {0x00, 0xC3, 0x00, 0x82}}};

TEST_F(RunCommand, EachStopReasonWithThePcTheBoardHas)
{
    struct stop_case {
        const char* name;
        std::vector<program_part> parts;
        const char* stop;
        const char* pc;
    };
    const std::vector<stop_case> cases{
        {"e7.hex", {{0x8200, {0x00, 0xE7}}}, "monitor", "8201"}, // the E7's own address
        {"one_byte_at_87ff.hex", {{0x87FF, {0x00}}}, "end of memory", "8800"},
        {"two_bytes_at_87ff.hex", {{0x87FF, {0x3E}}}, "end of memory", "8801"}, // MVI A with its operand beyond
        {"jmp_9000.hex", {{0x8200, {0xC3, 0x00, 0x90}}}, "end of memory", "9000"},
        {"self_jump.hex", jumps_to_itself, "self-jump", "8202"}, // the jump's own address
        {"budget.hex", loops, "budget", "8201"},                 // the next instruction's
    };
    for (const stop_case& c : cases) {
        // The budget of 101 matters to the loop alone. It has two instructions, so after 50 rounds
        // the 101st is the NOP at 8200 and the next one is at 8201; an even budget would leave pc
        // at 8200.
        const command_run r = run({program(c.name, c.parts), "--max-instructions", "101", "--json"});
        // stop and pc are searched for as one piece, since they are neighbours in the JSON; a
        // right pc beside a wrong stop does not pass.
        std::string wanted = "\"stop\": \"";
        wanted.append(c.stop).append("\", \"pc\": \"").append(c.pc).append("\"");
        EXPECT_NE(r.out.find(wanted), std::string::npos) << c.name << ": " << r.out;
    }
}

TEST_F(RunCommand, ReadableLinesInTheOrderOfTheFilesWhateverTheJobs)
{
    std::vector<std::string> arguments;
    std::string expected;
    for (int i = 0; i < 12; ++i) {
        // LXI B,n / loop: DCX B / MOV A,B / ORA C / JNZ loop / JMP self: the later files run shorter
        const auto n = static_cast<std::uint8_t>(120 - i * 10);
        std::string name = "p";
        name.append(std::to_string(i)).append(".hex");
        arguments.push_back(
            program(name, {{0x8200, {0x01, n, 0x00, 0x0B, 0x78, 0xB1, 0xC2, 0x03, 0x82, 0xC3, 0x09, 0x82}}}));
        // The first LXI and the last jump make 2 instructions, and the four of the loop run n
        // times: 482 for p0 with n = 120, 42 for p11 with n = 10. The display has the start
        // address 8200 and the byte there, 01, the code of LXI B.
        expected += name + ": self-jump at 8209, display \"8200  01\" (7F 5B 3F 3F 00 00 3F 06), A=00, " +
                    std::to_string(2 + 4 * n) + " instructions\n";
    }
    // With several jobs a later, shorter file can end before an earlier one, and the lines must
    // still come out in the order of the arguments.
    for (const char* jobs : {"1", "4", "12"}) {
        // A copy, so that the --jobs options of the rounds do not pile up in arguments.
        std::vector<std::string> with = arguments;
        with.insert(with.end(), {"--jobs", jobs});
        const command_run r = run(with);
        EXPECT_EQ(r.status, exit_all_ran);
        EXPECT_EQ(r.out, expected) << jobs << " jobs";
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(RunCommand, EachResultIsHandedOnWhileLaterRunsGoOnAndAStopEndsThemAtOnce)
{
    // The results of the quick files come while the endless one runs; the stop set on the second ends
    // it (no budget would), and nothing after the first unfinished file is handed on.
    std::vector<program_input> programs;
    // p0 and p1 end after two instructions and p2 does not end by itself. p3 is quick but stands
    // behind p2: it may have finished, and must still not be reported.
    for (const auto& parts : {returns, returns, loops, returns}) {
        program_input input;
        input.file = input.name = std::string("p").append(std::to_string(programs.size())).append(".hex");
        input.image = parse_intel_hex(intel_hex_of(parts)).image;
        programs.push_back(std::move(input));
    }
    for (int jobs : {1, 2, 4}) {
        // A fresh flag for each job count. The settings hold its address, so it has to outlive the
        // call of run_all.
        std::atomic<bool> stop{false};
        board_settings settings;
        // Large enough that the flag, and not the budget, has to end p2.
        settings.max_instructions = largest_budget;
        settings.stop = &stop;
        std::vector<std::string> handed;
        // handed has no lock of its own, so this relies on run_all making its calls one at a time.
        // The flag is set from inside the call for p1.
        run_all(programs, settings, jobs, [&](const run_result& result) {
            handed.push_back(result.file);
            if (handed.size() == 2) stop = true;
        });
        // If run_all waited for the whole list before handing on results, the flag would not be
        // set in time and p2 would run on towards its huge budget, so ending soon is part of what
        // is tested.
        EXPECT_EQ(handed, (std::vector<std::string>{"p0.hex", "p1.hex"})) << jobs << " jobs";
    }
}

// Takes `room` writes, then fails as a full disk does.
class filling_output final : public report_output {
public:
    explicit filling_output(int room) : room_(room) {}
    bool write(std::string_view text) override
    {
        // The count goes down on a failing write too: with room for 2, two writes leave 0 and the
        // third leaves -1, which is how close can tell that a write failed.
        if (room_-- > 0) {
            written += text;
            return true;
        }
        // The reason that the command prints after "cannot write the results".
        failure_ = plain("No space left on device");
        return false;
    }
    // 0 still counts as success: the room was used up exactly and no write was refused.
    bool close() override { return room_ >= 0; }
    std::string written;

private:
    int room_;
};

TEST_F(RunCommand, OutputThatFailsEndsTheRunsWithItsReason)
{
    // The endless file after the one whose report fails is never waited for.
    const std::string good = program("good.hex", returns);
    const std::string endless = program("endless.hex", loops);
    for (const char* jobs : {"1", "2"}) {
        // good is given twice: its first row fits and its second is the write that fails. endless
        // stands behind them with a budget that would keep it going far longer than a test can
        // wait.
        const std::vector<std::string> arguments{
            good, good, endless, "--csv", "--max-instructions", "1000000000000000", "--jobs", jobs};
        const std::vector<std::string_view> views(arguments.begin(), arguments.end());
        // Room for the header and one row, which are written one at a time.
        filling_output out(2);
        std::ostringstream err;
        EXPECT_EQ(run_command(views, out, err), exit_bad_input) << jobs << " jobs";
        EXPECT_EQ(err.str(), "tavelin run: cannot write the results: No space left on device\n");
        EXPECT_EQ(std::count(out.written.begin(), out.written.end(), '\n'), 2) << "the header and the first row";
    }
    // The help goes through the same output, so with no room its first write fails and gives the
    // same message and status as a failed row.
    filling_output help(0);
    std::ostringstream err;
    const std::vector<std::string_view> asks_help{"--help"};
    EXPECT_EQ(run_command(asks_help, help, err), exit_bad_input);
    EXPECT_EQ(err.str(), "tavelin run: cannot write the results: No space left on device\n");
}

TEST_F(RunCommand, HeldKeyIsSeenByInAndSetsTheCarryAsAPressDuringARun)
{
    // IN 00 / JMP self
    const std::string file = program("reads.hex", {{0x8200, {0xDB, 0x00, 0xC3, 0x02, 0x82}}});
    // a and cy are the texts expected in the CSV cells A and CY.
    struct hold_case {
        std::vector<std::string> hold;
        const char* a;
        const char* cy;
    };
    // IN 00 puts the held key's code in A: FF with no key, the digit itself for a hex key, and 10
    // or above for the command keys. Of these keys just the hex digits set the carry. f and next
    // are in lower case to show that the case of a key's name does not matter.
    for (const hold_case& c : std::vector<hold_case>{{{}, "FF", "0"},
                                                     {{"--hold", "7"}, "07", "1"},
                                                     {{"--hold", "f"}, "0F", "1"},
                                                     {{"--hold", "MEM"}, "10", "0"},
                                                     {{"--hold", "next"}, "15", "0"},
                                                     {{"--hold", "STEP"}, "13", "0"},
                                                     {{"--hold", "RUN"}, "14", "0"},
                                                     {{"--hold", "BRK"}, "16", "0"}}) {
        std::vector<std::string> arguments{file, "--csv"};
        arguments.insert(arguments.end(), c.hold.begin(), c.hold.end());
        const command_run r = run(arguments);
        // The leading newline ties the match to the start of a row. B, C, D, E, H, L and F are
        // unset and so empty, which makes eight commas between A and CY.
        std::string wanted = "\nreads.hex,self-jump,8202,87FF,";
        wanted.append(c.a).append(",,,,,,,,").append(c.cy).append(",");
        EXPECT_NE(r.out.find(wanted), std::string::npos) << (c.hold.empty() ? "no key" : c.hold[1]) << ": " << r.out;
    }
}

TEST_F(RunCommand, SeedChoosesTheRandomFillSameSeedSameFill)
{
    // LHLD 8000 / JMP self: L and H show the first two cells of the random fill
    const std::string file = program("fill.hex", {{0x8200, {0x2A, 0x00, 0x80, 0xC3, 0x03, 0x82}}});
    // The thirteen characters after sp take in A, four empty cells for B to E, then H and L with
    // the comma behind it, as in 00,,,,,F7,9B, for seed 1.
    const auto cells = [&](const char* seed) {
        const command_run r = run({file, "--seed", seed, "--csv"});
        const std::size_t at = r.out.find("87FF,");
        return r.out.substr(at + 5, 13); // A,B,C,D,E,H,L,
    };
    // Works out the same cells without running a program. LHLD 8000 loads L from 8000 and H from
    // 8001, so H is memory[1] and comes first in the row.
    const auto fill_of = [](std::uint64_t seed) {
        machine m;
        initialise(m, seeded_fill(seed));
        return "00,,,,," + m.memory[1] + "," + m.memory[0] + ",";
    };
    // Literal digits and not fill_of(1): if the generator changed, both sides of that comparison
    // would change together and the test would still pass.
    EXPECT_EQ(cells("1"), "00,,,,,F7,9B,") << "the same digits on every machine";
    EXPECT_EQ(run({file, "--csv"}).out, run({file, "--seed", "1", "--csv"}).out) << "1 is the default";
    EXPECT_EQ(cells("2"), fill_of(2));
    EXPECT_NE(cells("2"), cells("1"));
    // The largest 64-bit value, to see that the option takes the whole unsigned range.
    EXPECT_EQ(cells("18446744073709551615"), fill_of(UINT64_MAX));
}

TEST_F(RunCommand, StartsAtFromAtTheFilesStartAddressRecordOrItsFirstByte)
{
    // 8200: MVI A,01 / E7; 8210: MVI A,02 / E7
    const std::vector<program_part> two{{0x8200, {0x3E, 0x01, 0xE7}}, {0x8210, {0x3E, 0x02, 0xE7}}};
    const std::string plain = program("plain.hex", two);
    std::string hex = intel_hex_of(two);
    // Record type 05 carries the address 00008210. Its checksum brings the sum of the bytes to 0
    // modulo 256: 04 + 05 + 82 + 10 is 9B, and 9B + 65 is 100.
    hex.insert(0, ":040000050000821065\n"); // start linear address 8210
    const std::string started = write("started.hex", hex);
    // 28 characters reach past the pc for both names; plain.hex is two letters shorter than
    // started.hex, so its text also takes in the comma and the space.
    const auto stop_of = [&](std::vector<std::string> arguments) { return run(arguments).out.substr(0, 28); };
    // The pc tells which part ran: the first part has its E7 at 8202, the second at 8212.
    EXPECT_EQ(stop_of({plain}), "plain.hex: monitor at 8202, ");
    EXPECT_EQ(stop_of({started}), "started.hex: monitor at 8212");
    EXPECT_EQ(stop_of({plain, "--from", "8210"}), "plain.hex: monitor at 8212, ");
    // --from outweighs the file's own start record, which would have led to 8212.
    EXPECT_EQ(stop_of({started, "--from", "8200"}), "started.hex: monitor at 8202");
}

TEST_F(RunCommand, ExitStatusInItsOrder)
{
    const std::string good = program("good.hex", returns);
    const std::string endless = program("endless.hex", loops);
    // The record announces three data bytes and breaks off before them, so this file does not
    // load.
    const std::string bad = write("bad.hex", ":0300000000\n");
    // More than the programs that end by themselves need, and soon used up by the endless ones.
    const std::vector<std::string> small{"--max-instructions", "1000"};
    const auto status = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), small.begin(), small.end());
        return run(arguments).status;
    };
    EXPECT_EQ(status({good}), exit_all_ran);
    // One file out of budget is enough to decide the status, although the other one ended by
    // itself.
    EXPECT_EQ(status({good, endless}), exit_budget_ran_out);
    // endless does not load A with 05, so it misses the expectation, and that outweighs the budget
    // it has used up as well.
    EXPECT_EQ(status({good, endless, "--expect", R"({"registers": {"A": "05"}})"}), exit_expectation_not_met);
    EXPECT_EQ(status({endless, "--expect", R"({"stop": "budget"})"}), exit_all_ran) << "a budget expected is met";
    EXPECT_EQ(status({good, endless, "--expect", R"({"stop": "monitor"})"}), exit_expectation_not_met);
    // Three outcomes meet here: good is met, endless is not, and bad does not load. The file that
    // does not load decides.
    EXPECT_EQ(status({good, endless, bad, "--expect", R"({"stop": "monitor"})"}), exit_bad_input);
    // An unknown option is bad input, even though good alone would meet the expectation.
    EXPECT_EQ(status({good, "--expect", R"({"stop": "monitor"})", "--bogus"}), exit_bad_input);
    // MVI A,05 / loop: NOP / JMP loop: met, and out of budget where no expectation names stop.
    const std::string counts = program("counts.hex", {{0x8200, {0x3E, 0x05, 0x00, 0xC3, 0x02, 0x82}}});
    // Both files meet the expectation, since counts sets A before it loops. But the text says
    // nothing about stop, so the used-up budget still shows in the status.
    EXPECT_EQ(status({good, counts, "--expect", R"({"registers": {"A": "05"}})"}), exit_budget_ran_out);
    // Here good is the one that misses: it went back to the monitor where the text wants budget.
    EXPECT_EQ(status({good, counts, "--expect", R"({"stop": "budget", "registers": {"A": "05"}})"}),
              exit_expectation_not_met);
    EXPECT_EQ(status({counts, "--expect", R"({"stop": "budget", "registers": {"A": "05"}})"}), exit_all_ran);
}

TEST_F(RunCommand, ExpectationMetOrNotOnEachLine)
{
    // The programs differ in the byte loaded into A, 05 against 06. Both meet stop, so the second
    // line has one difference to list.
    const command_run r = run({program("good.hex", returns), program("other.hex", {{0x8200, {0x3E, 0x06, 0xE7}}}),
                               "--expect", R"({"stop": "monitor", "registers": {"A": "05"}})"});
    EXPECT_EQ(r.status, exit_expectation_not_met);
    EXPECT_EQ(r.out, "good.hex: monitor at 8202, display \"8202  E7\" (7F 5B 3F 5B 00 00 79 07), A=05, 2 instructions, "
                     "expectation met\n"
                     "other.hex: monitor at 8202, display \"8202  E7\" (7F 5B 3F 5B 00 00 79 07), A=06, 2 "
                     "instructions, expectation not "
                     "met: registers.A is 06, not 05\n");
}

TEST_F(RunCommand, FilesThatDoNotLoadGetTheirRowsWithTheReasonAndTheOthersRun)
{
    const std::string good = program("good.hex", returns);
    // The bytes 03, 82, 00, 00, 3E, 05 and E7 add up to 1AF. The checksum that brings AF to 0 is
    // 51, and the record has 00.
    const std::string bad_sum = write("bad_sum.hex", ":03820000"
                                                     "3E05E7"
                                                     "00\n:00000001FF\n");
    // 8800 is one past the last cell, 87FF.
    const std::string outside = program("outside.hex", {{0x8800, {0x00}}});
    const std::string empty = write("empty.hex", "");
    // The run below is given no assembler, so this source cannot become a program, and the message
    // tells the user which kind of file to give instead.
    const std::string source = write("prog.asm", "MVI A,05\n");
    // good comes second and last: a faulty file must neither stop the ones after it nor shift
    // their rows.
    const command_run r =
        run({bad_sum, good, outside, empty, (folder / "missing.hex").string(), folder.string(), source, good, "--csv"});
    EXPECT_EQ(r.status, exit_bad_input);
    // In the order of the arguments. The folder is named with its whole path, because run cuts the
    // path just where a slash follows it.
    const std::vector<std::string> reasons{
        "bad_sum.hex: line 1: checksum is 00, expected 51",
        "outside.hex: line 1: record covers 8800..8800, outside memory 8000..87FF",
        "empty.hex: line 1: no records: the text is empty",
        "missing.hex: there is no such file",
        folder.string() + ": this is a folder, not a program file",
        "prog.asm: assembler source needs the assembler, which this build does not have; give the Intel HEX file that "
        "an "
        "8080 assembler writes",
    };
    std::string err;
    for (const std::string& reason : reasons) err += "tavelin run: " + reason + "\n";
    EXPECT_EQ(r.err, err);
    // Each row's error is what stderr got for its file, and the sound files between them ran.
    const std::string ran = "good.hex,monitor,8202,87FF,05,,,,,,,,0,0,0,0,7F 5B 3F 5B 00 00 79 07,2,7,,\n";
    // The row of a file that did not run: fifteen empty cells from pc to display, 0 for both
    // counts, no warnings. A reason with a comma has to be quoted, as for outside.hex; one
    // without, as for missing.hex, stands bare.
    const auto not_loaded = [](const std::string& name, const std::string& reason) {
        const std::string cell = reason.find(',') == std::string::npos ? reason : '"' + reason + '"';
        return name + ",not loaded,,,,,,,,,,,,,,,,0,0,," + cell + "\n";
    };
    EXPECT_EQ(r.out, "file,stop,pc,sp,A,B,C,D,E,H,L,F,CY,Z,S,P,display,instructions,states,warnings,error\n" +
                         not_loaded("bad_sum.hex", reasons[0]) + ran + not_loaded("outside.hex", reasons[1]) +
                         not_loaded("empty.hex", reasons[2]) + not_loaded("missing.hex", reasons[3]) +
                         not_loaded(folder.string(), reasons[4]) + not_loaded("prog.asm", reasons[5]) + ran);

    const command_run expected = run({good, bad_sum, "--expect", R"({"stop": "monitor"})"});
    EXPECT_EQ(expected.status, exit_bad_input) << "a file that did not load outweighs a met expectation";
    EXPECT_EQ(expected.out, "good.hex: monitor at 8202, display \"8202  E7\" (7F 5B 3F 5B 00 00 79 07), A=05, 2 "
                            "instructions, expectation met\n"
                            "bad_sum.hex: not loaded, expectation not met\n");
}

TEST_F(RunCommand, NamesThatAreNoUtf8ShowInTheRowsAsInTheMessagesAndMapBack)
{
    // The two names differ on disk: this one has the single byte E9, the next a backslash followed
    // by the characters xE9. When shown, the byte becomes \xE9 and a real backslash is doubled, so
    // the two stay apart and either can be traced back to its file.
    const std::string latin = program("caf\xE9.hex", returns);
    const std::string backslash = program("caf\\xE9.hex", returns);
    // The content x is no Intel HEX record, so this file's name has to appear in an error as well
    // as in its row.
    const command_run json = run({latin, backslash, write("bad\xFF.hex", "x"), "--json"});
    // JSON escapes backslashes once more, so the shown name with one is written with two here, and
    // the shown name with two is written with four below.
    EXPECT_NE(json.out.find(R"({"file": "caf\\xE9.hex", "stop": "monitor")"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find(R"({"file": "caf\\\\xE9.hex", "stop": "monitor")"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find(R"({"file": "bad\\xFF.hex", "stop": "not loaded")"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find(R"("error": "bad\\xFF.hex: line 1: )"), std::string::npos) << json.out;
    // stderr has no JSON escaping: the name has a single backslash there, doubled here just for
    // the C++ literal.
    EXPECT_TRUE(json.err.starts_with("tavelin run: bad\\xFF.hex: line 1: ")) << json.err;
    const command_run csv = run({latin, backslash, "--csv"});
    // CSV leaves backslashes alone, so the names stand as shown, with one for the byte and two for
    // the real backslash.
    EXPECT_NE(csv.out.find("\ncaf\\xE9.hex,monitor,"), std::string::npos) << csv.out;
    EXPECT_NE(csv.out.find("\ncaf\\\\xE9.hex,monitor,"), std::string::npos) << csv.out;
}

TEST_F(RunCommand, StartAddressRecordOutsideMemoryGetsANote)
{
    std::string hex = intel_hex_of(returns);
    // The checksum is right, as 04 + 05 + 90 is 99 and 99 + 67 is 100, so the address alone is at
    // issue.
    hex.insert(0, ":040000050000900067\n"); // start linear address 9000
    const std::string far = write("far.hex", hex);
    const command_run r = run({far});
    // The record gives rise to a note and not to a fault: the file still loads and runs from its
    // first byte.
    EXPECT_EQ(r.status, exit_all_ran);
    EXPECT_EQ(r.err,
              "tavelin run: far.hex: the start address 9000 lies outside memory 8000..87FF and is ignored; the run "
              "starts at 8200\n");
    EXPECT_TRUE(r.out.starts_with("far.hex: monitor at 8202")) << r.out;
    EXPECT_EQ(run({far, "--from", "8200"}).err, "") << "--from chooses the start: the record does not matter";
}

// The assembler as the program hands it in, its messages cut down to their numbers: "message N" in the
// lines for stderr, "warning N" and "error N" as the English of the rows.
class numbered_messages final : public source_assembler {
public:
    bool is_source(std::string_view file) const override { return file.ends_with(".asm"); }
    // Sorts the diagnostics into three places: lines takes them all for stderr, warnings takes
    // those of warning level, and first_error the first of the rest. Without errors, the image is
    // made by writing the program as Intel HEX and parsing that text again, the same way a file
    // written by an assembler would come in.
    assembled_source assemble(std::string_view shown_name, std::string_view text) const override
    {
        const assembler::assembly program = assembler::assemble(text);
        assembled_source assembled;
        for (const auto& d : program.diagnostics) {
            // File, line and column, as in typo.asm:2:2.
            const std::string place =
                std::string(shown_name) + ":" + std::to_string(d.line) + ":" + std::to_string(d.column);
            const std::string number = std::to_string(static_cast<int>(d.id));
            assembled.lines.push_back(place + ": message " + number);
            // A second error finds first_error filled and goes no further than lines, so the row
            // names the first one alone.
            if (d.level == assembler::severity::warning)
                assembled.warnings.push_back(place + ": warning " + number);
            else if (assembled.first_error.empty())
                assembled.first_error = place + ": error " + number;
        }
        // With errors the image stays empty, and fault is the text that follows the file's name in
        // the command's own line on stderr.
        if (program.has_errors()) {
            assembled.fault = plain("errors");
            return assembled;
        }
        assembled.image = parse_intel_hex(assembler::intel_hex_text(program)).image;
        return assembled;
    }
};

TEST_F(RunCommand, SourceFilesAreAssembledWithTheOthersAndTheirRowsCarryTheirWarningsAndFirstError)
{
    const numbered_messages assembler;
    const std::string hex = program("returns.hex", returns);
    // RST 4 assembles to E7, so the source gives the same three bytes as returns.hex, and the two
    // lines must agree but for the file's name.
    const std::string source = write("returns.asm", " MVI A,05\n RST 4\n");
    const command_run mixed = run({source, hex}, &assembler);
    EXPECT_EQ(mixed.status, exit_all_ran);
    EXPECT_EQ(mixed.out,
              "returns.asm: monitor at 8202, display \"8202  E7\" (7F 5B 3F 5B 00 00 79 07), A=05, 2 instructions\n"
              "returns.hex: monitor at 8202, display \"8202  E7\" (7F 5B 3F 5B 00 00 79 07), A=05, 2 instructions\n");
    EXPECT_EQ(mixed.err, "");

    // Two warnings and no error: the program still runs, and its row has to carry both.
    const std::string warns = write("warns.asm", " XCHG\n DAA\n RST 4\n");
    const std::string typo = write("typo.asm", " XCHG\n MOVE A,B\n MOVE B,C\n");
    // missing.asm is a source by its name, but there is no text to assemble, so its fault comes
    // from looking for the file.
    const command_run bad = run({typo, hex, warns, (folder / "missing.asm").string(), "--json"}, &assembler);
    EXPECT_EQ(bad.status, exit_bad_input);
    // The numbers are taken from the enum, so the test does not break when message ids are added
    // or moved.
    const auto number = [](assembler::message_id id) { return std::to_string(static_cast<int>(id)); };
    const std::string xchg = number(assembler::message_id::warn_xchg);
    const std::string daa = number(assembler::message_id::warn_daa);
    const std::string mnemonic = number(assembler::message_id::unknown_mnemonic);
    // A file's messages come before its own closing line, and the files keep the order of the
    // arguments. returns.hex has nothing to report, and warns.asm gets no closing line because
    // warnings are not a fault.
    EXPECT_EQ(bad.err, "typo.asm:1:2: message " + xchg + "\ntypo.asm:2:2: message " + mnemonic +
                           "\ntypo.asm:3:2: message " + mnemonic +
                           "\ntavelin run: typo.asm: errors\nwarns.asm:1:2: message " + xchg +
                           "\nwarns.asm:2:2: message " + daa + "\ntavelin run: missing.asm: there is no such file\n");
    // A JSON result takes one line, so splitting at the newlines gives one entry for each file.
    std::istringstream rows(bad.out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(rows, line);) lines.push_back(line);
    // Fatal, because the checks below index lines up to 3.
    ASSERT_EQ(lines.size(), 4u) << bad.out;
    // The start and end of a row are checked apart, which leaves out the board's values between
    // them.
    EXPECT_TRUE(lines[0].starts_with(R"({"file": "typo.asm", "stop": "not loaded", )")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(R"("warnings": ["typo.asm:1:2: warning )" + xchg +
                                   R"("], "error": "typo.asm:2:2: error )" + mnemonic + R"("})"))
        << lines[0];
    EXPECT_TRUE(lines[1].starts_with(R"({"file": "returns.hex", "stop": "monitor", )")) << lines[1];
    EXPECT_TRUE(lines[1].ends_with(R"("warnings": [], "error": null})")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with(R"({"file": "warns.asm", "stop": "monitor", )")) << lines[2];
    EXPECT_TRUE(lines[2].ends_with(R"("warnings": ["warns.asm:1:2: warning )" + xchg +
                                   R"(", "warns.asm:2:2: warning )" + daa + R"("], "error": null})"))
        << lines[2];
    EXPECT_TRUE(lines[3].ends_with(R"("warnings": [], "error": "missing.asm: there is no such file"})")) << lines[3];
}

TEST_F(RunCommand, BadOptionsPointToTheHelp)
{
    // -5 has to be taken as the value of --max-instructions, so that the message can give the
    // range, and not as an option of its own.
    const command_run r = run({program("good.hex", returns), "--max-instructions", "-5"});
    EXPECT_EQ(r.status, exit_bad_input);
    // Wrong options leave out empty: no row is printed, although good.hex could run.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tavelin run: --max-instructions -5: this is not a whole number 1..1000000000000000\n"
                     "Try 'tavelin run --help'.\n");
    // Help that was asked for is a result, so it goes to out and the status is that of a good run.
    // After a wrong option there is just a pointer to it, on err.
    const command_run help = run({"--help"});
    EXPECT_EQ(help.status, exit_all_ran);
    EXPECT_TRUE(help.out.starts_with("usage: tavelin run FILE..."));
}

} // namespace
} // namespace tavelin::runner
