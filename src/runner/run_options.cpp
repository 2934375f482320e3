/*
 * Turns the command line into a run_options value or one message saying what is wrong. The parser
 * walks the arguments once: it handles file names and flags itself, and looks up an option with a
 * value in a table whose entry checks the text and stores it. Rules between options are tested
 * after the walk, so their order on the command line does not matter there. The first fault found
 * ends the parse, and the result then holds no options. Program and task files are only named
 * here, not opened.
 */
#include "run_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>

#include "machine/hex_text.h"
#include "machine/machine_state.h"

namespace tavelin::runner {

namespace {

// The sixteen hex digits and eight other keys that --hold takes, in capitals because the given
// text is raised to capitals before the search.
constexpr std::array<std::string_view, 24> holdable{
    "0", "1", "2", "3", "4",    "5",   "6",   "7",    "8",   "9",   "A",    "B",
    "C", "D", "E", "F", "NEXT", "MEM", "REG", "ADDR", "CLR", "BRK", "STEP", "RUN",
};

std::optional<std::uint64_t> decimal(std::string_view text, std::uint64_t largest)
{
    std::uint64_t value = 0;
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    // from_chars stops at the first character that is no digit, so the end must be that of the
    // text: "12x" is refused. A number too large for 64 bits gives a fault instead of wrapping,
    // and leading zeros pass: "007" is 7.
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc{} || end != text.data() + text.size() || value > largest) return std::nullopt;
    return value;
}

std::optional<int> memory_address(std::string_view text)
{
    // One h is dropped before the length check, so 8210H counts as four digits; a lone "h" stays
    // and fails as a digit.
    if (text.size() > 1 && (text.back() == 'h' || text.back() == 'H')) text.remove_suffix(1); // 8210H
    if (text.empty() || text.size() > 4) return std::nullopt;
    int address = 0;
    for (char c : text) {
        const int digit = hex_digit_value(upper_char(c));
        if (digit < 0) return std::nullopt;
        // 8210 builds up as 8, 130, 2081, 33296. At most four digits get here, so the value stays
        // within FFFF and cannot overflow.
        address = address * 16 + digit;
    }
    if (address < memory_first || address > memory_last) return std::nullopt;
    return address;
}

// One option that takes a value: reads it into the options, or returns what is wrong.
struct valued_option {
    std::string_view name;
    text_id wanted; // how a sound value looks, for the message
    // Returns false to refuse the value. The message may be left empty; the parser then makes one
    // from the option's name, the value and wanted.
    std::function<bool(run_options&, std::string_view, user_message&)> apply;
};

const std::array<valued_option, 7>& valued_options()
{
    // Built on the first call and shared by later ones, so begin() and end() taken from two calls
    // belong to one array.
    static const std::array<valued_option, 7> table{{
        {"--from", TAVELIN_TEXT("runner", "an address 8000..87FF in hex, such as 8200"),
         [](run_options& o, std::string_view v, user_message&) {
             o.from = memory_address(v);
             return o.from.has_value();
         }},
        {"--max-instructions", TAVELIN_TEXT("runner", "a whole number 1..1000000000000000"),
         [](run_options& o, std::string_view v, user_message&) {
             const auto n = decimal(v, static_cast<std::uint64_t>(largest_budget));
             // decimal() checks only the upper end, so 0 is turned away here.
             if (!n || *n == 0) return false;
             o.max_instructions = static_cast<std::int64_t>(*n);
             return true;
         }},
        {"--seed", TAVELIN_TEXT("runner", "a whole number 0..18446744073709551615"),
         [](run_options& o, std::string_view v, user_message&) {
             const auto n = decimal(v, UINT64_MAX);
             if (n) o.seed = *n;
             return n.has_value();
         }},
        {"--hold",
         TAVELIN_TEXT("runner",
                      "a board key: 0..F, NEXT, MEM, REG, ADDR, CLR, BRK, STEP or RUN (RST would end the run)"),
         [](run_options& o, std::string_view v, user_message&) {
             const std::string key = upper(v);
             const auto found = std::find(holdable.begin(), holdable.end(), key);
             if (found == holdable.end()) return false;
             // Keeps the table's spelling: "next" is stored as "NEXT".
             o.hold = std::string(*found);
             return true;
         }},
        {"--expect", TAVELIN_TEXT("runner", "a JSON object"),
         [](run_options& o, std::string_view v, user_message& error) {
             // The one entry that hands the message on, so that parse() can say what is wrong
             // inside the JSON.
             o.expect = expectation::parse(v, error);
             return o.expect.has_value();
         }},
        {"--task", TAVELIN_TEXT("runner", "a task file"),
         [](run_options& o, std::string_view v, user_message&) {
             // Catches "--task=", where a value is given but empty.
             if (v.empty()) return false;
             o.task = std::string(v);
             return true;
         }},
        {"--jobs", TAVELIN_TEXT("runner", "a whole number 1..1024"),
         [](run_options& o, std::string_view v, user_message&) {
             const auto n = decimal(v, most_jobs);
             // 0 must not pass: run_command() would take it as no --jobs at all and use its
             // default.
             if (!n || *n == 0) return false;
             o.jobs = static_cast<int>(*n);
             return true;
         }},
    }};
    return table;
}

} // namespace

std::span<const std::string_view> holdable_keys() noexcept { return holdable; }

