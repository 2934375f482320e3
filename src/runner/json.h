#pragma once

// The little JSON the runner needs: a value tree that keeps the order of an object's fields, a strict
// reader for --expect and a writer for the result lines. Numbers are integers only, which is all a
// result holds.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "machine/user_message.h"

namespace tavelin::runner {

struct json_value;
using json_array = std::vector<json_value>;
using json_object = std::vector<std::pair<std::string, json_value>>; // fields in the order written

struct json_value {
    std::variant<std::nullptr_t, bool, std::int64_t, std::string, json_array, json_object> data;

    json_value() : data(nullptr) {}
    json_value(std::nullptr_t) : data(nullptr) {}
    json_value(bool b) : data(b) {}
    json_value(std::int64_t n) : data(n) {}
    json_value(int n) : data(static_cast<std::int64_t>(n)) {}
    json_value(std::string s) : data(std::move(s)) {}
    json_value(const char* s) : data(std::string(s)) {}
    json_value(json_array a) : data(std::move(a)) {}
    json_value(json_object o) : data(std::move(o)) {}

    bool is_null() const { return std::holds_alternative<std::nullptr_t>(data); }
    const std::string* string() const { return std::get_if<std::string>(&data); }
    const json_object* object() const { return std::get_if<json_object>(&data); }
    const json_array* array() const { return std::get_if<json_array>(&data); }
    const std::int64_t* integer() const { return std::get_if<std::int64_t>(&data); }
    const bool* boolean() const { return std::get_if<bool>(&data); }

    // The field of that name of an object, or nullptr.
    const json_value* field(std::string_view name) const;
};

// What a value is, for messages: "null", "a boolean", "a number", "a text", "a list", "an object".
user_message kind_name(const json_value& value);

struct json_parse_result {
    std::optional<json_value> value;
    user_message error;   // "at character N: <fault>" when value is empty
    user_message fault;   // the fault alone
    std::size_t line = 0; // where it is, from 1: the line, and the character on that line
    std::size_t column = 0;
};

// Reads one JSON value filling the whole text (blanks around it allowed). Refused: anything that is not
// JSON, numbers with a fraction or exponent or beyond 64 bits, a field name given twice, nesting deeper
// than 64.
json_parse_result parse_json(std::string_view text);

// One line of JSON without blanks but one after each ':' and ','; texts with '"', '\' and control
// characters escaped, bytes that are no UTF-8 written as U+FFFD so that every reader takes the line.
std::string to_json(const json_value& value);

} // namespace tavelin::runner
