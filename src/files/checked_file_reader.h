#pragma once

// Reads a whole small file that must be a regular one, without ever blocking: a FIFO, a device, a
// folder or a socket is refused unopened or right after opening, as is a file over the size limit.
// POSIX, no Qt.

#include <cstddef>
#include <optional>
#include <string>

#include "files/file_failure.h"

namespace tavelin {

struct checked_read {
    std::optional<std::string> content; // set when the whole file was read
    file_failure failure;               // otherwise why not
};

// Reads the file at `path` (the system's bytes of the name) when it is a regular file of at most
// `limit` bytes.
checked_read read_file_checked(const std::string& path, std::size_t limit);

} // namespace tavelin
