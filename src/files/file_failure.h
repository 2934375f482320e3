#pragma once

// Why reading or writing a program file failed, in terms the window turns into a message: the
// system's own error, a path that names no regular file, or a file over the size limit. Plain C++.

#include <cstdint>

#include <sys/stat.h>

namespace tavelin {

// What a path names, as far as reading or replacing it goes.
enum class file_kind { regular, folder, fifo, character_device, block_device, socket, other };

inline file_kind kind_of(mode_t mode)
{
    if (S_ISREG(mode)) return file_kind::regular;
    if (S_ISDIR(mode)) return file_kind::folder;
    if (S_ISFIFO(mode)) return file_kind::fifo;
    if (S_ISCHR(mode)) return file_kind::character_device;
    if (S_ISBLK(mode)) return file_kind::block_device;
    if (S_ISSOCK(mode)) return file_kind::socket;
    return file_kind::other;
}

struct file_failure {
    enum class reason { system, not_regular, too_large };
    reason why = reason::system;
    int error_number = 0;                // errno of the call that failed, for reason::system
    file_kind kind = file_kind::regular; // what the path names, for reason::not_regular
    std::int64_t size = 0;               // the file's size, for reason::too_large
    bool existed = false;                // a write: there was a file at the path before
};

} // namespace tavelin
