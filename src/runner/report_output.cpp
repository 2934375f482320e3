/*
 * Sends report text to its destination and turns a failure into false plus a kept reason, which
 * the caller reads through failure().
 */
#include "report_output.h"

#include <cstring>
#include <ostream>

#include "files/standard_output.h"

namespace tavelin::runner {

bool standard_output::write(std::string_view text)
{
    const int error_number = write_standard_output(text);
    return error_number == 0 || fail(error_number);
}

bool standard_output::close()
{
    // A file system that writes late (NFS, a full quota) reports its failure here.
    const int error_number = close_standard_output();
    return error_number == 0 || fail(error_number);
}

bool standard_output::fail(int error_number)
{
    failure_ = plain(std::strerror(error_number));
    return false;
}

bool stream_output::write(std::string_view text)
{
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushing brings a failure out at this write, not at a later one.
    out_.flush();
    if (out_) return true;
    failure_ = TAVELIN_TEXT("runner", "the output stream failed");
    return false;
}

// An empty write flushes and tests the stream once more; the stream itself stays open.
bool stream_output::close() { return write({}); }

} // namespace tavelin::runner
