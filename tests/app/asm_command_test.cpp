// `tavelin asm` as a user runs it in a terminal with no display: files written or not, exit statuses,
// messages on standard error. Then `tavelin run` of the same source files, which must run what
// `tavelin asm` writes.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assembler/assembler.h"
#include "assembler/hex_output.h"
#include "support/program_runner.h"
#include "support/small_file_system.h"

#ifndef TAVELIN_PROGRAM
#error "TAVELIN_PROGRAM names the program under test"
#endif

namespace tavelin {
namespace {

namespace fs = std::filesystem;

class AsmCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name in the path keeps the tests of this fixture out of each other's folders.
        folder_ = fs::temp_directory_path() /
                  ("asm_command_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left files here, and they would break the
        // exact listings.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    // Binary mode keeps the line ends as given, so the source on disk is byte for byte the text
    // passed in.
    void write(const std::string& name, const std::string& text) const
    {
        std::ofstream(path(name), std::ios::binary) << text;
    }

    // A file that cannot be opened reads as an empty string, so a comparison with expected text
    // fails instead of throwing.
    static std::string read(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Names of the entries directly in the folder, subfolders included. directory_iterator
    // promises no order, hence the sort; it goes by character code, which puts "Prog.hex" before
    // "prog".
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Every file and link under the folder with what it holds, so that a changed byte or a temporary
    // file left behind shows.
    std::map<std::string, std::string> snapshot() const
    {
        std::map<std::string, std::string> all;
        for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
            const std::string name = fs::relative(entry.path(), folder_).string();
            if (entry.is_symlink())
                all[name] = "-> " + fs::read_symlink(entry.path()).string();
            else if (entry.is_directory())
                all[name] = "folder";
            else
                all[name] = read(entry.path().string());
        }
        return all;
    }

    // Runs `tavelin asm ARGS...` in the test's folder; the standard error it printed goes to errors_,
    // the standard output to output_.
    int run(std::vector<std::string> arguments, testing::standard_output output = testing::standard_output::pipe)
    {
        arguments.insert(arguments.begin(), "asm");
        const auto outcome = testing::run_without_display(TAVELIN_PROGRAM, arguments, {folder_.string(), output});
        errors_ = outcome.err;
        output_ = outcome.out;
        return outcome.status;
    }

    // Runs `tavelin run ARGS...`: its exit status and both outputs.
    static testing::program_outcome run_programs(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "run");
        return testing::run_without_display(TAVELIN_PROGRAM, arguments);
    }

