/*
 * Replaces files by writing the new content beside each target and renaming it into place.
 * prepare_file resolves links, checks the target, then fills and flushes a temporary file, whose
 * name a prepared_file owns from then on. commit_files keeps the old files, renames the new ones,
 * then drops the old ones and syncs the folders. An empty temporary_ is the shared sign that
 * nothing is left to remove, so the destructor and a failed commit can both call discard.
 */
#include "files/safe_file_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_identity.h"
#include "files/file_names.h"

namespace tavelin {

namespace {

file_failure system_failure(int error_number, bool existed)
{
    file_failure f;
    f.why = file_failure::reason::system;
    f.error_number = error_number;
    f.existed = existed;
    return f;
}

preparation failed(const file_failure& failure)
{
    preparation p;
    p.failure = failure;
    return p;
}

// umask returns the old value only while setting a new one, so the old one goes straight back.
// With a umask of 022 the result is 0644.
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
        // With a limit of 10 and 16 bytes to write, the first chunk is cut to 10 and the next
        // round fails. Testing `written` before the subtraction keeps it from wrapping below zero.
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

// Makes the renames themselves durable; a folder that cannot be synced still has the files.
void sync_folder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// The errors of a file system that has no hard links (FAT on a memory stick, some network shares).
bool no_hard_links(int error_number)
{
    return error_number == EPERM || error_number == ENOTSUP || error_number == EOPNOTSUPP || error_number == EMLINK ||
           error_number == ENOSYS;
}

} // namespace

prepared_file::prepared_file(std::string target, std::string temporary, bool existed)
    : target_(std::move(target)), temporary_(std::move(temporary)), existed_(existed)
{
}

// A moved-from string need not be empty, so exchange clears it; otherwise the source's destructor
// could remove the file now owned here.
prepared_file::prepared_file(prepared_file&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::exchange(other.temporary_, {})), existed_(other.existed_)
{
}

prepared_file& prepared_file::operator=(prepared_file&& other) noexcept
{
    if (this != &other) {
        discard();
        target_ = std::move(other.target_);
        temporary_ = std::exchange(other.temporary_, {});
        existed_ = other.existed_;
    }
    return *this;
}

prepared_file::~prepared_file() { discard(); }

void prepared_file::discard()
{
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
}

preparation prepare_file(const std::string& path, std::string_view content, const write_options& options)
{
    int error_number = 0;
    const std::optional<std::string> target = follow_links(path, error_number);
    if (!target) return failed(system_failure(error_number, true));

    struct stat status {};
    const bool existed = stat(target->c_str(), &status) == 0;
    if (!existed && errno != ENOENT) return failed(system_failure(errno, false));
    if (existed && !S_ISREG(status.st_mode)) {
        file_failure f;
        f.why = file_failure::reason::not_regular;
        f.kind = kind_of(status.st_mode);
        f.existed = true;
        return failed(f);
    }
    // The rename would replace a write-protected file that a plain write may not touch.
    if (existed && access(target->c_str(), W_OK) != 0) return failed(system_failure(errno, true));

    // In the target's own folder, because rename cannot cross file systems. "/home/me/prog.hex"
    // gives "/home/me/.prog.hex.XXXXXX", and mkostemp replaces the X's in the string itself.
    std::string temporary = folder_of(*target) + "/." + std::string(base_name(*target)) + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return failed(system_failure(errno, existed));

    // The error is passed by value, so close and unlink cannot overwrite the errno to be reported.
    const auto fail = [&](int error, bool still_open) {
        if (still_open) close(fd);
        unlink(temporary.c_str());
        return failed(system_failure(error, existed));
    };
    if (!write_all(fd, content, options)) return fail(errno, true);
    // mkostemp creates the file for its owner alone, so the mode has to be set; 07777 drops the
    // file type bits, 0100644 becoming 0644.
    if (fchmod(fd, existed ? status.st_mode & 07777 : new_file_mode()) != 0) return fail(errno, true);
    if (existed) {
        // Only the superuser may give the file to its old owner; anybody else's new file is theirs.
        [[maybe_unused]] const int owner_kept = fchown(fd, status.st_uid, status.st_gid);
    }
    // Flushed before any rename, or a crash could leave the target's name on content that never
    // reached the disk.
    if (fsync(fd) != 0) return fail(errno, true);
    if (close(fd) != 0) return fail(errno, false);

    preparation p;
    p.file = prepared_file(*target, std::move(temporary), existed);
    return p;
}

// Works in two passes, so that every old file that may have to come back is kept before the first
// target gets new content.
std::optional<commit_failure> commit_files(std::span<prepared_file> files)
{
    // Where the old file of each but the last stays until every rename is done: a hard link beside it,
    // or, on a file system without hard links, the old file itself moved aside.
    struct kept_file {
        std::string path; // empty: nothing kept
        bool moved = false;
    };
    std::vector<kept_file> kept(files.size());
    const auto put_back = [&](std::size_t i) { rename(kept[i].path.c_str(), files[i].target_.c_str()); };
    // Undoes the keeping from `from` on, for targets not yet replaced. A moved file goes back to
    // its name; a link is just removed, as renaming one link of a file over another does nothing
    // and would leave both.
    const auto drop_kept = [&](std::size_t from) {
        for (std::size_t i = from; i < kept.size(); ++i) {
            if (kept[i].path.empty()) continue;
            if (kept[i].moved)
                put_back(i);
            else
                unlink(kept[i].path.c_str());
        }
    };
    const auto failure = [&](std::size_t index, int error_number) {
        for (prepared_file& file : files) file.discard();
        return commit_failure{index, system_failure(error_number, files[index].existed_)};
    };

    // The last file needs nothing kept, since no rename follows its own that could fail. Written
    // as i + 1 so that an empty span does not wrap.
    for (std::size_t i = 0; i + 1 < files.size(); ++i) {
        if (!files[i].existed_) continue;
        const std::string path = files[i].temporary_ + ".old";
        if (link(files[i].target_.c_str(), path.c_str()) == 0) {
            kept[i] = {path, false};
            continue;
        }
        const int error_number = errno;
        if (no_hard_links(error_number) && rename(files[i].target_.c_str(), path.c_str()) == 0) {
            kept[i] = {path, true};
            continue;
        }
        drop_kept(0);
        return failure(i, error_number);
    }

    for (std::size_t i = 0; i < files.size(); ++i) {
        if (rename(files[i].temporary_.c_str(), files[i].target_.c_str()) == 0) {
            files[i].temporary_.clear();
            continue;
        }
        const int error_number = errno;
        // If the second of three renames fails, the first target gets its old file back or, if it
        // was new, is removed; drop_kept(1) then settles what was kept for the second.
        for (std::size_t done = 0; done < i; ++done) {
            if (files[done].existed_)
                put_back(done);
            else
                unlink(files[done].target_.c_str());
        }
        drop_kept(i);
        return failure(i, error_number);
    }
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (!kept[i].path.empty()) unlink(kept[i].path.c_str());

    // Each folder is synced once, however many of the files it holds.
    std::vector<std::string> folders;
    for (const prepared_file& file : files) {
        std::string folder = folder_of(file.target_);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
    }
    for (const std::string& folder : folders) sync_folder(folder);
    return std::nullopt;
}

std::optional<file_failure> write_file_safely(const std::string& path, std::string_view content,
                                              const write_options& options)
{
    preparation prepared = prepare_file(path, content, options);
    if (!prepared.file) return prepared.failure;
    // With one file the pass that keeps old files does nothing, and a single rename replaces the
    // target.
    if (auto failed_commit = commit_files(std::span(&*prepared.file, 1))) return failed_commit->failure;
    return std::nullopt;
}

} // namespace tavelin
