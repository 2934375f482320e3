#include "files/standard_output.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace tavelin {

namespace {

bool output_closed = false; // standard output was closed when the command started, or has been closed since

bool is_open(int fd) { return fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

// Opens /dev/null on the lowest free descriptor, which is `fd` when every one below it is open.
void occupy(int fd)
{
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) {
        dup2(null, fd);
        close(null);
    }
}

} // namespace

void guard_standard_streams()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (is_open(fd)) continue;
        if (fd == STDOUT_FILENO) output_closed = true;
        occupy(fd);
    }
}

int write_standard_output(std::string_view text)
{
    if (output_closed) return EBADF;
    std::fflush(stdout); // nothing of the program's may follow what stdio still holds
    while (!text.empty()) {
        const ssize_t n = write(STDOUT_FILENO, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

int close_standard_output()
{
    if (output_closed) return EBADF;
    output_closed = true;
    std::fflush(stdout);
    const int closed = close(STDOUT_FILENO);
    const int error_number = closed == 0 ? 0 : errno;
    occupy(STDOUT_FILENO);
    return error_number == EINTR ? 0 : error_number;
}

} // namespace tavelin
