#pragma once

// Standard output written with every failure caught: a write that fails or stops short, and the
// close, which is where some file systems first report a full disk. A command that writes its
// results there says why they did not arrive instead of ending as if they had. POSIX, no Qt.

#include <string_view>

namespace tavelin {

// Called first, before any file is opened: a standard stream the caller closed gets /dev/null in its
// place, so that no file opened later takes its number and receives what is meant for the terminal.
// Writes to a standard output found closed then fail with EBADF, as they would have.
void guard_standard_streams();

// Writes all of `text` to standard output: 0, or the errno of the write that failed.
int write_standard_output(std::string_view text);

// Closes standard output, so that a failure reported only at the close is seen: 0, or its errno.
// Later writes fail with EBADF.
int close_standard_output();

} // namespace tavelin
