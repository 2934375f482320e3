#pragma once

// Where the reports of `tavelin run` go. Every write is checked, and so is the close: a full disk or a
// closed standard output is an error with the system's reason, never a silent loss of the results.

#include <iosfwd>
#include <string_view>

#include "machine/user_message.h"

namespace tavelin::runner {

class report_output {
public:
    virtual ~report_output() = default;

    // Writes all of `text`; false when it could not, with the reason in failure().
    virtual bool write(std::string_view text) = 0;
    // The last check, once everything is written: that it reached its place. Nothing is written after.
    virtual bool close() = 0;

    // Why the last write or the close failed ("No space left on device").
    const user_message& failure() const noexcept { return failure_; }

protected:
    user_message failure_;
};

// Standard output, through the files floor's checked writes (guard_standard_streams first): each text
// written whole, so that a row reaches a pipe or a file in one piece and an interrupt never leaves half
// of one.
class standard_output final : public report_output {
public:
    bool write(std::string_view text) override;
    bool close() override;

private:
    bool fail(int error_number);
};

// A stream the caller holds, such as a string stream of a test: a write fails when the stream does.
class stream_output final : public report_output {
public:
    explicit stream_output(std::ostream& out) noexcept : out_(out) {}
    bool write(std::string_view text) override;
    bool close() override;

private:
    std::ostream& out_;
};

} // namespace tavelin::runner
