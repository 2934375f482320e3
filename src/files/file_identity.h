#pragma once

// Which file a path names, as the kernel resolves it: two spellings of one file ("prog.asm",
// "./prog.asm", "sub/../prog.asm", an absolute path, a symbolic or a hard link) have one identity, and
// so do two spellings of a file that does not exist yet. POSIX, no Qt.

#include <optional>
#include <string>

#include <sys/types.h>

namespace tavelin {

struct file_identity {
    dev_t device = 0; // of the file, or of its folder when it does not exist yet
    ino_t inode = 0;
    std::string name; // empty for an existing file; else its name in that folder

    bool operator==(const file_identity&) const = default;
};

// The identity of the file at `path` after following its links, or of the name it would get when
// written; nothing when not even its folder can be found.
std::optional<file_identity> identity_of(const std::string& path);

// The identity of an open descriptor (standard output redirected to a file), when it is a regular file.
std::optional<file_identity> identity_of_descriptor(int fd);

// The path with its symbolic links followed to the name they end in, which need not exist yet.
// Nothing, with error_number set, for a loop of links or a link that cannot be read.
std::optional<std::string> follow_links(std::string path, int& error_number);

} // namespace tavelin
