/*
 * Reads a source text whole into memory, writes a text to disk through a temporary file, and
 * derives the name of a hex file from a source path. Reading and writing go straight to POSIX
 * calls on the path's own bytes, so a name that is not UTF-8 still works. Failures come back as
 * translated or system text, not as exceptions. Each exit after a successful open closes the
 * descriptor, and errno is copied before any cleanup call can overwrite it.
 */
#include "panel/program_source.h"

#include <cerrno>
#include <cstdio>
#include <cctype>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>

namespace tavelin {

namespace {

// A free function has no class to give tr() its context, so the context is named here and must
// match the one in the translation files.
QString tr(const char* text)
{
    return QCoreApplication::translate("program_source", text);
}

QString system_reason(int error_number)
{
    return QString::fromLocal8Bit(std::strerror(error_number));
}

} // namespace

source_read read_program_source(const std::string& path)
{
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO; the type check
    // below then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {std::nullopt, system_reason(errno)};
    struct stat info {};
    // The check runs on the open descriptor, not the path, so it describes the very file that is
    // read even if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        const int error_number = errno;
        ::close(fd);
        return {std::nullopt, system_reason(error_number)};
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return {std::nullopt, tr("it is not a regular file")};
    }
    if (static_cast<std::size_t>(info.st_size) > source_size_limit) {
        ::close(fd);
        return {std::nullopt, tr("it is larger than 1 MB")};
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal that interrupts the read before any data arrives is no failure, so the read is
        // repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error_number = errno;
            ::close(fd);
            return {std::nullopt, system_reason(error_number)};
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        // The size is checked again because the file can grow after fstat; text exceeds the limit
        // by at most one buffer before this stops it.
        if (text.size() > source_size_limit) {
            ::close(fd);
            return {std::nullopt, tr("it is larger than 1 MB")};
        }
    }
    ::close(fd);
    return {std::move(text), {}};
}

std::optional<QString> write_program_file(const std::string& path, const std::string& text)
{
    // A temporary file beside the target, synced and renamed over it: the old file stays whole on failure.
    const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
    // O_EXCL refuses a temporary name that already exists, and this early return leaves that file
    // alone.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return system_reason(errno);
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t put = ::write(fd, text.data() + written, text.size() - written);
        if (put < 0 && errno == EINTR) continue;
        // A write may take only part of the text, so the loop goes on from what was accepted; a
        // result of zero is reported as a full disk instead of looping forever.
        if (put <= 0) {
            const int error_number = put < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(temporary.c_str());
            return system_reason(error_number);
        }
        written += static_cast<std::size_t>(put);
    }
    // The first failure is the one reported, and the rename happens only when both fsync and close
    // succeeded.
    int error_number = ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && error_number == 0) error_number = errno;
    if (error_number == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error_number = errno;
    if (error_number != 0) {
        ::unlink(temporary.c_str());
        return system_reason(error_number);
    }
    return std::nullopt;
}

std::string hex_name_beside(const std::string& source_path)
{
    const std::size_t slash = source_path.rfind('/');
    const std::size_t dot = source_path.rfind('.');
    // The dot counts only within the last path component and not as its first character after a
    // slash: "v1.2/prog" has no extension and gives "v1.2/prog.hex".
    const bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    if (has_extension) {
        std::string extension = source_path.substr(dot);
        // Case is ignored, so "prog.ASM" gives "prog.hex", while "notes.txt" keeps its ending and
        // gives "notes.txt.hex". The cast matters because tolower is undefined for negative char
        // values.
        for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (extension == ".asm" || extension == ".s" || extension == ".a80" || extension == ".mac")
            return source_path.substr(0, dot) + ".hex";
    }
    return source_path + ".hex";
}

} // namespace tavelin
