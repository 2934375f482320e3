/*
 * Reads a JSON object of wanted result fields, refuses what no result could hold, and later lists
 * where a result differs from it. parse and from_json both make sure they have an object and then
 * call read, which looks up each field's shape in result_fields and lets check validate the value
 * and normalise it in place. memory_cells and differences rely on that work and do not validate
 * again. differences turns the result into JSON as well and walks the two trees together in
 * compare. Reading stops at the first error, while comparing collects a message for each differing
 * field.
 */
#include "expectation.h"

#include <algorithm>
#include <array>
#include <functional>

#include "machine/hex_text.h"
#include "machine/memory.h"

namespace tavelin::runner {

namespace {

// What a field of a result holds, for checking an expectation before any run.
enum class shape { text, address, stop, number, flag, register_value, registers, flags, display, code, memory };

// Ties a top-level field name to the shape that check applies to its value.
struct field_shape {
    std::string_view name;
    shape kind;
};

// The names read accepts at the top level. A name added here must also be produced by
// to_json_value, or compare reports it as missing, and the list in read's error message has to
// follow.
constexpr std::array<field_shape, 10> result_fields{{
    {"file", shape::text},
    {"stop", shape::stop},
    {"pc", shape::address},
    {"sp", shape::address},
    {"registers", shape::registers},
    {"flags", shape::flags},
    {"display", shape::display},
    {"memory", shape::memory},
    {"instructions", shape::number},
    {"states", shape::number},
}};

constexpr std::array<std::string_view, 4> flag_names{"CY", "Z", "S", "P"};

// Puts quotes round a text for a message; quotes inside the text are not escaped.
std::string quoted(std::string_view text)
{
    std::string out(1, '"');
    out.append(text);
    out += '"';
    return out;
}

// Case does not matter, so "Self-Jump" passes. stop_reason::not_loaded is left out of the list
// because differences answers for such a result before any stop is compared.
bool is_stop_name(std::string_view text)
{
    for (stop_reason stop :
         {stop_reason::monitor, stop_reason::end_of_memory, stop_reason::self_jump, stop_reason::budget})
        if (upper(text) == upper(stop_name(stop))) return true;
    return false;
}

// How a field is named in a message: "--expect's registers.A", or the field's place in a task file.
using field_namer = std::function<user_message(const std::string& path)>;

// `digits` hex digits of either case, as a result shows a byte or an address: "0C" or "0c", never "C",
// "00C" or "0x0C", which no result holds.
bool is_hex(std::string_view text, std::size_t digits)
{
    // The length is tested as well as the digits, so an empty text fails when two or four digits
    // are asked for. Letters are raised to upper case before their digit value is looked up.
    return text.size() == digits &&
           std::all_of(text.begin(), text.end(), [](char c) { return hex_digit_value(upper_char(c)) >= 0; });
}

// Checks the value against its shape and leaves it as the comparison reads it: memory's addresses in
// upper case, in address order.
bool check(json_value& value, shape kind, const std::string& path, const field_namer& named, user_message& error)
{
    // Fills in the error and returns false, so a case can report and leave in one return
    // statement. It names the kind of the value; hex_text quotes the text itself when the kind is
    // right but the digits are not.
    const auto wrong = [&](text_id wanted) {
        error = user_message(TAVELIN_TEXT("runner", "%1 must be %2, not %3"), {named(path), wanted, kind_name(value)});
        return false;
    };
    const auto hex_text = [&](std::size_t digits, text_id wanted) {
        if (!value.string()) return wrong(TAVELIN_TEXT("json", "a text"));
        if (is_hex(*value.string(), digits)) return true;
        error = user_message(TAVELIN_TEXT("runner", "%1 must be %2, not %3"),
                             {named(path), wanted, plain(quoted(*value.string()))});
        return false;
    };
    switch (kind) {
    case shape::text: return value.string() ? true : wrong(TAVELIN_TEXT("json", "a text"));
    case shape::address: return hex_text(4, TAVELIN_TEXT("runner", "four hex digits such as \"8202\""));
    case shape::code: return hex_text(2, TAVELIN_TEXT("runner", "two hex digits such as \"3F\""));
    case shape::stop:
        if (!value.string()) return wrong(TAVELIN_TEXT("json", "a text"));
        if (!is_stop_name(*value.string())) {
            error = user_message(
                TAVELIN_TEXT("runner",
                             "%1 must be \"monitor\", \"end of memory\", \"self-jump\" or \"budget\", not %2"),
                {named(path), plain(quoted(*value.string()))});
            return false;
        }
        return true;
    case shape::number: return value.integer() ? true : wrong(TAVELIN_TEXT("json", "a number"));
    case shape::flag:
        if (value.integer() && (*value.integer() == 0 || *value.integer() == 1)) return true;
        return wrong(TAVELIN_TEXT("runner", "0 or 1"));
    case shape::register_value:
        // Null is accepted before the text test. A value that is neither is refused here and not
        // in hex_text, whose message would ask for a text and not mention null.
        if (value.is_null()) return true;
        if (!value.string()) return wrong(TAVELIN_TEXT("runner", "a text or null"));
        return hex_text(2, TAVELIN_TEXT("runner", "two hex digits such as \"0C\", or null"));
    case shape::registers:
    case shape::flags: {
        json_object* fields = std::get_if<json_object>(&value.data);
        if (!fields) return wrong(TAVELIN_TEXT("json", "an object"));
        for (auto& [name, inner] : *fields) {
            // Names are matched in upper case only, so "a" or "cy" is refused. The length test
            // comes first because find looks at just the first character: without it "AX" would
            // pass as A.
            const bool known =
                kind == shape::registers
                    ? name.size() == 1 && std::string_view("ABCDEHLF").find(name[0]) != std::string_view::npos
                    : std::find(flag_names.begin(), flag_names.end(), name) != flag_names.end();
            if (!known) {
                error = user_message(
                    kind == shape::registers
                        ? TAVELIN_TEXT("runner", "%1 has no field %2 (registers are A, B, C, D, E, H, L, F)")
                        : TAVELIN_TEXT("runner", "%1 has no field %2 (flags are CY, Z, S, P)"),
                    {named(path), plain(quoted(name))});
                return false;
            }
            // The path grows with the nesting, so a bad value for A is reported as registers.A.
            if (!check(inner, kind == shape::registers ? shape::register_value : shape::flag, path + "." + name, named,
                       error))
                return false;
        }
        return true;
    }
    case shape::display: {
        json_array* codes = std::get_if<json_array>(&value.data);
        // A display is wanted whole: exactly eight codes, none of which may be null or left out.
        if (!codes || codes->size() != 8) return wrong(TAVELIN_TEXT("runner", "a list of eight texts"));
        for (std::size_t i = 0; i < codes->size(); ++i)
            if (!check((*codes)[i], shape::code, path + "[" + std::to_string(i) + "]", named, error)) return false;
        return true;
    }
    case shape::memory: {
        json_object* cells = std::get_if<json_object>(&value.data);
        if (!cells) return wrong(TAVELIN_TEXT("json", "an object"));
        for (auto& [address, content] : *cells) {
            // Built before the address is raised to upper case, so messages show it as it was
            // written.
            const std::string inner = path + "." + address;
            const int index = memory_index(upper(address));
            if (index < 0) {
                error = user_message(TAVELIN_TEXT("runner", "%1: a cell is named by four hex digits 8000..87FF"),
                                     {named(inner)});
                return false;
            }
            // The key itself is rewritten, because compare looks it up by name in the result and
            // the sort below orders by it.
            address = upper(address);
            if (!content.string() || !is_hex(*content.string(), 2)) {
                error = user_message(TAVELIN_TEXT("runner", "%1 must be %2, not %3"),
                                     {named(inner), TAVELIN_TEXT("runner", "two hex digits such as \"46\""),
                                      content.string() ? plain(quoted(*content.string())) : kind_name(content)});
                return false;
            }
        }
        // Keys are now four upper-case digits, so text order is address order. Sorting also puts
        // equal addresses side by side, which lets the loop below find "830a" and "830A" as the
        // same cell by comparing neighbours.
        std::stable_sort(cells->begin(), cells->end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 1; i < cells->size(); ++i)
            if ((*cells)[i].first == (*cells)[i - 1].first) {
                error = user_message(TAVELIN_TEXT("runner", "%1 names the cell %2 twice"),
                                     {named(path), plain((*cells)[i].first)});
                return false;
            }
        return true;
    }
    }
    return false;
}

// Texts appear without JSON quotes, giving "registers.A is 07, not 05"; other values appear as
// JSON.
std::string shown(const json_value& value)
{
    if (const std::string* s = value.string()) return *s;
    return to_json(value);
}

// Compares what is wanted with what the result has, noting every difference under its path.
void compare(const json_value& wanted, const json_value& actual, const std::string& path, bool exact_text,
             std::vector<user_message>& differences)
{
    // Only wanted fields are visited, so whatever else the result holds is ignored and an empty
    // object matches. A missing field is noted once and not descended into.
    if (const json_object* fields = wanted.object()) {
        for (const auto& [name, inner] : *fields) {
            const json_value* has = actual.field(name);
            const std::string inner_path = path.empty() ? name : path + "." + name;
            if (!has) {
                differences.push_back(user_message(TAVELIN_TEXT("runner", "%1 is missing"), {plain(inner_path)}));
                continue;
            }
            // A file name must match in case too; other texts are compared without regard to it.
            compare(inner, *has, inner_path, name == "file", differences);
        }
        return;
    }
    bool same = false;
    if (wanted.array() && actual.array()) {
        same = wanted.array()->size() == actual.array()->size();
        // Differences between elements go into a scratch list, so an array yields a single message
        // showing both arrays whole. The loop ends at the first unequal element and does not start
        // when the sizes differ.
        for (std::size_t i = 0; same && i < wanted.array()->size(); ++i) {
            std::vector<user_message> inner;
            compare((*wanted.array())[i], (*actual.array())[i], path, false, inner);
            same = inner.empty();
        }
    } else if (wanted.string() && actual.string()) {
        same = exact_text ? *wanted.string() == *actual.string() : upper(*wanted.string()) == upper(*actual.string());
    } else {
        // Numbers, null and values of unlike kinds are compared by their JSON text, so a wanted
        // null differs from "05".
        same = to_json(wanted) == to_json(actual);
    }
    if (!same)
        differences.push_back(user_message(TAVELIN_TEXT("runner", "%1 is %2, not %3"),
                                           {plain(path), plain(shown(actual)), plain(shown(wanted))}));
}

} // namespace

std::optional<expectation> expectation::parse(std::string_view text, user_message& error)
{
    json_parse_result parsed = parse_json(text);
    if (!parsed.value) {
        error = user_message(TAVELIN_TEXT("runner", "--expect is no JSON: %1"), {parsed.error});
        return std::nullopt;
    }
    // read takes the object out with std::get, which throws for another kind, so this test has to
    // come first.
    if (!parsed.value->object()) {
        error = user_message(
            TAVELIN_TEXT("runner", "--expect must be a JSON object such as {\"stop\": \"self-jump\"}, not %1"),
            {kind_name(*parsed.value)});
        return std::nullopt;
    }
    return read(
        std::move(*parsed.value), plain("--expect"),
        [](const std::string& path) { return user_message(TAVELIN_TEXT("runner", "--expect's %1"), {plain(path)}); },
        error);
}

// A place of "cases[0].expect" and a path of "registers.A" give the name
// "cases[0].expect.registers.A" in messages.
std::optional<expectation> expectation::from_json(json_value value, const std::string& place, user_message& error)
{
    if (!value.object()) {
        error = user_message(TAVELIN_TEXT("runner", "%1 must be %2, not %3"),
                             {plain(place), TAVELIN_TEXT("json", "an object"), kind_name(value)});
        return std::nullopt;
    }
    return read(
        std::move(value), plain(place), [place](const std::string& path) { return plain(place + "." + path); }, error);
}

// The value must already be an object. place names the whole expectation, for an unknown field;
// named builds the name of a single field inside it, for a bad value.
std::optional<expectation> expectation::read(json_value value, const user_message& place,
                                             const std::function<user_message(const std::string&)>& named,
                                             user_message& error)
{
    json_object& fields = std::get<json_object>(value.data);
    for (auto& field : fields) {
        const std::string& name = field.first;
        const auto known = std::find_if(result_fields.begin(), result_fields.end(),
                                        [&](const field_shape& f) { return f.name == name; });
        if (known == result_fields.end()) {
            error = user_message(TAVELIN_TEXT("runner", "%1 names the field %2, which no result has (file, stop, pc, "
                                                        "sp, registers, flags, display, memory, instructions, states)"),
                                 {place, plain(quoted(name))});
            return std::nullopt;
        }
        // check may rewrite the value in place, so the fields are held by reference and the
        // changes stay in the value that is moved into the expectation.
        if (!check(field.second, known->kind, name, named, error)) return std::nullopt;
    }
    // No cell asked for is no memory wanted at all: a result shows memory only for cells asked for.
    std::erase_if(fields, [](const auto& field) {
        return field.first == "memory" && field.second.object() && field.second.object()->empty();
    });
    return expectation(std::move(value));
}

// Uses the object and its addresses untested, as read has let through only valid cells. For "8302"
// the index is 770, and adding memory_first gives 8302 again. Without "memory" the list is empty.
std::vector<int> expectation::memory_cells() const
{
    std::vector<int> cells;
    if (const json_value* memory = wanted_.field("memory"))
        for (const auto& [address, content] : *memory->object()) cells.push_back(memory_first + memory_index(address));
    return cells;
}

bool expectation::names_stop() const { return wanted_.field("stop") != nullptr; }

// A file that did not load fails even an empty expectation, whereas a loaded one meets it. The
// starting path is empty, so top-level names get no leading dot.
std::vector<user_message> expectation::differences(const run_result& result) const
{
    // Nothing of a board to compare: whatever was expected, it was not met.
    if (result.stop == stop_reason::not_loaded) return {TAVELIN_TEXT("runner", "the file did not load")};
    std::vector<user_message> found;
    compare(wanted_, to_json_value(result), "", false, found);
    return found;
}

} // namespace tavelin::runner
