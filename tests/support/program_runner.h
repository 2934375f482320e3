#pragma once

// Runs the real program as a child process the way a terminal with no display does (DISPLAY,
// WAYLAND_DISPLAY and QT_QPA_PLATFORM unset) and collects its exit status and both outputs. The
// standard output may instead go to a full device or be closed, as a user's redirection leaves it.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace tavelin::testing {

struct program_outcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string read_all(int fd)
{
    std::string text;
    std::array<char, 4096> buffer{};
    ssize_t n = 0;
    while ((n = read(fd, buffer.data(), buffer.size())) > 0) text.append(buffer.data(), static_cast<std::size_t>(n));
    close(fd);
    return text;
}

enum class standard_output { pipe, full_device, closed };

struct run_setting {
    std::string folder;                             // the working folder; empty: the test's own
    standard_output output = standard_output::pipe; // where the program's standard output goes
};

inline program_outcome run_without_display(const std::string& program, const std::vector<std::string>& arguments,
                                           const run_setting& setting = {})
{
    int out_pipe[2];
    int err_pipe[2];
    if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(err_pipe[1], STDERR_FILENO);
        if (setting.output == standard_output::pipe) {
            dup2(out_pipe[1], STDOUT_FILENO);
        } else if (setting.output == standard_output::full_device) {
            const int full = open("/dev/full", O_WRONLY);
            dup2(full, STDOUT_FILENO);
            close(full);
        } else {
            close(STDOUT_FILENO);
        }
        close(out_pipe[0]);
        close(out_pipe[1]);
        close(err_pipe[0]);
        close(err_pipe[1]);
        if (!setting.folder.empty() && chdir(setting.folder.c_str()) != 0) _exit(126);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("QT_QPA_PLATFORM");
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(out_pipe[1]);
    close(err_pipe[1]);
    program_outcome result;
    // The outputs of these runs are far below a pipe's capacity: reading one after the other cannot block.
    result.out = read_all(out_pipe[0]);
    result.err = read_all(err_pipe[0]);
    int wait_status = 0;
    waitpid(child, &wait_status, 0);
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
    return result;
}

} // namespace tavelin::testing
