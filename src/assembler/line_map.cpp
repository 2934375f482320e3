/*
 * Builds an index between source lines and memory addresses, and from values to symbol names. The
 * constructor does all the work; the other methods only look up what it stored. Lines are numbered
 * from 1 outside and from 0 in the vectors.
 */
#include "line_map.h"

#include <algorithm>

#include "machine/machine_state.h"

namespace tavelin::assembler {

line_map::line_map(const assembly& program) : lines_(program.lines.size()), owner_(memory_size, 0)
{
    for (std::size_t i = 0; i < program.lines.size(); ++i) {
        const line_result& line = program.lines[i];
        if (line.shows != line_result::shown::address || line.bytes.empty()) continue;
        lines_[i] = {static_cast<std::int32_t>(line.number), static_cast<int>(line.bytes.size())};
        for (std::size_t b = 0; b < line.bytes.size(); ++b) {
            const std::int64_t address = line.number + static_cast<std::int64_t>(b);
            // Addresses outside the memory are skipped. The owner is stored as i + 1, as 0 means
            // no line; where two lines fill one address, the later one wins.
            if (address >= memory_first && address <= memory_last)
                owner_[static_cast<std::size_t>(address - memory_first)] = static_cast<int>(i + 1);
        }
    }
    // The symbols come sorted by name; the first definition in the source names a shared value.
    std::vector<const symbol*> by_line;
    for (const symbol& s : program.symbols) by_line.push_back(&s);
    // A stable sort keeps symbols of the same line in their name order.
    std::stable_sort(by_line.begin(), by_line.end(),
                     [](const symbol* a, const symbol* b) { return a->line < b->line; });
    for (const symbol* s : by_line) {
        // Values are keyed by their low 16 bits: -1 is found under 65535.
        const auto value = static_cast<std::int32_t>(s->value & 0xFFFF);
        if (s->is_label) {
            // try_emplace keeps an existing entry, so the first definition stays, and only labels
            // really stored count for the longest.
            if (labels_.try_emplace(value, s->name).second) longest_label_ = std::max(longest_label_, s->name.size());
        } else {
            values_.try_emplace(value, s->name);
        }
    }
}

int line_map::line_at(std::int32_t address) const
{
    if (owner_.empty() || address < memory_first || address > memory_last) return 0;
    return owner_[static_cast<std::size_t>(address - memory_first)];
}

std::int32_t line_map::first_address(int line) const
{
    // Lines outside the source give -1 here, since 0 could be an address.
    if (line < 1 || line > static_cast<int>(lines_.size())) return -1;
    return lines_[static_cast<std::size_t>(line - 1)].first;
}

int line_map::length(int line) const
{
    if (line < 1 || line > static_cast<int>(lines_.size())) return 0;
    return lines_[static_cast<std::size_t>(line - 1)].length;
}

std::string_view line_map::label_at(std::int32_t address) const
{
    const auto found = labels_.find(address);
    return found == labels_.end() ? std::string_view() : std::string_view(found->second);
}

std::string_view line_map::name_of(std::int32_t value) const
{
    // A label takes precedence over any other symbol of the same value.
    if (const std::string_view label = label_at(value); !label.empty()) return label;
    const auto found = values_.find(value);
    return found == values_.end() ? std::string_view() : std::string_view(found->second);
}

} // namespace tavelin::assembler