    fs::path folder_;
    std::string errors_;
    std::string output_;
};

// Three bytes from the default origin: MVI A,5 at 8200 and 8201, then RST 4 at 8202, whose opcode
// E7 returns to the monitor.
constexpr const char* sound_program = "START: MVI A,5\n RST 4\n END START\n";

TEST_F(AsmCommand, WritesTheHexFileBesideTheSource)
{
    write("prog.asm", sound_program);
    EXPECT_EQ(run({path("prog.asm")}), 0);
    EXPECT_EQ(files(), (std::vector<std::string>{"prog.asm", "prog.hex"}));
    // The expected text comes from calling the assembler directly, so this checks that the command
    // writes exactly what the library produces.
    EXPECT_EQ(read(path("prog.hex")), assembler::intel_hex_text(assembler::assemble(sound_program)));
    EXPECT_EQ(errors_, "");
}

TEST_F(AsmCommand, WritesTheNamedHexAndListingFiles)
{
    write("prog.asm", sound_program);
    EXPECT_EQ(run({path("prog.asm"), "-o", path("out.hex"), "-l", path("out.lst")}), 0);
    // No prog.hex in the list: -o replaces the default name rather than adding a second file.
    EXPECT_EQ(files(), (std::vector<std::string>{"out.hex", "out.lst", "prog.asm"}));
    EXPECT_NE(read(path("out.lst")).find("8200    3E 05            1  START: MVI A,5"), std::string::npos);
}

TEST_F(AsmCommand, WarningsArePrintedAndStillAssemble)
{
    write("prog.asm", " NOP\n XCHG\n");
    EXPECT_EQ(run({path("prog.asm")}), 0);
    // Columns count from 1 and the leading space takes the first, so XCHG stands at 2:2.
    EXPECT_NE(errors_.find("prog.asm:2:2: warning: XCHG (EB)"), std::string::npos) << errors_;
    EXPECT_EQ(files().size(), 2u);
}

// With errors no HEX file is written, an old one stays as it was, and the listing shows each error
// under its line.
TEST_F(AsmCommand, ErrorsNameTheLineAndColumnAndWriteOnlyTheListing)
{
    write("prog.asm", " NOP\n MVI B,300\n LD A,B\n");
    write("prog.hex", "old hex");
    EXPECT_EQ(run({path("prog.asm"), "-l", path("prog.lst")}), 1);
    EXPECT_EQ(files(), (std::vector<std::string>{"prog.asm", "prog.hex", "prog.lst"}));
    EXPECT_EQ(read(path("prog.hex")), "old hex");
    EXPECT_NE(errors_.find("prog.asm:2:8: error: the value 300 does not fit in a byte"), std::string::npos) << errors_;
    EXPECT_NE(errors_.find("prog.asm:3:2: error: 'LD' is a Z80 mnemonic"), std::string::npos) << errors_;
    EXPECT_NE(errors_.find("prog.asm: 2 error(s), 0 warning(s); no HEX file written"), std::string::npos) << errors_;
    const std::string listing = read(path("prog.lst"));
    // The caret stands under the column, behind the 28 characters of address, bytes and line number.
    EXPECT_NE(listing.find("    2   MVI B,300\n" + std::string(28 + 7, ' ') +
                           "^ error: the value 300 does not fit in a byte (-128..255)\n"),
              std::string::npos)
        << listing;
    EXPECT_NE(listing.find("    3   LD A,B\n" + std::string(28 + 1, ' ') + "^ error: 'LD' is a Z80 mnemonic"),
              std::string::npos)
        << listing;

    fs::remove(path("prog.lst"));
    EXPECT_EQ(run({path("prog.asm")}), 1);
    EXPECT_EQ(files(), (std::vector<std::string>{"prog.asm", "prog.hex"}));
    EXPECT_EQ(run({path("prog.asm"), "-l", "-"}), 1);
    EXPECT_NE(output_.find("^ error: 'LD' is a Z80 mnemonic"), std::string::npos) << output_;
}

TEST_F(AsmCommand, FilesThatCannotBeReadOrWrittenExitWithTwo)
{
    EXPECT_EQ(run({path("missing.asm")}), 2);
    EXPECT_NE(errors_.find("No such file or directory"), std::string::npos) << errors_;

    // A name that exists but is a folder must fail like a missing file.
    fs::create_directory(path("folder.asm"));
    EXPECT_EQ(run({path("folder.asm")}), 2);

    write("prog.asm", sound_program);
    EXPECT_EQ(run({path("prog.asm"), "-o", path("no/such/folder/prog.hex")}), 2);
    // The source itself is sound, yet the failed -o must not fall back to a prog.hex beside it.
    EXPECT_EQ(files(), (std::vector<std::string>{"folder.asm", "prog.asm"}));
}

TEST_F(AsmCommand, AWrongCommandLineExitsWithTwo)
{
    write("a.asm", sound_program);
    write("b.asm", sound_program);
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{}, "no source file given"},
        {{"a.asm", "b.asm"}, "one source file at a time"},
        {{"a.asm", "-o"}, "-o needs a file name after it"},
        {{"a.asm", "--fast"}, "unknown option --fast"},
        {{"a.asm", "-o", ""}, "-o needs a file name, not an empty one"},
        {{"a.asm", "-l", ""}, "-l needs a file name, not an empty one"},
        {{""}, "the source file name is empty"},
        {{"a.asm", "-o", "x.hex", "-o", "y.hex"}, "-o is given twice"},
        {{"a.asm", "-l", "x.lst", "-l", "x.lst"}, "-l is given twice"},
        {{"a.asm", "--lang", "en", "--lang=ru"}, "--lang is given twice"},
        {{"--", "a.asm", "-o", "x.hex"}, "one source file at a time"}, // after --, -o is a file name
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.arguments), 2) << c.message;
        EXPECT_NE(errors_.find(std::string("tavelin asm: ") + c.message + "\n"), std::string::npos) << errors_;
        EXPECT_NE(errors_.find("Usage: tavelin asm"), std::string::npos) << c.message;
    }
    // An output over its own source would destroy it.
    EXPECT_EQ(run({path("a.asm"), "-o", path("a.asm")}), 2);
    EXPECT_EQ(read(path("a.asm")), sound_program);
    EXPECT_EQ(files(), (std::vector<std::string>{"a.asm", "b.asm"}));

    // "--" ends the options: a source whose name starts with a dash.
    write("-odd.asm", sound_program);
    EXPECT_EQ(run({"-o", "odd.hex", "--", "-odd.asm"}), 0) << errors_;
    EXPECT_EQ(read(path("odd.hex")), assembler::intel_hex_text(assembler::assemble(sound_program)));
}

