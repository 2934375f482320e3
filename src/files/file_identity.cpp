/*
 * Identifies a file by what the kernel finds rather than by its spelling. An existing file is its
 * device and inode. Where nothing exists yet, follow_links walks to the name the links end in, and
 * the identity is that name plus the device and inode of its folder.
 */
#include "files/file_identity.h"

#include <cerrno>
#include <climits>

#include <sys/stat.h>
#include <unistd.h>

#include "files/file_names.h"

namespace tavelin {

namespace {

constexpr int max_link_hops = 40; // as the kernel's own limit before ELOOP

} // namespace

std::optional<std::string> follow_links(std::string path, int& error_number)
{
    for (int hops = 0;; ++hops) {
        struct stat status {};
        // A name that lstat cannot find ends the walk too, which is how a link to a missing file
        // yields the name it would create.
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
        // Forty links are followed and a forty-first gives ELOOP, so a loop of links ends.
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
        // A relative link counts from the link's own folder: "/a/x" holding "b.hex" gives
        // "/a/b.hex".
        path = next.front() == '/' ? next : folder_of(path) + "/" + next;
    }
}

std::optional<file_identity> identity_of(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) return file_identity{status.st_dev, status.st_ino, {}};
    if (errno != ENOENT) return std::nullopt;
    // Not there yet (or a link to nothing): the folder the name would be made in, and the name.
    int error_number = 0;
    const std::optional<std::string> target = follow_links(path, error_number);
    if (!target) return std::nullopt;
    if (stat(folder_of(*target).c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
    return file_identity{status.st_dev, status.st_ino, std::string(base_name(*target))};
}

std::optional<file_identity> identity_of_descriptor(int fd)
{
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return file_identity{status.st_dev, status.st_ino, {}};
}

} // namespace tavelin
