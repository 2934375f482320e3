#include "files/safe_file_writer.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_names.h"

namespace tavelin {

namespace {

constexpr int max_link_hops = 40; // as the kernel's own limit before ELOOP

file_failure system_failure(int error_number, bool existed)
{
    file_failure f;
    f.why = file_failure::reason::system;
    f.error_number = error_number;
    f.existed = existed;
    return f;
}

std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The path with its symbolic links followed to the name they end in, which need not exist yet.
std::optional<std::string> link_target(std::string path, int& error_number)
{
    for (int hops = 0;; ++hops) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
        if (hops == max_link_hops) {
            error_number = ELOOP;
            return std::nullopt;
        }
        char buffer[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), buffer, sizeof buffer);
        if (length < 0) {
            error_number = errno;
            return std::nullopt;
        }
        std::string next(buffer, static_cast<std::size_t>(length));
        path = next.front() == '/' ? next : folder_of(path) + "/" + next;
    }
}

mode_t new_file_mode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Writes all of `content`, retrying short writes; false with errno set on the first failure.
bool write_all(int fd, std::string_view content, const write_options& options)
{
    std::size_t written = 0;
    while (written < content.size()) {
        std::size_t chunk = content.size() - written;
        if (options.fail_after_bytes) {
            if (written >= *options.fail_after_bytes) {
                errno = ENOSPC;
                return false;
            }
            chunk = std::min(chunk, *options.fail_after_bytes - written);
        }
        const ssize_t n = write(fd, content.data() + written, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced still has the file.
void sync_folder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

} // namespace

std::optional<file_failure> write_file_safely(const std::string& path, std::string_view content,
                                              const write_options& options)
{
    int error_number = 0;
    const std::optional<std::string> target = link_target(path, error_number);
    if (!target) return system_failure(error_number, true);

    struct stat status {};
    const bool existed = stat(target->c_str(), &status) == 0;
    if (!existed && errno != ENOENT) return system_failure(errno, false);
    if (existed && !S_ISREG(status.st_mode)) {
        file_failure f;
        f.why = file_failure::reason::not_regular;
        f.kind = kind_of(status.st_mode);
        f.existed = true;
        return f;
    }
    // The rename would replace a write-protected file that a plain write may not touch.
    if (existed && access(target->c_str(), W_OK) != 0) return system_failure(errno, true);

    const std::string folder = folder_of(*target);
    std::string temporary = folder + "/." + std::string(base_name(*target)) + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return system_failure(errno, existed);

    const auto fail = [&](int error, bool still_open) {
        if (still_open) close(fd);
        unlink(temporary.c_str());
        return system_failure(error, existed);
    };

    if (!write_all(fd, content, options)) return fail(errno, true);
    if (fchmod(fd, existed ? status.st_mode & 07777 : new_file_mode()) != 0) return fail(errno, true);
    if (existed) {
        // Only the superuser may give the file to its old owner; anybody else's new file is theirs.
        [[maybe_unused]] const int owner_kept = fchown(fd, status.st_uid, status.st_gid);
    }
    if (fsync(fd) != 0) return fail(errno, true);
    if (close(fd) != 0) return fail(errno, false);
    if (rename(temporary.c_str(), target->c_str()) != 0) return fail(errno, false);
    sync_folder(folder);
    return std::nullopt;
}

} // namespace tavelin
