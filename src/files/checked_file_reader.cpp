#include "files/checked_file_reader.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavelin {

namespace {

checked_read failed(file_failure::reason why, int error_number = 0, file_kind kind = file_kind::regular,
                    std::int64_t size = 0)
{
    checked_read r;
    r.failure.why = why;
    r.failure.error_number = error_number;
    r.failure.kind = kind;
    r.failure.size = size;
    return r;
}

// Refuses what is no regular file or is too large; nothing when the status allows the read.
std::optional<checked_read> refusal(const struct stat& status, std::size_t limit)
{
    if (!S_ISREG(status.st_mode)) return failed(file_failure::reason::not_regular, 0, kind_of(status.st_mode));
    if (status.st_size > static_cast<off_t>(limit))
        return failed(file_failure::reason::too_large, 0, file_kind::regular, status.st_size);
    return std::nullopt;
}

} // namespace

checked_read read_file_checked(const std::string& path, std::size_t limit)
{
    // Looked at before opening: opening a device or a FIFO can have effects of its own.
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return failed(file_failure::reason::system, errno);
    if (auto refused = refusal(status, limit)) return *refused;

    // Non-blocking, in case the path was swapped for a FIFO meanwhile; checked again on what was opened.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failed(file_failure::reason::system, errno);
    if (fstat(fd, &status) != 0) {
        const int error = errno;
        close(fd);
        return failed(file_failure::reason::system, error);
    }
    if (auto refused = refusal(status, limit)) {
        close(fd);
        return *refused;
    }

    std::string content(limit + 1, '\0'); // one byte more: the file may have grown since
    std::size_t filled = 0;
    while (filled < content.size()) {
        const ssize_t n = read(fd, content.data() + filled, content.size() - filled);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            close(fd);
            return failed(file_failure::reason::system, error);
        }
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    close(fd);
    if (filled > limit)
        return failed(file_failure::reason::too_large, 0, file_kind::regular, static_cast<std::int64_t>(filled));
    content.resize(filled);
    checked_read r;
    r.content = std::move(content);
    return r;
}

} // namespace tavelin
