// `tavelin asm` as a user runs it in a terminal with no display: files written or not, exit statuses,
// messages on standard error.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assembler/assembler.h"
#include "assembler/hex_output.h"
#include "support/program_runner.h"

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
        folder_ = fs::temp_directory_path() /
                  ("asm_command_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    void write(const std::string& name, const std::string& text) const
    {
        std::ofstream(path(name), std::ios::binary) << text;
    }

    static std::string read(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Runs `tavelin asm ARGS...`; the standard error it printed goes to errors_.
    int run(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "asm");
        const auto outcome = testing::run_without_display(TAVELIN_PROGRAM, arguments);
        errors_ = outcome.err;
        return outcome.status;
    }

    fs::path folder_;
    std::string errors_;
};

constexpr const char* sound_program = "START: MVI A,5\n RST 4\n END START\n";

TEST_F(AsmCommand, WritesTheHexFileBesideTheSource)
{
    write("prog.asm", sound_program);
    EXPECT_EQ(run({path("prog.asm")}), 0);
    EXPECT_EQ(files(), (std::vector<std::string>{"prog.asm", "prog.hex"}));
    EXPECT_EQ(read(path("prog.hex")), assembler::intel_hex_text(assembler::assemble(sound_program)));
    EXPECT_EQ(errors_, "");
}

TEST_F(AsmCommand, WritesTheNamedHexAndListingFiles)
{
    write("prog.asm", sound_program);
    EXPECT_EQ(run({path("prog.asm"), "-o", path("out.hex"), "-l", path("out.lst")}), 0);
    EXPECT_EQ(files(), (std::vector<std::string>{"out.hex", "out.lst", "prog.asm"}));
    EXPECT_NE(read(path("out.lst")).find("8200    3E 05            1  START: MVI A,5"), std::string::npos);
}

TEST_F(AsmCommand, WarningsArePrintedAndStillAssemble)
{
    write("prog.asm", " NOP\n XCHG\n");
    EXPECT_EQ(run({path("prog.asm")}), 0);
    EXPECT_NE(errors_.find("prog.asm:2:2: warning: XCHG (EB)"), std::string::npos) << errors_;
    EXPECT_EQ(files().size(), 2u);
}

TEST_F(AsmCommand, ErrorsNameTheLineAndColumnAndWriteNothing)
{
    write("prog.asm", " NOP\n MVI B,300\n LD A,B\n");
    EXPECT_EQ(run({path("prog.asm"), "-l", path("prog.lst")}), 1);
    EXPECT_EQ(files(), std::vector<std::string>{"prog.asm"});
    EXPECT_NE(errors_.find("prog.asm:2:8: error: the value 300 does not fit in a byte"), std::string::npos) << errors_;
    EXPECT_NE(errors_.find("prog.asm:3:2: error: 'LD' is a Z80 mnemonic"), std::string::npos) << errors_;
}

TEST_F(AsmCommand, FilesThatCannotBeReadOrWrittenExitWithTwo)
{
    EXPECT_EQ(run({path("missing.asm")}), 2);
    EXPECT_NE(errors_.find("No such file or directory"), std::string::npos) << errors_;

    fs::create_directory(path("folder.asm"));
    EXPECT_EQ(run({path("folder.asm")}), 2);

    write("prog.asm", sound_program);
    EXPECT_EQ(run({path("prog.asm"), "-o", path("no/such/folder/prog.hex")}), 2);
    EXPECT_EQ(files(), (std::vector<std::string>{"folder.asm", "prog.asm"}));
}

TEST_F(AsmCommand, AWrongCommandLineExitsWithTwo)
{
    write("a.asm", sound_program);
    write("b.asm", sound_program);
    EXPECT_EQ(run({}), 2);
    EXPECT_EQ(run({path("a.asm"), path("b.asm")}), 2);
    EXPECT_EQ(run({path("a.asm"), "-o"}), 2);
    EXPECT_EQ(run({path("a.asm"), "--fast"}), 2);
    EXPECT_NE(errors_.find("Usage: tavelin asm"), std::string::npos);
    // An output over its own source would destroy it.
    EXPECT_EQ(run({path("a.asm"), "-o", path("a.asm")}), 2);
    EXPECT_EQ(read(path("a.asm")), sound_program);
    EXPECT_EQ(files(), (std::vector<std::string>{"a.asm", "b.asm"}));
}

TEST_F(AsmCommand, HexNameGoesBesideSourcesOfAnyName)
{
    write("prog", " NOP\n");
    write("Prog.ASM", " NOP\n");
    EXPECT_EQ(run({path("prog")}), 0);
    EXPECT_EQ(run({path("Prog.ASM")}), 0);
    EXPECT_EQ(files(), (std::vector<std::string>{"Prog.ASM", "Prog.hex", "prog", "prog.hex"}));
}

} // namespace
} // namespace tavelin
