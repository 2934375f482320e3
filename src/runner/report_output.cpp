#include "report_output.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <unistd.h>

namespace tavelin::runner {

bool descriptor_output::write(std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor_, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool descriptor_output::close()
{
    // A file system that writes late (NFS, a full quota) reports its failure here. Once close is
    // called the descriptor is gone, whatever it returns, so it is not retried on EINTR.
    const int error_number = ::close(descriptor_) == 0 ? 0 : errno;
    descriptor_ = -1;
    return error_number == 0 || error_number == EINTR || fail(error_number);
}

bool descriptor_output::fail(int error_number)
{
    failure_ = plain(std::strerror(error_number));
    return false;
}

bool stream_output::write(std::string_view text)
{
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    out_.flush();
    if (out_) return true;
    failure_ = TAVELIN_TEXT("runner", "the output stream failed");
    return false;
}

bool stream_output::close()
{
    return write({});
}

} // namespace tavelin::runner
