/*
 * Moves a machine back and forth over logged instructions by walking a queue of frames and a queue
 * of overwritten values in step. No entry stores how many values it has: its frame tells whether
 * there are any, and a mark on a value tells where they begin. The two undone counts must split
 * both queues at the same entry.
 */
#include "instruction_log.h"

#include <string_view>

namespace tavelin {

namespace {

constexpr address_text as_address_text(std::string_view text) noexcept { return address_text::fitted(text); }

constexpr std::size_t slot_of(location where, location first) noexcept
{
    return static_cast<std::size_t>(where - first);
}

// The cell, register or saved display position at a location below the stack pointer's.
cell_text& cell_at(machine_state& m, location where) noexcept
{
    if (where < first_register_location) return m.memory[where];
    if (where < first_saved_display_location) return m.registers[slot_of(where, first_register_location)];
    return m.saved_display[slot_of(where, first_saved_display_location)];
}

// A location's value goes back, the one it replaces is kept in its place.
void exchange(machine_state& m, overwritten_value& value) noexcept
{
    const location where = value.where();
    if (where < stack_pointer_location) {
        cell_text& cell = cell_at(m, where);
        const cell_text now = cell;
        cell = value.old<2>();
        // The start mark belongs to the place in the queue, not to the text, so it is carried
        // over; without it a later walk would run on into a neighbouring entry.
        value = overwritten_value(where, now, value.starts_entry());
    } else {
        const address_text now = value_at(m, where);
        put_value(m, where, value.old<4>());
        value = overwritten_value(where, now, value.starts_entry());
    }
}

void exchange(machine_state& m, instruction_frame& frame) noexcept
{
    instruction_frame now(m);
    // A frame fresh from m has its mark clear and mark_changes can only set it, so this copies the
    // old mark exactly.
    now.mark_changes(frame.has_changes());
    put_frame(m, frame);
    frame = now;
}

} // namespace

void put_frame(machine_state& m, const instruction_frame& frame) noexcept
{
    m.pc = frame.pc;
    m.alu_result = frame.alu_result;
    m.key_code = frame.key_code();
    m.current_register = frame.current_register();
    m.flag_cy = frame.flag(0);
    m.flag_z = frame.flag(1);
    m.flag_s = frame.flag(2);
    m.flag_p = frame.flag(3);
}

address_text value_at(const machine_state& m, location where) noexcept
{
    switch (where) {
    case stack_pointer_location: return m.stack_pointer;
    case current_address_location: return m.current_address;
    case typed_address_location: return m.typed_address;
    case mode_location: return as_address_text(mode_text(m.current_mode));
    case mem_entry_started_location: return m.mem_entry_started ? address_text("1") : address_text();
    case addr_entry_started_location: return m.addr_entry_started ? address_text("1") : address_text();
    default: return {};
    }
}

void put_value(machine_state& m, location where, address_text value) noexcept
{
    switch (where) {
    case stack_pointer_location: m.stack_pointer = value; break;
    case current_address_location: m.current_address = value; break;
    case typed_address_location: m.typed_address = value; break;
    case mode_location: m.current_mode = mode_named(value).value_or(board_mode::none); break;
    case mem_entry_started_location: m.mem_entry_started = !value.empty(); break;
    case addr_entry_started_location: m.addr_entry_started = !value.empty(); break;
    default: break;
    }
}

void instruction_log::step_back(machine_state& m)
{
    instruction_frame& frame = frames_[done() - 1];
    // An entry without values must leave the value queue alone, or an older entry's values would
    // be put back.
    if (frame.has_changes()) { // its values, newest first, down to its first
        std::size_t i = values_.size() - undone_values_;
        // Newest first matters when one instruction overwrites a location twice: 05 changed to 06
        // and then 07 is logged as 05, 06, and must end on 05. With 10 values and 3 undone, i
        // starts at 7; an entry of two takes 6 and 5 and leaves 5 undone.
        do exchange(m, values_[--i]);
        while (!values_[i].starts_entry());
        undone_values_ = values_.size() - i;
    }
    exchange(m, frame);
    ++undone_frames_;
}

void instruction_log::replay(machine_state& m)
{
    instruction_frame& frame = frames_[done()];
    if (frame.has_changes()) { // its values, oldest first, up to the next entry's first
        std::size_t i = values_.size() - undone_values_;
        // The newest entry has no later start mark to stop at, so there the queue's end stops the
        // walk.
        do exchange(m, values_[i++]);
        while (i < values_.size() && !values_[i].starts_entry());
        undone_values_ = values_.size() - i;
    }
    exchange(m, frame);
    --undone_frames_;
}

void instruction_log::forget_undone()
{
    frames_.keep_first(done());
    values_.keep_first(values_.size() - undone_values_);
    undone_frames_ = undone_values_ = 0;
}

void instruction_log::forget_oldest()
{
    const bool has_changes = frames_.front().has_changes();
    frames_.pop_front();
    if (!has_changes) return;
    // The entry's own first value bears a start mark too, so it is dropped before the marks are
    // looked at.
    do values_.pop_front();
    while (!values_.empty() && !values_.front().starts_entry());
}

void instruction_log::clear()
{
    frames_.clear();
    values_.clear();
    undone_frames_ = undone_values_ = 0;
}

} // namespace tavelin
