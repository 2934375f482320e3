#include "program_input.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "machine/hex_text.h"

namespace tavelin::runner {

namespace {

bool has_extension(const std::string& file, std::string_view extension)
{
    return file.size() > extension.size() && upper(file.substr(file.size() - extension.size())) == upper(extension);
}

std::string what_it_is(mode_t mode)
{
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "no regular file";
}

// The whole file, or nothing and the fault.
std::optional<std::string> read_small_file(const std::string& file, std::string& fault)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        fault = std::strerror(errno);
        return std::nullopt;
    }
    std::optional<std::string> content;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        fault = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        fault = "this is " + what_it_is(info.st_mode) + ", not a program file";
    } else if (static_cast<std::uint64_t>(info.st_size) > program_file_limit) {
        fault = "larger than 1 MB, which no program for 2 KB of memory is";
    } else {
        std::string text;
        char buffer[8192];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                fault = std::strerror(errno);
                break;
            }
            if (got == 0) {
                content = std::move(text);
                break;
            }
            text.append(buffer, static_cast<std::size_t>(got));
            if (text.size() > program_file_limit) {
                fault = "larger than 1 MB, which no program for 2 KB of memory is";
                break;
            }
        }
    }
    ::close(fd);
    return content;
}

} // namespace

program_input read_program(const std::string& file)
{
    program_input input;
    input.file = file;
    if (has_extension(file, ".asm")) {
        input.error = file + ": assembler source needs the assembler, which this build does not have; "
                             "give the Intel HEX file that an 8080 assembler writes";
        return input;
    }
    std::string fault;
    const std::optional<std::string> text = read_small_file(file, fault);
    if (!text) {
        input.error = file + ": " + fault;
        return input;
    }
    hex_parse_result parsed = parse_intel_hex(*text);
    if (!parsed.image) {
        input.error = file + ": " + parsed.error;
        return input;
    }
    input.image = std::move(parsed.image);
    return input;
}

} // namespace tavelin::runner
