/*
 * Reads typed cell ranges, puts programs and pasted bytes into memory, and keeps a record of the
 * cells the user changed. Typed ranges become sorted runs that neither overlap nor touch; a load
 * or a paste ends with one cell open and both keypad entries cleared. The record is fed in two
 * ways: before_press and after_press must bracket a keypad press and compare the machine on both
 * sides of it, while changed takes known addresses directly. default_save_ranges offers the
 * recorded cells, or a stretch from 8200 when nothing is recorded.
 */
#include "monitor/program_transfer.h"

#include <algorithm>

#include "machine/hex_text.h"
#include "machine/memory.h"
#include "machine/registers.h"

namespace tavelin {

namespace {

constexpr int program_start = 0x8200;
// Bounds the search for E7 in default_save_ranges, so that the offer is at most 256 cells, 8200 to
// 82FF.
constexpr int default_save_last = 0x82FF;

// Line ends count as blanks, so a list spread over several lines is read like one on a single
// line.
constexpr bool is_blank(char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The result points into the caller's text, which has to outlive it; text made of blanks alone
// gives an empty view.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// A four-digit address inside memory, or -1 with the message.
int address_of(std::string_view text, user_message& error)
{
    // Only the lookup uses the upper-case form; the message quotes the text as it was typed.
    const std::string digits = upper(text);
    const int index = memory_index(digits);
    if (index >= 0) return memory_first + index;
    error = {TAVELIN_TEXT("monitor", "\"%1\" is no address of memory %2..%3 (four hex digits)"),
             {plain(std::string(text)), plain(hex_width(memory_first, 4)), plain(hex_width(memory_last, 4))}};
    return -1;
}

std::string_view content(const machine_state& m, int address)
{
    // The address becomes an index without a check, so callers have to pass one within
    // memory_first..memory_last.
    return m.memory[static_cast<std::size_t>(address - memory_first)];
}

} // namespace

std::optional<cell_ranges> parse_cell_ranges(std::string_view text, user_message& error)
{
    // Blanks around a range's "-" or ".." belong to the range; the others separate the ranges.
    const auto separates = [](char c) { return is_blank(c) || c == ','; };
    // The text with each run of separators either dropped or reduced to one blank: "8200 - 8202,
    // 8300" becomes "8200-8202 8300", which the second loop can split at blanks alone.
    std::string joined;
    for (std::size_t i = 0; i < text.size();) {
        if (!separates(text[i])) {
            joined += text[i++];
            continue;
        }
        // The increment stands to the left of ||, so it runs for each separator. With the operands
        // swapped, i would stop moving after the first comma and the loop would not end.
        bool comma = false;
        while (i < text.size() && separates(text[i])) comma = text[i++] == ',' || comma;
        const bool before_joint = i < text.size() && (text[i] == '-' || text[i] == '.');
        const bool after_joint = !joined.empty() && (joined.back() == '-' || joined.back() == '.');
        // A comma separates even beside a joint: "8200-,8202" is split into "8200-" and "8202"
        // instead of being read as a range.
        if (comma || (!before_joint && !after_joint)) joined += ' ';
    }

    cell_ranges ranges;
    for (std::string_view rest = trimmed(joined); !rest.empty(); rest = trimmed(rest)) {
        // When no blank follows, find gives npos and min cuts it to the length, so the last item
        // is taken whole.
        const std::size_t end = std::min(rest.find(' '), rest.size());
        const std::string_view item = rest.substr(0, end);
        rest.remove_prefix(end);
        std::string_view first_text = item;
        std::string_view last_text = item;
        // An item without a joint keeps both texts equal and becomes a range of one cell. In
        // "8200..8202" the joint is at 4, so the last address starts at 4 + 2 = 6.
        for (std::string_view joint : {"..", "-"}) {
            if (const std::size_t at = item.find(joint); at != std::string_view::npos) {
                first_text = item.substr(0, at);
                last_text = item.substr(at + joint.size());
                break;
            }
        }
        const int first = address_of(first_text, error);
        if (first < 0) return std::nullopt;
        const int last = address_of(last_text, error);
        if (last < 0) return std::nullopt;
        if (last < first) {
            error = {TAVELIN_TEXT("monitor", "the range %1-%2 runs backwards"),
                     {plain(hex_width(first, 4)), plain(hex_width(last, 4))}};
            return std::nullopt;
        }
        ranges.push_back({first, last});
    }
    if (ranges.empty()) {
        error = TAVELIN_TEXT("monitor", "no range: type the first and the last cell, such as 8200-82FF");
        return std::nullopt;
    }

    // Each cell once, in address order: the ranges are written one after another.
    std::sort(ranges.begin(), ranges.end(), [](const cell_range& a, const cell_range& b) { return a.first < b.first; });
    cell_ranges joined_ranges;
    for (const cell_range& range : ranges) {
        // The + 1 joins ranges that only touch: 8200-820B and 820C-8210 become 8200-8210. The
        // maximum keeps the longer end when a range lies inside the one before it, as 8210-8220
        // does in 8200-82FF.
        if (!joined_ranges.empty() && range.first <= joined_ranges.back().last + 1)
            joined_ranges.back().last = std::max(joined_ranges.back().last, range.last);
        else
            joined_ranges.push_back(range);
    }
    error = {};
    return joined_ranges;
}

std::string range_text(const cell_range& range)
{
    if (range.first == range.last) return hex_width(range.first, 4);
    return hex_width(range.first, 4) + "-" + hex_width(range.last, 4);
}

std::string ranges_text(const cell_ranges& ranges)
{
    std::string text;
    for (const cell_range& range : ranges) {
        if (!text.empty()) text += ' ';
        text += range_text(range);
    }
    return text;
}

void load_program(machine& m, panel_port& port, const hex_image& image)
{
    mode(m, board_mode::addr);
    load_image(m, image);
    cell(m, hex_width(image.open_address(), 4), "");
    m.mem_entry_started = false;
    m.addr_entry_started = false;
    if (m.power_on) display(m, port);
}

std::vector<int> paste_bytes(machine& m, panel_port& port, const std::vector<std::string>& bytes)
{
    std::vector<int> written;
    written.reserve(bytes.size());
    mode(m, board_mode::mem);
    int address = hex_dec(current_address(m));
    for (const std::string& byte : bytes) {
        cell(m, hex_width(address, 4), byte);
        written.push_back(address);
        address = wrapped_address(address + 1); // as NEXT steps
    }
    cell(m, hex_width(address, 4), "");
    // after_press takes a set mem_entry_started in "mem" mode as a sign of typing, so a flag left
    // over from before the paste could mark the newly opened cell as changed.
    m.mem_entry_started = false;
    m.addr_entry_started = false;
    display(m, port);
    return written;
}

user_edits::watch user_edits::before_press(const machine_state& m) const
{
    watch w;
    // Noted before the early return, because after_press has to recognise a power-off even when
    // the watch is not armed.
    w.power_on = m.power_on;
    w.armed = condition(m) && (in_mode(m, board_mode::mem) || in_mode(m, board_mode::addr));
    if (!w.armed) return w;
    w.mode = m.current_mode;
    w.address = m.current_address;
    const int index = memory_index(m.current_address);
    // An open address outside memory disarms the watch, which also keeps the index below from
    // being used when it is negative.
    w.armed = index >= 0;
    if (w.armed) w.content = m.memory[static_cast<std::size_t>(index)];
    w.pc = m.pc;
    return w;
}

void user_edits::after_press(const watch& before, const machine_state& m)
{
    if (before.power_on && !m.power_on) {
        forget();
        return;
    }
    if (!before.armed || m.current_mode != before.mode || m.current_address != before.address || m.pc != before.pc)
        return;
    // An armed watch holds an address that before_press found in memory, so content can index with
    // it.
    const int address = hex_dec(before.address);
    const bool typed = in_mode(m, board_mode::mem) && m.mem_entry_started;
    if (typed || content(m, address) != before.content) changed(address);
}

void user_edits::changed(int address)
{
    if (address < memory_first || address > memory_last) return;
    cells_.set(static_cast<std::size_t>(address - memory_first));
    // Counts a cell that was already marked as well, so typing into the same cell again is still
    // noticed.
    ++generation_;
}

void user_edits::changed(const std::vector<int>& addresses)
{
    for (int address : addresses) changed(address);
}

void user_edits::changed(const hex_image& image)
{
    for (const auto& [address, byte] : image.bytes) changed(address);
}

cell_ranges user_edits::ranges() const
{
    cell_ranges runs;
    for (int address = memory_first; address <= memory_last; ++address) {
        if (!changed_cell(address)) continue;
        // Cells 8200, 8201 and 8205 give the runs 8200-8201 and 8205-8205, because 8205 does not
        // follow 8201 directly.
        if (!runs.empty() && runs.back().last == address - 1)
            runs.back().last = address;
        else
            runs.push_back({address, address});
    }
    return runs;
}

cell_ranges default_save_ranges(const machine_state& m, const user_edits& edits)
{
    if (edits.any()) return edits.ranges();
    // The cell with E7 is part of the offer: with the first E7 at 8210 the range is 8200-8210. The
    // scan stops at 82FF without looking at its content.
    int last = program_start;
    while (last < default_save_last && content(m, last) != "E7") ++last;
    return {{program_start, last}};
}

} // namespace tavelin
