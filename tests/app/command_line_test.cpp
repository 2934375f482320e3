// The program's command line as a terminal with no display sees it: each row starts the real program
// with DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset, in the C locale, and checks its exit status
// and what it prints.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/version.h"

#ifndef TAVELIN_PROGRAM
#error "TAVELIN_PROGRAM names the program under test"
#endif

namespace {

struct outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string read_all(int fd)
{
    std::string text;
    std::array<char, 4096> buffer{};
    ssize_t n = 0;
    while ((n = read(fd, buffer.data(), buffer.size())) > 0) text.append(buffer.data(), static_cast<std::size_t>(n));
    close(fd);
    return text;
}

// An empty folder of the user's settings for the whole test run, removed at its end.
struct scratch_folder {
    std::string path;
    scratch_folder()
    {
        std::string name = "/tmp/tavelin-command-line-XXXXXX";
        path = mkdtemp(name.data()) ? name : std::string("/nonexistent");
    }
    ~scratch_folder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::string& settings_folder()
{
    static const scratch_folder folder;
    return folder.path;
}

// The program started as a terminal without a display would start it, in the locale given.
outcome run_without_display(const std::vector<std::string>& arguments, const char* locale = "C")
{
    const std::string& settings = settings_folder(); // made before the child starts
    int out_pipe[2];
    int err_pipe[2];
    if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(out_pipe[1], STDOUT_FILENO);
        dup2(err_pipe[1], STDERR_FILENO);
        close(out_pipe[0]);
        close(err_pipe[0]);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("QT_QPA_PLATFORM");
        // The locale given, and no remembered choices of the user's own settings.
        unsetenv("LANGUAGE");
        unsetenv("LANG");
        setenv("LC_ALL", locale, 1);
        setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(TAVELIN_PROGRAM)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(TAVELIN_PROGRAM, argv.data());
        _exit(127);
    }
    close(out_pipe[1]);
    close(err_pipe[1]);
    outcome result;
    // Both outputs are far below a pipe's capacity, so reading one after the other cannot block the child.
    result.out = read_all(out_pipe[0]);
    result.err = read_all(err_pipe[0]);
    int wait_status = 0;
    waitpid(child, &wait_status, 0);
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
    return result;
}

struct command_case {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string out; // a part of stdout; empty: stdout must be empty
    std::string err; // a part of stderr; empty: stderr must be empty
    friend void PrintTo(const command_case& c, std::ostream* os) { *os << c.name; }
};

class CommandLine : public ::testing::TestWithParam<command_case> {};

TEST_P(CommandLine, AnswersWithoutADisplay)
{
    const command_case& c = GetParam();
    const outcome result = run_without_display(c.arguments);
    EXPECT_EQ(result.status, c.status) << result.err;
    if (c.out.empty())
        EXPECT_EQ(result.out, "");
    else
        EXPECT_NE(result.out.find(c.out), std::string::npos) << result.out;
    if (c.err.empty())
        EXPECT_EQ(result.err, "");
    else
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
}

const std::string hint = "Try 'tavelin --help' for more information.\n";

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    ::testing::Values(
        command_case{"Help", {"--help"}, 0, "Usage: tavelin [options] [file]\n", ""},
        command_case{"ShortHelp", {"-h"}, 0, "or assembly source (.asm", ""},
        command_case{"HelpWinsOverAFile", {"program.hex", "--help"}, 0, "Usage: tavelin", ""},
        command_case{"Version", {"--version"}, 0, "tavelin " TAVELIN_VERSION, ""},
        command_case{"ShortVersion", {"-v"}, 0, "tavelin " TAVELIN_VERSION, ""},
        command_case{"UnknownOption", {"--bogus"}, 2, "", "tavelin: Unknown option 'bogus'.\n" + hint},
        command_case{"UnknownShortOption", {"-x", "program.hex"}, 2, "", "tavelin: Unknown option 'x'.\n" + hint},
        command_case{"QtOptionWithoutValue", {"-platform"}, 2, "", "Missing value after '-platform'.\n" + hint},
        command_case{"TwoFiles", {"one.hex", "two.hex"}, 2, "", "tavelin: one program file at most, not 2\n" + hint},
        command_case{"WindowWithoutDisplay", {"program.hex"}, 1, "", "tavelin: no display to open the window on"}),
    [](const auto& info) { return std::string(info.param.name); });

// Under a Russian locale the help and the faults are in Russian, without a display too; --lang wins.
TEST(CommandLine, SpeaksTheLanguageOfTheLocale)
{
    const outcome russian = run_without_display({"--help"}, "ru_RU.UTF-8");
    EXPECT_EQ(russian.status, 0);
    EXPECT_NE(russian.out.find("Использование: tavelin [параметры] [файл]"), std::string::npos) << russian.out;
    EXPECT_NE(russian.out.find("Передняя панель учебной платы «Тавелин»."), std::string::npos) << russian.out;
    const outcome fault = run_without_display({"one.hex", "two.hex"}, "ru_RU.UTF-8");
    EXPECT_EQ(fault.status, 2);
    EXPECT_NE(fault.err.find("можно указать не больше одного файла программы"), std::string::npos) << fault.err;
    const outcome english = run_without_display({"--lang", "en", "--help"}, "ru_RU.UTF-8");
    EXPECT_NE(english.out.find("Usage: tavelin [options] [file]"), std::string::npos) << english.out;
    const outcome unknown = run_without_display({"--lang", "fr"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown language \"fr\"; use ru or en"), std::string::npos) << unknown.err;
    // The window-less runner refuses the same, and a language given twice as it refuses any option twice.
    const outcome unknown_in_run = run_without_display({"run", "--lang", "fr", "program.hex"});
    EXPECT_EQ(unknown_in_run.status, 2);
    EXPECT_NE(unknown_in_run.err.find("unknown language \"fr\"; use ru or en"), std::string::npos)
        << unknown_in_run.err;
    const outcome twice = run_without_display({"run", "--lang", "en", "--lang=ru", "program.hex"});
    EXPECT_EQ(twice.status, 2);
    EXPECT_EQ(twice.err, "tavelin run: --lang is given twice\nTry 'tavelin run --help'.\n");
}

TEST(CommandLine, VersionNamesTheCommitOfAGitBuild)
{
    const outcome result = run_without_display({"--version"});
    const std::string commit = TAVELIN_COMMIT;
    if (commit.empty())
        EXPECT_EQ(result.out, "tavelin " TAVELIN_VERSION "\n");
    else
        EXPECT_EQ(result.out, "tavelin " TAVELIN_VERSION " (commit " + commit + ")\n");
}

} // namespace
