#include "batching_port.h"

#include <bit>

#include "machine/memory.h"

namespace tavelin {

void batching_port::hold_display_cells(const machine& m)
{
    const cell_text* cells = m.memory.data() + (display_buffer_first - memory_first);
    const auto hold_cell = [&](int position) { hold_code(position, cells[position]); };
    // One write since the last look, into a known cell: every other cell still holds what was held.
    const int written = m.display_writes.last_position();
    const bool one_known_write = display_writes_seen_ != never_held &&
                                 m.display_writes.value() == static_cast<std::uint32_t>(display_writes_seen_ + 1) &&
                                 written != display_write_count::unknown_position;
    display_writes_seen_ = m.display_writes.value();
    if (one_known_write) {
        hold_cell(written);
        return;
    }
    for (int position = 0; position < display_buffer_size; ++position) hold_cell(position);
}

void batching_port::show_code(int position, std::string_view code) { hold_code(position, cell_text::fitted(code)); }

void batching_port::show_lamp(lamp which, bool lit)
{
    if (which == lamp::carry)
        lamps_[carry_lamp] = static_cast<std::uint8_t>(lit);
    else if (which == lamp::zero)
        lamps_[zero_lamp] = static_cast<std::uint8_t>(lit);
    else
        window_.show_lamp(which, lit);
}

void batching_port::hand_over_changes()
{
    if (lamps_[carry_lamp] != handed_lamps_[carry_lamp]) window_.show_lamp(lamp::carry, lamps_[carry_lamp] == 1);
    if (lamps_[zero_lamp] != handed_lamps_[zero_lamp]) window_.show_lamp(lamp::zero, lamps_[zero_lamp] == 1);
    handed_lamps_ = lamps_;
    // The changed codes' bits from the lowest up, in the order of the positions: most pumps of a run
    // hand over a lamp alone, and a loop over every position cost more than the lamps.
    for (unsigned changed = changed_codes_; changed != 0; changed &= changed - 1) {
        const int position = std::countr_zero(changed);
        window_.show_code(position, codes_[static_cast<std::size_t>(position)]);
    }
    changed_codes_ = 0;
}

void batching_port::hand_over_all()
{
    changed_codes_ |= held_codes_;
    handed_lamps_ = {none_held, none_held}; // every lamp held is handed over again
    hand_over_changes();
}

} // namespace tavelin
