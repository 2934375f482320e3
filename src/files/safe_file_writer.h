#pragma once

// Replaces a file's content so that it is never lost: the new content goes to a temporary file in the
// same folder, every write checked at once, is flushed to the disk and only then renamed over the old
// file. Any failure removes the temporary file and leaves the old one byte for byte. POSIX, no Qt.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_failure.h"

namespace tavelin {

struct write_options {
    // Tests: the writes fail with "no space left" once this many bytes are written.
    std::optional<std::size_t> fail_after_bytes;
};

// Writes `content` to the file at `path` (the system's bytes of the name). A symbolic link is followed
// to the file it names and stays a link; an existing file keeps its permissions, a new one gets those
// the umask allows. A path naming anything but a regular file (a folder, a FIFO, a device, a socket)
// is refused before anything is written, as is a file that may not be written. Returns the failure, or
// nothing when the new content is in place.
std::optional<file_failure> write_file_safely(const std::string& path, std::string_view content,
                                              const write_options& options = {});

} // namespace tavelin
