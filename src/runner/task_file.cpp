/*
 * Turns the JSON text of a task into checked cases ready to run, or into one message that names
 * the place of the first fault found. The text is parsed, the top's fields are read as defaults,
 * and then each case's own fields are read and merged over them. Paths such as
 * cases[1].memory.8300 are built on the way down so that a fault can cite its place. A method that
 * finds a fault stores the message in the reader's shared error and returns a failure, which its
 * callers pass straight up, so a half-filled task is dropped.
 */
#include "task_file.h"

#include <algorithm>
#include <map>

#include "files/file_names.h"
#include "json.h"
#include "machine/hex_text.h"
#include "machine/memory.h"
#include "program_input.h"
#include "run_options.h"

namespace tavelin::runner {

namespace {

using typed_cells = std::map<int, std::string>; // address: two hex digits

// What one object of the file sets, the top's defaults or a case's own fields.
struct case_fields {
    // An ordered map, so a cell has one value and the cells reach the settings in address order.
    std::optional<typed_cells> memory;
    // An empty list still counts as given: a case with "keys": [] drops the default keys.
    std::optional<std::vector<key_window>> keys; // hold is a window from the start that never ends
    std::optional<int> from;
    std::optional<std::int64_t> max_instructions;
    // Kept as JSON, since the cells of the defaults and of a case are merged before the final
    // expectation is made.
    std::optional<json_value> expect; // as the expectation read it
};

std::string quoted(std::string_view text)
{
    // The text is not escaped, so this serves messages and not JSON output.
    std::string out(1, '"');
    out.append(text);
    out += '"';
    return out;
}

// A value as a fault names it: a text itself, anything else by its kind.
user_message shown(const json_value& value)
{
    if (const std::string* text = value.string()) return plain(quoted(*text));
    return kind_name(value);
}

std::string joined(const std::string& path, std::string_view field)
{
    // An empty path stands for the top of the file, whose fields are named bare: "memory" there,
    // "cases[0].memory" in a case.
    return path.empty() ? std::string(field) : path + "." + std::string(field);
}

// Counts from 0, so the second case is cases[1].
std::string indexed(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

// Four hex digits of either case naming a cell of memory.
std::optional<int> cell_address(std::string_view text)
{
    // The index counts from the first cell of memory and is negative when the text names none.
    // Upper-casing first lets "83f0" name the same cell as "83F0".
    const int index = memory_index(upper(text));
    if (index < 0) return std::nullopt;
    return memory_first + index;
}

// One or two hex digits, as MEM typing takes them: "5" is 05.
std::optional<std::string> typed_byte(std::string_view text)
{
    // With the length settled here, the padding below has only one or two digits to handle: "a"
    // becomes "0A" and "3c" becomes "3C".
    if (text.empty() || text.size() > 2) return std::nullopt;
    for (char c : text)
        if (hex_digit_value(upper_char(c)) < 0) return std::nullopt;
    return upper(text.size() == 1 ? "0" + std::string(text) : std::string(text));
}

// Reads one text. The file's shown name is put before each message, and the stored error is set
// only on a path that ends in failure.
class task_reader {
public:
    explicit task_reader(std::string shown_name) : file_(std::move(shown_name)) {}

    task_read whole(std::string_view text)
    {
        task_read result;
        json_parse_result parsed = parse_json(text);
        // Text that is no JSON has no fields to cite, so this fault gives a line and column where
        // later ones give a path.
        if (!parsed.value) {
            result.error = user_message(
                TAVELIN_TEXT("task", "%1: line %2, column %3: %4"),
                {plain(file_), plain(std::to_string(parsed.line)), plain(std::to_string(parsed.column)), parsed.fault});
            return result;
        }
        task read;
        if (read_task(*parsed.value, read)) result.value = std::move(read);
        // Copied in either case: after a success no method has set it, so it is still as
        // constructed.
        result.error = error_;
        return result;
    }

private:
    // Returns false so that a caller can store the message and report the failure in one return
    // statement.
    bool fail(user_message what)
    {
        error_ = user_message(TAVELIN_TEXT("task", "%1: %2"), {plain(file_), std::move(what)});
        return false;
    }

    // The common form of a fault in a value. A "from" of "9000" is quoted in the message as
    // written, while a number or a list there is named by its kind.
    bool wrong(const std::string& path, text_id wanted, const json_value& value)
    {
        return fail(user_message(TAVELIN_TEXT("runner", "%1 must be %2, not %3"), {plain(path), wanted, shown(value)}));
    }

    // On false, out may already hold the title and some cases, so the caller must not use it.
    bool read_task(const json_value& top, task& out)
    {
        const json_object* fields = top.object();
        if (!fields)
            return fail(
                user_message(TAVELIN_TEXT("task", "a task is a JSON object with \"cases\", not %1"), {kind_name(top)}));
        case_fields defaults;
        // The defaults are read in full before any case, because merging needs them complete even
        // when "cases" stands first in the file.
        if (!read_fields(*fields, "", true, defaults, out.title)) return false;
        const json_value* cases = top.field("cases");
        if (!cases) return fail(TAVELIN_TEXT("task", "the task has no \"cases\""));
        const json_array* list = cases->array();
        if (!list) return wrong("cases", TAVELIN_TEXT("task", "a list of cases"), *cases);
        if (list->empty()) return fail(TAVELIN_TEXT("task", "cases: a task needs at least one case"));
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string path = indexed("cases", i);
            const json_object* case_object = (*list)[i].object();
            if (!case_object) return wrong(path, TAVELIN_TEXT("json", "an object"), (*list)[i]);
            task_case read;
            case_fields own;
            if (!read_fields(*case_object, path, false, own, read.name)) return false;
            // read_fields sees only the fields that are present, so a missing name has to be
            // looked for here. This comes before the search for duplicates, which would otherwise
            // compare an empty name.
            if (!(*list)[i].field("name"))
                return fail(user_message(TAVELIN_TEXT("task", "%1 has no \"%2\""), {plain(path), plain("name")}));
            // Names are compared exactly, so "small" and "Small" are two cases. The message cites
            // the later of two equal names.
            for (const task_case& earlier : out.cases)
                if (earlier.name == read.name)
                    return fail(user_message(TAVELIN_TEXT("task", "%1: the name %2 is given twice"),
                                             {plain(path + ".name"), plain(quoted(read.name))}));
            if (!merge(defaults, own, path, read)) return false;
            out.cases.push_back(std::move(read));
        }
        return true;
    }

    // The fields of the top (`top`) or of a case; `text` takes the title or the name.
    bool read_fields(const json_object& fields, const std::string& path, bool top, case_fields& out, std::string& text)
    {
        // Fields are taken in the order of the object, which decides the fault that is reported
        // when there are several.
        for (const auto& [name, value] : fields) {
            const std::string inner = joined(path, name);
            bool sound = true;
            if (name == "memory") {
                sound = read_memory(value, inner, out);
            } else if (name == "keys" || name == "hold") {
                // Both fields fill the same member, so whichever comes second is refused. This
                // holds within one object only: a case's hold may still replace the keys of the
                // defaults.
                if (out.keys)
                    return fail(
                        user_message(TAVELIN_TEXT("task", "%1: hold and keys exclude each other"), {plain(inner)}));
                sound = name == "hold" ? read_hold(value, inner, out) : read_keys(value, inner, out);
            } else if (name == "from") {
                // A value that is no text ends in the same message as a text that names no cell.
                const std::optional<int> address = value.string() ? cell_address(*value.string()) : std::nullopt;
                if (!address)
                    return wrong(inner,
                                 TAVELIN_TEXT("task", "an address 8000..87FF of four hex digits, such as \"8200\""),
                                 value);
                out.from = address;
            } else if (name == "max_instructions") {
                const std::int64_t* n = value.integer();
                // The message spells out largest_budget, so the two have to change together.
                if (!n || *n < 1 || *n > largest_budget)
                    return wrong(inner, TAVELIN_TEXT("runner", "a whole number 1..1000000000000000"), value);
                out.max_instructions = *n;
            } else if (name == "expect") {
                user_message error;
                // Read at once, so that a fault is cited where it is written, at the top or in the
                // case, before any merging.
                std::optional<expectation> expect = expectation::from_json(value, inner, error);
                if (!expect) return fail(error);
                out.expect = expect->wanted();
            } else if (name == (top ? "title" : "name")) {
                if (!value.string() || value.string()->empty())
                    return wrong(inner, TAVELIN_TEXT("task", "a text that is not empty"), value);
                text = *value.string();
            } else if (!(top && name == "cases")) {
                // The top's "cases" passes this branch by, since read_task takes it up itself. Any
                // other unknown name is refused, so a misspelt field cannot go unnoticed.
                return fail(user_message(
                    top ? TAVELIN_TEXT("task", "%1 is no field of a task (title, cases, memory, keys, hold, from, "
                                               "max_instructions, expect)")
                        : TAVELIN_TEXT(
                              "task",
                              "%1 is no field of a case (name, memory, keys, hold, from, max_instructions, expect)"),
                    {plain(inner)}));
            }
            // The nested reader has stored its message already, so the failure is only passed on.
            if (!sound) return false;
        }
        return true;
    }

    // Each entry gives a first cell and the bytes laid from there on: "8300": "12 34" sets 8300 to
    // 12 and 8301 to 34. The cells are handed to out only after all entries have passed.
    bool read_memory(const json_value& value, const std::string& path, case_fields& out)
    {
        const json_object* cells = value.object();
        if (!cells) return wrong(path, TAVELIN_TEXT("json", "an object"), value);
        typed_cells typed;
        for (const auto& [address_text, bytes] : *cells) {
            const std::string inner = joined(path, address_text);
            const std::optional<int> address = cell_address(address_text);
            if (!address)
                return fail(user_message(TAVELIN_TEXT("runner", "%1: a cell is named by four hex digits 8000..87FF"),
                                         {plain(inner)}));
            std::vector<std::string> values;
            if (const std::string* text = bytes.string()) {
                // Cuts the text at blanks. In "12  34" the pieces start at 0, 3 and 4; the one at
                // 3 is empty and is skipped, so extra blanks do no harm. After the last piece, at
                // is one past the size and the loop ends.
                for (std::size_t at = 0; at < text->size();) {
                    const std::size_t end = std::min(text->find(' ', at), text->size());
                    if (end > at) {
                        const std::optional<std::string> byte =
                            typed_byte(std::string_view(*text).substr(at, end - at));
                        if (!byte) {
                            // Dropping the bytes read so far makes one bad byte look like none at
                            // all, so that it meets the same refusal below as a blank text or a
                            // value that is no text.
                            values.clear();
                            break;
                        }
                        values.push_back(*byte);
                    }
                    at = end + 1;
                }
            }
            if (values.empty())
                return wrong(inner, TAVELIN_TEXT("task", "hex bytes separated by spaces, such as \"12 34\""), bytes);
            // There is at least one byte by now, so this is the last cell written: two bytes at
            // 87FF would end at 8800 and are refused.
            const int last = *address + static_cast<int>(values.size()) - 1;
            if (last > memory_last)
                return fail(user_message(TAVELIN_TEXT("task", "%1: the bytes run past 87FF"), {plain(inner)}));
            // Tests whether two ranges overlap, not just where the entry starts. Eight bytes at
            // 83F0 end at 83F7 and pass; a ninth would reach 83F8.
            if (last >= display_buffer_first && *address < display_buffer_first + display_buffer_size)
                return fail(
                    user_message(TAVELIN_TEXT("task", "%1: the display buffer 83F8..83FF cannot be typed into here, "
                                                      "since RST's echo rewrites it"),
                                 {plain(inner)}));
            for (std::size_t i = 0; i < values.size(); ++i) {
                const int cell = *address + static_cast<int>(i);
                // emplace does not overwrite, so entries that overlap are found: "8300": "12 34"
                // beside "8301": "56" is refused for 8301.
                if (!typed.emplace(cell, values[i]).second)
                    return fail(user_message(TAVELIN_TEXT("runner", "%1 names the cell %2 twice"),
                                             {plain(path), plain(hex_width(cell, 4))}));
            }
        }
        out.memory = std::move(typed);
        return true;
    }

    // Gives the key in upper case, so "next" is taken as NEXT. When the result is empty, the
    // message is already stored.
    std::optional<std::string> board_key(const json_value& value, const std::string& path)
    {
        if (const std::string* text = value.string()) {
            const std::string key = upper(*text);
            const auto keys = holdable_keys();
            if (std::find(keys.begin(), keys.end(), key) != keys.end()) return key;
        }
        wrong(path,
              TAVELIN_TEXT("runner",
                           "a board key: 0..F, NEXT, MEM, REG, ADDR, CLR, BRK, STEP or RUN (RST would end the run)"),
              value);
        return std::nullopt;
    }

    bool read_hold(const json_value& value, const std::string& path, case_fields& out)
    {
        const std::optional<std::string> key = board_key(value, path);
        if (!key) return false;
        // The one window without an end. Those built by read_keys each have one, which its overlap
        // check relies on.
        out.keys = std::vector<key_window>{{*key, 0, std::nullopt}};
        return true;
    }

    // Checks each window by itself, then puts them in order of time and compares neighbours. The
    // list may stand in any order in the file; out gets it sorted.
    bool read_keys(const json_value& value, const std::string& path, case_fields& out)
    {
        const json_array* list = value.array();
        if (!list)
            return wrong(path, TAVELIN_TEXT("task", "a list such as [{\"key\": \"5\", \"at\": 50, \"until\": 100000}]"),
                         value);
        std::vector<key_window> windows;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string inner = indexed(path, i);
            const json_value& item = (*list)[i];
            if (!item.object()) return wrong(inner, TAVELIN_TEXT("json", "an object"), item);
            // Unknown names are looked for before missing ones, so a misspelt "untill" is itself
            // named instead of being reported as a missing "until".
            for (const auto& [name, field] : *item.object())
                if (name != "key" && name != "at" && name != "until")
                    return fail(user_message(TAVELIN_TEXT("task", "%1 is no field of a key window (key, at, until)"),
                                             {plain(joined(inner, name))}));
            key_window window;
            for (const char* name : {"key", "at", "until"})
                if (!item.field(name))
                    return fail(user_message(TAVELIN_TEXT("task", "%1 has no \"%2\""), {plain(inner), plain(name)}));
            // The loop above has made sure that all three fields exist, so the lookups from here
            // on can be dereferenced.
            const std::optional<std::string> key = board_key(*item.field("key"), inner + ".key");
            if (!key) return false;
            window.key = *key;
            const std::int64_t* at = item.field("at")->integer();
            if (!at || *at < 0)
                return wrong(inner + ".at", TAVELIN_TEXT("task", "a whole number 0 or more"), *item.field("at"));
            window.at = *at;
            const std::int64_t* until = item.field("until")->integer();
            // A window must have some length: one at 50 needs an until of 51 or more.
            if (!until || *until <= *at)
                return fail(
                    user_message(TAVELIN_TEXT("task", "%1 must be a whole number greater than at (%2), not %3"),
                                 {plain(inner + ".until"), plain(std::to_string(*at)), shown(*item.field("until"))}));
            window.until = *until;
            windows.push_back(std::move(window));
        }
        // The windows in the order of their presses; each must end before the next begins.
        std::vector<std::size_t> order(windows.size());
        // Positions are sorted instead of the windows, so that a message can still cite a window
        // by its place in the file.
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return windows[a].at < windows[b].at; });
        for (std::size_t i = 1; i < order.size(); ++i) {
            const key_window& before = windows[order[i - 1]];
            // In sorted order it is enough to compare neighbours. A window may begin exactly where
            // the one before ends, as with 50 to 100 and 100 to 200, but two with the same start
            // are refused.
            if (windows[order[i]].at < *before.until)
                return fail(user_message(
                    TAVELIN_TEXT("task", "%1 is pressed at %2, before %3 is let go of at %4: windows may not overlap"),
                    {plain(indexed(path, order[i])), plain(std::to_string(windows[order[i]].at)),
                     plain(indexed(path, order[i - 1])), plain(std::to_string(*before.until))}));
        }
        std::vector<key_window> sorted;
        for (std::size_t i : order) sorted.push_back(windows[i]);
        out.keys = std::move(sorted);
        return true;
    }

    // A case's settings from its own fields over the defaults.
    bool merge(const case_fields& defaults, const case_fields& own, const std::string& path, task_case& out)
    {
        // The case's cells are written over a copy of the defaults: 8300=12 and 8301=34 with a
        // case's 8301=56 give 12 and 56. A case can change a default cell but not remove it.
        typed_cells memory = defaults.memory.value_or(typed_cells{});
        if (own.memory)
            for (const auto& [address, value] : *own.memory) memory[address] = value;
        for (const auto& [address, value] : memory) out.settings.memory.push_back({address, value});
        // Keys are replaced as a whole: two lists, each free of overlaps, could overlap once
        // joined.
        out.settings.keys = own.keys ? *own.keys : defaults.keys.value_or(std::vector<key_window>{});
        out.settings.from = own.from ? own.from : defaults.from;
        out.settings.max_instructions =
            own.max_instructions.value_or(defaults.max_instructions.value_or(default_budget));
        // Apart from the cells merged below, a case's expect replaces the default one entirely, so
        // a stop set only in the defaults does not carry over.
        std::optional<json_value> wanted = own.expect ? own.expect : defaults.expect;
        if (!wanted) return true;
        if (own.expect && defaults.expect) {
            // The cells of both, the case's winning; both are read already, addresses upper-cased.
            std::map<std::string, json_value> cells;
            // The order decides who wins: the case's cells come second and overwrite those of the
            // defaults.
            for (const json_value* from : {defaults.expect->field("memory"), own.expect->field("memory")})
                if (from)
                    for (const auto& [address, content] : *from->object()) cells[address] = content;
            // Works on the copy in wanted, so the defaults stay as they were for the next case.
            // The old memory field is removed before the merged one is added, or the object would
            // have two.
            auto& fields = std::get<json_object>(wanted->data);
            std::erase_if(fields, [](const auto& field) { return field.first == "memory"; });
            if (!cells.empty()) fields.emplace_back("memory", json_object(cells.begin(), cells.end()));
        }
        user_message error;
        // Merging has produced new JSON, so it is read again, and a fault is now cited under the
        // case.
        out.expect = expectation::from_json(std::move(*wanted), path + ".expect", error);
        if (!out.expect) return fail(error);
        // Asks the run to report the cells that the expectation names.
        out.settings.reported_cells = out.expect->memory_cells();
        return true;
    }

    std::string file_;
    user_message error_;
};

} // namespace

// Each call makes its own reader, so no error carries over from one text to the next.
task_read parse_task(std::string_view text, const std::string& shown_name)
{
    return task_reader(shown_name).whole(text);
}

task_read read_task(const std::string& file)
{
    // Escaped once here, so that faults of reading and faults of content show the file's name in
    // the same form.
    const std::string shown_name = escaped_name(file);
    const checked_read read = read_file_checked(file, task_file_limit);
    if (!read.content) {
        task_read result;
        result.error = user_message(TAVELIN_TEXT("task", "%1: %2"), {plain(shown_name), failure_text(read.failure)});
        return result;
    }
    return parse_task(*read.content, shown_name);
}

} // namespace tavelin::runner