// Outputs that would replace the source or each other, and outputs that cannot all be written: each is
// refused with exit 2, and every file stays as it was, byte for byte, with no temporary file beside it.
TEST_F(AsmCommand, NoOutputReplacesTheSourceAndEitherAllOutputsAreWrittenOrNone)
{
    // Enough lines that the listing needs more room than the HEX file.
    std::string large_listing_source;
    for (int i = 0; i < 200; ++i) large_listing_source += " NOP ; a line of the listing that takes some room\n";
    struct spelling_case {
        const char* name;
        std::vector<std::string> arguments; // after the source, relative to the folder
        const char* message;
    };
    const std::vector<spelling_case> cases{
        {"dot", {"-o", "./prog.asm"}, "-o ./prog.asm would replace the source prog.asm"},
        {"absolute", {"-o", path("prog.asm")}, "would replace the source prog.asm"},
        {"through a folder", {"-o", "sub/../prog.asm"}, "-o sub/../prog.asm would replace the source"},
        {"listing", {"-l", "./prog.asm"}, "-l ./prog.asm would replace the source"},
        {"symbolic link", {"-o", "link.hex"}, "-o link.hex would replace the source prog.asm"},
        {"hard link", {"-o", "hard.asm"}, "-o hard.asm would replace the source prog.asm"},
        {"one new file", {"-o", "same.out", "-l", "./same.out"}, "-o same.out and -l ./same.out name the same file"},
        {"one old file", {"-o", "keep.hex", "-l", "sub/../keep.hex"}, "name the same file"},
        {"both standard output", {"-o", "-", "-l", "-"}, "-o - and -l - would both write to standard output"},
        {"listing not writable",
         {"-o", "keep.hex", "-l", "no/such/folder/x.lst"},
         "cannot write no/such/folder/x.lst: No such file or directory"},
        {"listing is a folder", {"-o", "keep.hex", "-l", "sub"}, "cannot write sub: it is not a regular file"},
    };
    write("prog.asm", large_listing_source);
    write("keep.hex", "old hex");
    write("keep.lst", "old listing");
    fs::create_directory(path("sub"));
    fs::create_symlink("prog.asm", path("link.hex"));
    fs::create_hard_link(path("prog.asm"), path("hard.asm"));
    const auto before = snapshot();
    for (const spelling_case& c : cases) {
        std::vector<std::string> arguments{"prog.asm"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(run(arguments), 2) << c.name;
        EXPECT_NE(errors_.find(c.message), std::string::npos) << c.name << ": " << errors_;
        EXPECT_EQ(output_, "") << c.name;
        EXPECT_EQ(snapshot(), before) << c.name;
    }

    // A really full disk under the listing, after the HEX file was prepared on it.
    fs::create_directory(path("full"));
    testing::small_file_system small(path("full"), 64);
    if (!small.mounted())
        GTEST_SKIP() << "mounting a small tmpfs needs root; the writer's own tests fail its writes instead";
    write("full/keep.hex", "old hex");
    write("full/keep.lst", "old listing");
    {
        std::ofstream filler(path("full/filler"), std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {}
    }
    fs::resize_file(path("full/filler"), fs::file_size(path("full/filler")) - 4096); // room for the HEX file only
    const auto full_before = snapshot();
    EXPECT_EQ(run({"prog.asm", "-o", "full/keep.hex", "-l", "full/keep.lst"}), 2);
    EXPECT_NE(errors_.find("cannot write full/keep.lst: No space left on device"), std::string::npos) << errors_;
    EXPECT_EQ(snapshot(), full_before);
}

// The output meant for standard output that cannot arrive there is an error that says why.
TEST_F(AsmCommand, StandardOutputThatCannotBeWrittenIsAnError)
{
    write("prog.asm", sound_program);
    write("keep.lst", "old listing");
    const auto before = snapshot();
    EXPECT_EQ(run({"prog.asm", "-o", "-", "-l", "keep.lst"}, testing::standard_output::full_device), 2);
    EXPECT_EQ(errors_, "tavelin asm: cannot write to standard output: No space left on device\n");
    EXPECT_EQ(snapshot(), before) << "the listing waits for the HEX file";

    EXPECT_EQ(run({"prog.asm", "-o", "-"}, testing::standard_output::closed), 2);
    EXPECT_EQ(errors_, "tavelin asm: cannot write to standard output: Bad file descriptor\n");
    EXPECT_EQ(snapshot(), before) << "no file takes the closed output's place";

    EXPECT_EQ(run({"--help"}, testing::standard_output::full_device), 2);
    EXPECT_EQ(errors_, "tavelin asm: cannot write to standard output: No space left on device\n");

    // Without -o -, nothing goes to standard output, and its state does not matter.
    EXPECT_EQ(run({"prog.asm"}, testing::standard_output::closed), 0) << errors_;
    EXPECT_EQ(read(path("prog.hex")), assembler::intel_hex_text(assembler::assemble(sound_program)));
    EXPECT_EQ(run({"prog.asm", "-o", "-", "-l", "keep.lst"}), 0) << errors_;
    EXPECT_EQ(output_, read(path("prog.hex")));
}

// The extension is replaced whatever its case, and a name without one gets .hex added. The two
// outputs differ only in the case of their first letter, so the test needs a file system that
// tells them apart.
TEST_F(AsmCommand, HexNameGoesBesideSourcesOfAnyName)
{
    write("prog", " NOP\n");
    write("Prog.ASM", " NOP\n");
    EXPECT_EQ(run({path("prog")}), 0);
    EXPECT_EQ(run({path("Prog.ASM")}), 0);
    EXPECT_EQ(files(), (std::vector<std::string>{"Prog.ASM", "Prog.hex", "prog", "prog.hex"}));
}

// A JSON result line without its "file" field, which names the file run, and without the source's
// warnings, which its HEX file has not.
std::string result_of(const std::string& line)
{
    const std::size_t start = line.find("\", \"stop\"");
    const std::size_t end = line.find(", \"warnings\"");
    return start == std::string::npos ? line : line.substr(start, end - start);
}

TEST_F(AsmCommand, RunOfASourceFileRunsTheHexFileAsmWritesForIt)
{
    struct source_case {
        const char* name;
        const char* text;
        const char* stop; // of its run, as a check that the case tests what it says
    };
    // Where the expected numbers come from: in started.asm two data bytes fill 8300 and 8301, GO
    // is 8302, and 3 + 1 + 2 bytes later RST 4 stands at 8308. In counts.asm one LXI, 300 rounds
    // of four instructions and the final RST 4 make 1 + 1200 + 1 = 1202.
    const std::vector<source_case> cases{
        {"returns.asm", sound_program, "\"stop\": \"monitor\""},
        // END names a start that is not the first byte, so the run starts where Open opens
        {"started.asm", " ORG 8300H\nDATA: DB 3FH,06H\nGO: LHLD DATA\n XCHG\n MVI A,5\n RST 4\n END GO\n",
         "\"pc\": \"8308\""},
        // no ORG: 8200; writes two digits and jumps to itself
        {"digits.asm", " LXI H,83F8H\n MVI M,3FH\n INX H\n MVI M,06H\nSELF: JMP SELF\n", "\"stop\": \"self-jump\""},
        {"counts.asm", " ORG 8000H\n LXI B,300\nLOOP: DCX B\n MOV A,B\n ORA C\n JNZ LOOP\n RST 4\n",
         "\"instructions\": 1202"},
    };
    for (const source_case& c : cases) {
        write(c.name, c.text);
        const std::string hex = path(std::string(c.name) + ".hex");
        // ASSERT, because the comparison below has no meaning without the HEX file.
        ASSERT_EQ(run({path(c.name), "-o", hex}), 0) << c.name << ": " << errors_;
        const auto from_source = run_programs({path(c.name), "--json"});
        const auto from_hex = run_programs({hex, "--json"});
        EXPECT_EQ(from_source.status, 0) << c.name << ": " << from_source.err;
        EXPECT_NE(from_source.out.find(c.stop), std::string::npos) << c.name << ": " << from_source.out;
        EXPECT_EQ(result_of(from_source.out), result_of(from_hex.out)) << c.name;
        // The opening {"file": " is 10 characters long, so the path must start at index 10.
        EXPECT_EQ(from_source.out.find(path(c.name)), 10u) << "the result names the source file: " << from_source.out;
    }
    // Source and HEX files mixed in one command, reported in their order.
    const auto mixed = run_programs({path("digits.asm.hex"), path("returns.asm"), "--csv"});
    EXPECT_EQ(mixed.status, 0) << mixed.err;
    // 8208 is the address of SELF: the instructions before it take 3 + 2 + 1 + 2 bytes from 8200.
    EXPECT_NE(mixed.out.find("digits.asm.hex,self-jump,8208,"), std::string::npos) << mixed.out;
    EXPECT_NE(mixed.out.find("returns.asm,monitor,8202,"), std::string::npos) << mixed.out;
}

TEST_F(AsmCommand, RunOfSourceWithErrorsPrintsTheAssemblersLinesAndTheOthersRun)
{
    write("good.asm", sound_program);
    write("warns.asm", " XCHG\n RST 4\n");
    struct bad_case {
        const char* name;
        const char* text;
        const char* line; // what stderr holds
    };
    const std::vector<bad_case> cases{
        {"typo.asm", " MVI A,5\n MOVE A,B\n", "typo.asm:2:2: error: unknown mnemonic 'MOVE'\n"},
        {"far.asm", " ORG 9000H\n NOP\n", "far.asm:1:6: error: ORG 9000H is outside the board's memory 8000H..87FFH\n"},
        {"past_end.asm", " ORG 87FEH\n LXI H,0\n", "past_end.asm:2:2: error: the program reaches 8800H, outside"},
        {"start_far.asm", " NOP\n END 9000H\n", "start_far.asm:2:6: error: the start address 9000H is outside"},
        {"no_bytes.asm", "; nothing yet\n", "tavelin run: " /* the folder */},
    };
    for (const bad_case& c : cases) {
        write(c.name, c.text);
        const auto r = run_programs({path("good.asm"), path(c.name), path("warns.asm"), "--json"});
        EXPECT_EQ(r.status, 2) << c.name;
        const std::string not_loaded = std::string("\n{\"file\": \"") + path(c.name) + "\", \"stop\": \"not loaded\", ";
        EXPECT_NE(r.out.find(not_loaded), std::string::npos) << c.name << ": its row: " << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3) << c.name << ": the others run: " << r.out;
        EXPECT_NE(r.err.find(c.line), std::string::npos) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find("warns.asm:1:2: warning: XCHG (EB)"), std::string::npos) << c.name << ": " << r.err;
    }
    const auto typo = run_programs({path("typo.asm")});
    EXPECT_EQ(typo.err, path("typo.asm") + ":2:2: error: unknown mnemonic 'MOVE'\n" +
                            "tavelin run: " + path("typo.asm") + ": the source has 1 error(s) and 0 warning(s)\n");
    EXPECT_NE(run_programs({path("no_bytes.asm")}).err.find("no_bytes.asm: the program has no bytes to load"),
              std::string::npos);

    const auto russian = run_programs({path("typo.asm"), "--lang", "ru"});
    EXPECT_EQ(russian.status, 2);
    EXPECT_NE(russian.err.find("typo.asm:2:2: ошибка: неизвестная мнемоника «MOVE»"), std::string::npos) << russian.err;
    EXPECT_NE(russian.err.find("typo.asm: в исходном тексте ошибок: 1, предупреждений: 0"), std::string::npos)
        << russian.err;
}

} // namespace
} // namespace tavelin