// The limits, defaults and exit statuses are written out by hand here, and some again in the
// option table's messages; a changed constant needs these texts changed too.
user_message usage_text()
{
    return TAVELIN_TEXT(
        "runner",
        "usage: tavelin run FILE... [--from ADDR] [--max-instructions N] [--seed N] [--hold KEY]\n"
        "                  [--json | --csv] [--expect JSON] [--jobs N]\n"
        "       tavelin run --task TASK.json FILE... [--seed N] [--json | --csv] [--jobs N]\n"
        "\n"
        "Runs each program file (Intel HEX, or assembly source .asm assembled as 'tavelin asm' does it)\n"
        "on a fresh board without a window: switched on, the file loaded as Open loads it, RST, the start\n"
        "address typed, RUN. A run stops at the program's E7 (\"monitor\"), when pc passes 87FF (\"end of\n"
        "memory\"), at a JMP to itself (\"self-jump\") or when the instruction budget runs out (\"budget\").\n"
        "\n"
        "  --from ADDR             start address (default: the file's start address record or END's\n"
        "                          label, else the address of its first byte)\n"
        "  --max-instructions N    instruction budget of each run (default 10000000)\n"
        "  --seed N                seed of the random memory fill (default 1)\n"
        "  --hold KEY              hold a board key for the whole run: 0..F, NEXT, MEM, REG, ADDR, CLR,\n"
        "                          BRK, STEP or RUN\n"
        "  --json                  one JSON object per file and line\n"
        "  --csv                   a header row and one CSV row per file\n"
        "  --expect JSON           fields the results must have, e.g. '{\"stop\": \"self-jump\",\n"
        "                          \"registers\": {\"A\": \"05\"}, \"memory\": {\"8302\": \"46\"}}'\n"
        "  --task TASK.json        run each file once per case of the task: its memory typed in, keys\n"
        "                          pressed, start, budget and expectation (not with --expect, --hold,\n"
        "                          --from, --max-instructions); one row per file and case\n"
        "  --jobs N                files run at once (default: the number of cores)\n"
        "  --lang ru|en            the language of the messages and of the readable lines\n"
        "\n"
        "A file that does not load (unreadable, no sound HEX, assembly errors) gets a row with the stop\n"
        "\"not loaded\" and its error, and the other files run.\n"
        "\n"
        "Exit status: 2 a bad command line (nothing runs) or a file that did not load, else 1 an\n"
        "expectation was not met, else 3 a budget ran out where no expectation names \"stop\", else 0.\n");
}

options_result parse_run_options(std::span<const std::string_view> arguments)
{
    options_result result;
    // Filled apart from result, so that an early return does not hand out half-read options.
    run_options options;
    std::vector<std::string_view> given;
    const auto once = [&](std::string_view name) {
        // Names arrive here without their "=value", so "--seed=1 --seed 2" is caught as a repeat.
        if (std::find(given.begin(), given.end(), name) != given.end()) {
            result.error = user_message(TAVELIN_TEXT("runner", "%1 is given twice"), {plain(std::string(name))});
            return false;
        }
        given.push_back(name);
        return true;
    };
    bool files_only = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // A lone "-" is a file name; after "--" so is everything, which lets a name such as
        // "-x.hex" through.
        if (files_only || argument == "-" || !argument.starts_with("-")) {
            options.files.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            files_only = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            // The walk goes on, so a bad option after --help is still reported as an error.
            options.help = true;
            continue;
        }
        if (argument == "--json" || argument == "--csv") {
            if (!once(argument)) return result;
            options.format = argument == "--json" ? report_format::json : report_format::csv;
            continue;
        }
        // Only the first '=' splits, so later ones stay in the value. Without one, find() gives
        // npos and substr() takes the whole argument.
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const auto option = std::find_if(valued_options().begin(), valued_options().end(),
                                         [&](const valued_option& o) { return o.name == name; });
        if (option == valued_options().end()) {
            result.error = user_message(TAVELIN_TEXT("runner", "unknown option %1"), {plain(std::string(name))});
            return result;
        }
        if (!once(name)) return result;
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken whatever it looks like: in "--from --json" the value is
            // "--json", which is then refused as an address. The increment keeps the walk from
            // reading it again.
            value = arguments[++i];
        } else {
            result.error = user_message(TAVELIN_TEXT("runner", "%1 needs a value: %2"),
                                        {plain(std::string(name)), option->wanted});
            return result;
        }
        user_message error;
        if (!option->apply(options, value, error)) {
            result.error = error.empty()
                               ? user_message(TAVELIN_TEXT("runner", "%1 %2: this is not %3"),
                                              {plain(std::string(name)), plain(std::string(value)), option->wanted})
                               : error;
            return result;
        }
    }
    if (std::count(given.begin(), given.end(), "--json") + std::count(given.begin(), given.end(), "--csv") > 1) {
        result.error = TAVELIN_TEXT("runner", "--json and --csv exclude each other");
        return result;
    }
    // Asks which options were given, not what they hold, since a budget typed in at its default
    // value could not be told from none.
    if (options.task)
        for (std::string_view set : {"--expect", "--hold", "--from", "--max-instructions"})
            if (std::find(given.begin(), given.end(), set) != given.end()) {
                result.error = user_message(TAVELIN_TEXT("runner", "--task excludes %1: each case of the task sets it"),
                                            {plain(std::string(set))});
                return result;
            }
    // Help needs no file, so --help alone passes.
    if (options.files.empty() && !options.help) {
        result.error = TAVELIN_TEXT("runner", "no program file given");
        return result;
    }
    result.options = std::move(options);
    return result;
}

} // namespace tavelin::runner
