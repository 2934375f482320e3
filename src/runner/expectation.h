#pragma once

// --expect: a JSON object naming some fields of a result and the values they must have, such as
// {"stop": "self-jump", "registers": {"A": "05"}, "memory": {"8302": "46"}}. Hex texts are compared
// without regard to case.

#include <functional>
#include <optional>
#include <string>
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

    // The same language read from a value of a task file; the messages name fields from `place`
    // ("cases[0].expect.registers.A must be a text or null, not a number").
    static std::optional<expectation> from_json(json_value value, const std::string& place, user_message& error);

    // The cells it names under "memory", in address order: a result reports them.
    std::vector<int> memory_cells() const;
    // The wanted fields, as read (memory's addresses upper-cased, in address order).
    const json_value& wanted() const { return wanted_; }

    // What differs, one message per field ("registers.A is 07, not 05"); empty when the result meets it.
    // A file that did not load meets nothing.
    std::vector<user_message> differences(const run_result& result) const;

    // Whether it names "stop": then a budget that ran out is judged by it, not by the exit status 3.
    bool names_stop() const;

private:
    explicit expectation(json_value wanted) : wanted_(std::move(wanted)) {}
    static std::optional<expectation> read(json_value value, const user_message& place,
                                           const std::function<user_message(const std::string&)>& named,
                                           user_message& error);
    json_value wanted_;
};

} // namespace tavelin::runner
