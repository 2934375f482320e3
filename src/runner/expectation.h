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
    // has (a misspelt name would never be met), or a value of the wrong kind.
    static std::optional<expectation> parse(std::string_view text, user_message& error);

    // What differs, one message per field ("registers.A is 07, not 05"); empty when the result meets it.
    std::vector<user_message> differences(const run_result& result) const;

private:
    explicit expectation(json_value wanted) : wanted_(std::move(wanted)) {}
    json_value wanted_;
};

} // namespace tavelin::runner
