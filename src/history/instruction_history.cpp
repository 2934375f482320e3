#include "instruction_history.h"

#include <algorithm>

#include "machine/memory.h"

namespace tavelin {

namespace {

constexpr int buffer_index = display_buffer_first - memory_first;

// Notes a field's value as last seen into the newest entry when it has changed since.
template <typename T>
void note_if_changed(instruction_log& log, location where, const T& seen, const T& now)
{
    if (!(seen == now)) log.note(where, seen);
}

void note_if_changed(instruction_log& log, location where, board_mode seen, board_mode now)
{
    if (seen != now) log.note(where, address_text::fitted(mode_text(seen)));
}

void note_if_changed(instruction_log& log, location where, bool seen, bool now)
{
    if (seen != now) log.note(where, seen ? address_text("1") : address_text());
}

} // namespace

instruction_history::instruction_history(std::size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}

void instruction_history::attach(machine& m)
{
    forget();
    m.hook.recorder = this;
}

void instruction_history::detach(machine& m)
{
    forget();
    if (m.hook.recorder == this) m.hook.recorder = nullptr;
}

void instruction_history::forget()
{
    log_.clear();
    open_ = false;
    newest_frame_ = last_frame_in_room_ = nullptr;
    close_value_room();
    seen_valid_ = false;
}

// The room the write paths put the old values of an execution's instructions into: the log's free
// storage in one piece. Outside an execution there is none, so that every write reaches the calls below.
// `first` tells whether the next value put is the first of its instruction.
void instruction_history::open_value_room(bool first)
{
    first_uncounted_ = next_value_ = log_.value_room();
    values_end_ = next_value_ + log_.value_room_size();
    instruction_values_ = first ? next_value_ : nullptr;
}

void instruction_history::close_value_room()
{
    first_uncounted_ = next_value_ = values_end_ = instruction_values_ = nullptr;
}

// The newest frame is marked when its instruction has put values (put marked the first of them).
void instruction_history::mark_newest_frame() { newest_frame_->mark_changes(next_value_ != instruction_values_); }

// The values put into the room since it was last counted become the log's.
void instruction_history::count_values_put()
{
    log_.values_made_in_room(static_cast<std::size_t>(next_value_ - first_uncounted_));
    first_uncounted_ = next_value_;
}

// A value when the room is full (or a recorder in between takes the calls): those put before it are
// counted first, so that the entry's values stay in order, and the log makes the room it needs. The
// entry has a first value then, so no value put after it is marked as one.
template <typename Text>
void instruction_history::note_without_room(location where, const Text& old)
{
    mark_newest_frame();
    count_values_put();
    log_.note(where, old);
    open_value_room(false);
}

void instruction_history::cell_overwritten(const machine& m, int index, bool echo)
{
    if (!open_) [[unlikely]] {
        if (!echo) forget(); // a value typed, cleared, loaded or pasted: memory changed by other means
        return;
    }
    note_without_room(static_cast<location>(index), m.memory[static_cast<std::size_t>(index)]);
}

void instruction_history::register_overwritten(const machine& m, int slot)
{
    if (!open_) [[unlikely]]
        return forget(); // a register typed, or shown for the first time
    note_without_room(static_cast<location>(first_register_location + slot),
                      m.registers[static_cast<std::size_t>(slot)]);
}

void instruction_history::stack_pointer_overwritten(const machine& m)
{
    if (open_) note_without_room(stack_pointer_location, m.stack_pointer);
}

void instruction_history::saved_display_overwritten(const machine& m)
{
    if (!open_) return;
    for (int i = 0; i < display_buffer_size; ++i)
        note_without_room(static_cast<location>(first_saved_display_location + i),
                          m.saved_display[static_cast<std::size_t>(i)]);
}

// Without a call on the common path, so that it needs no registers saved.
void instruction_history::instruction_begins(const machine& m)
{
    if (newest_frame_ == last_frame_in_room_) [[unlikely]]
        return begin_instruction_slowly(m);
    mark_newest_frame();
    instruction_values_ = next_value_;
    instruction_frame* const frame = newest_frame_ + 1;
    ::new (static_cast<void*>(frame)) instruction_frame(m);
    log_.frame_made_in_room();
    newest_frame_ = frame;
}

// The first instruction of an execution, or one that finds the history full or its storage.
void instruction_history::begin_instruction_slowly(const machine& m)
{
    if (open_) {
        mark_newest_frame();
        count_values_put();
    } else {
        begin_execution(m);
    }
    if (log_.done() == capacity_) log_.forget_oldest();
    log_.make_frame_room();
    newest_frame_ = &log_.open(m);
    last_frame_in_room_ = newest_frame_ + std::min(capacity_ - log_.done(), log_.frame_room());
    open_value_room(true);
}

// A step, or a run's first instruction: executing after some step backs discards what they would
// replay, and what moving around changed since the last instruction becomes part of it, so that a step
// back past the new one brings the panel back as it was.
void instruction_history::begin_execution(const machine& m)
{
    log_.forget_undone();
    if (seen_valid_ && log_.done() > 0) note_moves(m);
    see(m);
    open_ = true;
}

// The step's or the run's end. The mode, the addresses and the entry flags are compared here only: inside
// a run the current address moves with every access and a run's history shows the next instruction's
// instead, and the others change only in a run's last instruction (E7, RST, a breakpoint's pause).
void instruction_history::execution_ends(const machine& m)
{
    if (!open_) {
        if (!seen_valid_) see(m);
        return;
    }
    mark_newest_frame();
    count_values_put();
    close_value_room();
    note_panel_fields(m);
    see(m);
    open_ = false;
    newest_frame_ = last_frame_in_room_ = nullptr;
}

void instruction_history::note_panel_fields(const machine& m)
{
    note_if_changed(log_, mode_location, seen_.current_mode, m.current_mode);
    note_if_changed(log_, current_address_location, seen_.current_address, m.current_address);
    note_if_changed(log_, typed_address_location, seen_.typed_address, m.typed_address);
    note_if_changed(log_, mem_entry_started_location, seen_.mem_entry_started, m.mem_entry_started);
    note_if_changed(log_, addr_entry_started_location, seen_.addr_entry_started, m.addr_entry_started);
}

// Between instructions the stack pointer (the run key sets it) and the display's echo change too. The
// frame's fields need no comparing: the next instruction's frame keeps them as they were before it.
void instruction_history::note_moves(const machine& m)
{
    note_panel_fields(m);
    note_if_changed(log_, stack_pointer_location, seen_.stack_pointer, m.stack_pointer);
    for (int i = 0; i < display_buffer_size; ++i)
        note_if_changed(log_, static_cast<location>(buffer_index + i), seen_.buffer[static_cast<std::size_t>(i)],
                        m.memory[static_cast<std::size_t>(buffer_index + i)]);
}

void instruction_history::see(const machine& m)
{
    seen_.frame = instruction_frame(m);
    seen_.current_mode = m.current_mode;
    seen_.current_address = m.current_address;
    seen_.typed_address = m.typed_address;
    seen_.stack_pointer = m.stack_pointer;
    seen_.mem_entry_started = m.mem_entry_started;
    seen_.addr_entry_started = m.addr_entry_started;
    for (int i = 0; i < display_buffer_size; ++i)
        seen_.buffer[static_cast<std::size_t>(i)] = m.memory[static_cast<std::size_t>(buffer_index + i)];
    seen_valid_ = true;
}

void instruction_history::restore_seen(machine& m) const
{
    if (!seen_valid_) return;
    put_frame(m, seen_.frame);
    m.current_mode = seen_.current_mode;
    m.current_address = seen_.current_address;
    m.typed_address = seen_.typed_address;
    m.stack_pointer = seen_.stack_pointer;
    m.mem_entry_started = seen_.mem_entry_started;
    m.addr_entry_started = seen_.addr_entry_started;
    for (int i = 0; i < display_buffer_size; ++i)
        m.memory[static_cast<std::size_t>(buffer_index + i)] = seen_.buffer[static_cast<std::size_t>(i)];
}

// After a step back or a replay: what the machine holds now is the history's point. Inside a run's
// history the panel is then paused before the next instruction, as at a breakpoint; that pause is
// moving around, dropped by the next step back or replay.
instruction_history::outcome instruction_history::settle(machine& m)
{
    m.display_writes.note();
    see(m);
    if (running(m)) {
        m.current_mode = board_mode::addr;
        set_current_address(m, m.pc);
    }
    return outcome::done;
}

instruction_history::outcome instruction_history::step_back(machine& m)
{
    if (running(m)) return outcome::running;
    if (log_.done() == 0) return outcome::at_oldest;
    restore_seen(m); // what moving around did since the history's last point is dropped
    log_.step_back(m);
    return settle(m);
}

instruction_history::outcome instruction_history::replay(machine& m)
{
    if (running(m)) return outcome::running;
    if (log_.undone() == 0) return outcome::at_newest;
    restore_seen(m);
    log_.replay(m);
    return settle(m);
}

} // namespace tavelin
