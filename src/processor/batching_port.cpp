#include "batching_port.h"

#include "machine/memory.h"

namespace tavelin {

void batching_port::held_code::hold(std::string_view code)
{
    if (code.size() > chars.size()) {
        // A size above the place's capacity marks `longer`. A text of 255 characters or more is held with
        // the size 254, which no such text matches: it is handed over again, correct if slow.
        longer = std::string(code);
        size = static_cast<std::uint8_t>(code.size() < 0xFE ? code.size() : 0xFE);
        return;
    }
    for (std::size_t i = 0; i < code.size(); ++i) chars[i] = code[i];
    size = static_cast<std::uint8_t>(code.size());
}

void batching_port::hold_display_cells(const machine_state& m)
{
    const std::string* cells = m.memory.data() + (display_buffer_first - memory_first);
    // The usual code of two characters compares as one number with the one held.
    const auto hold_cell = [&](int position) {
        const std::string& code = cells[position];
        if (code.size() == 2 && pair_key(code[0], code[1]) == pairs_[static_cast<std::size_t>(position)]) return;
        hold_code(position, code);
    };
    // One write since the last look, into a known cell: every other cell still holds what was held.
    const int written = m.display_writes.last_position();
    const bool one_known_write = display_held_ && m.display_writes.value() == display_writes_seen_ + 1 &&
                                 written != display_write_count::unknown_position && !text_paths_only;
    display_held_ = true;
    display_writes_seen_ = m.display_writes.value();
    if (one_known_write) {
        hold_cell(written);
        return;
    }
    for (int position = 0; position < display_buffer_size; ++position) hold_cell(position);
}

void batching_port::show_code(int position, std::string_view code)
{
    hold_code(position, code);
}

void batching_port::show_lamp(lamp which, bool lit)
{
    if (which == lamp::carry) {
        changed_lamps_ |= static_cast<std::uint8_t>(lit) != carry_ ? carry_bit : 0;
        carry_ = static_cast<std::uint8_t>(lit);
    } else if (which == lamp::zero) {
        changed_lamps_ |= static_cast<std::uint8_t>(lit) != zero_ ? zero_bit : 0;
        zero_ = static_cast<std::uint8_t>(lit);
    } else {
        window_.show_lamp(which, lit);
    }
}

void batching_port::hand_over_changes()
{
    if (changed_lamps_ & carry_bit) window_.show_lamp(lamp::carry, carry_ == 1);
    if (changed_lamps_ & zero_bit) window_.show_lamp(lamp::zero, zero_ == 1);
    for (int position = 0; position < display_buffer_size; ++position)
        if (changed_codes_ & (1u << position)) window_.show_code(position, codes_[static_cast<std::size_t>(position)].view());
    changed_codes_ = 0;
    changed_lamps_ = 0;
}

void batching_port::hand_over_all()
{
    for (int position = 0; position < display_buffer_size; ++position)
        if (codes_[static_cast<std::size_t>(position)].size != held_code::none) changed_codes_ |= static_cast<std::uint8_t>(1u << position);
    if (carry_ != none_held) changed_lamps_ |= carry_bit;
    if (zero_ != none_held) changed_lamps_ |= zero_bit;
    hand_over_changes();
}

} // namespace tavelin
