#pragma once

// --expect: a JSON object naming some fields of a result and the values they must have, such as
// {"stop": "self-jump", "registers": {"A": "05"}}. Hex texts are compared without regard to case.

#include <optional>
#include <string_view>
#include <vector>

#include "json.h"
#include "machine/user_message.h"
#include "run_result.h"

namespace tavelin::runner {

class expectation {
public:
    // Reads the text of --expect. Refused, with the message: no JSON, no object, a field that no result
    // has (a misspelt name would never be met), or a value of the wrong kind or that no result can hold
    // (a register's "C", "0x0C" or "00C": results hold two hex digits, addresses four).
    static std::optional<expectation> parse(std::string_view text, user_message& error);

    // What differs, one message per field ("registers.A is 07, not 05"); empty when the result meets it.
    // A file that did not load meets nothing.
    std::vector<user_message> differences(const run_result& result) const;

    // Whether it names "stop": then a budget that ran out is judged by it, not by the exit status 3.
    bool names_stop() const;

private:
    explicit expectation(json_value wanted) : wanted_(std::move(wanted)) {}
    json_value wanted_;
};

} // namespace tavelin::runner
