#pragma once

// Replaces files' content so that it is never lost, in two steps. Preparing writes the new content to
// a temporary file in the target's folder, every write and the close checked, and flushes it to the
// disk; committing renames it over the target. Several files are committed together, all or none: the
// old file of each but the last is kept under a second name until every rename is done, and a rename
// that fails puts back the files already replaced. Any failure removes the temporary files and leaves
// the old ones byte for byte. POSIX, no Qt.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/file_failure.h"

namespace tavelin {

struct write_options {
    // Tests: the writes fail with "no space left" once this many bytes are written.
    std::optional<std::size_t> fail_after_bytes;
};

struct commit_failure {
    std::size_t index = 0; // the file whose step failed
    file_failure failure;
};

class prepared_file;
struct preparation;

// Writes `content` for the file at `path` (the system's bytes of the name). A symbolic link is followed
// to the file it names and stays a link; an existing file keeps its permissions, a new one gets those
// the umask allows. A path naming anything but a regular file (a folder, a FIFO, a device, a socket)
// is refused before anything is written, as is a file that may not be written.
preparation prepare_file(const std::string& path, std::string_view content, const write_options& options = {});

// Puts every prepared file in place of its target, in order; on a failure every target has its old
// content again (a target that did not exist is removed) and no temporary file stays.
std::optional<commit_failure> commit_files(std::span<prepared_file> files);

// Prepares and commits one file. Returns the failure, or nothing when the new content is in place.
std::optional<file_failure> write_file_safely(const std::string& path, std::string_view content,
                                              const write_options& options = {});

// New content waiting beside its target. Destroyed before it is committed, it removes its temporary file.
class prepared_file {
public:
    prepared_file(prepared_file&& other) noexcept;
    prepared_file& operator=(prepared_file&& other) noexcept;
    prepared_file(const prepared_file&) = delete;
    prepared_file& operator=(const prepared_file&) = delete;
    ~prepared_file();

    const std::string& target() const { return target_; }

private:
    prepared_file(std::string target, std::string temporary, bool existed);
    void discard();

    std::string target_;    // the file replaced: the path with its links followed
    std::string temporary_; // the new content; empty once renamed or discarded
    bool existed_ = false;  // there was a file at the target when it was prepared

    friend preparation prepare_file(const std::string&, std::string_view, const write_options&);
    friend std::optional<commit_failure> commit_files(std::span<prepared_file>);
};

struct preparation {
    std::optional<prepared_file> file; // set when the new content is on the disk
    file_failure failure;              // otherwise why not
};

} // namespace tavelin
