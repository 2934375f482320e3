#include "instruction_history.h"

#include "machine/change_records.h"
#include "machine/hex_text.h"
#include "machine/recorded_writes.h"

namespace tavelin {

namespace {

// The mark of an entry: an instruction, or what moving around changed between two.
constexpr bool instruction_entry = true;
constexpr bool move_entry = false;

constexpr int buffer_index = display_buffer_first - memory_first;

// Notes a field's old value into the log when it changed, and takes the new one.
template <typename T, typename Note>
void compare_value(change_log& log, T& seen, const T& now, Note note)
{
    if (now == seen) return;
    note(log, seen);
    seen = now;
}

template <std::size_t n>
void compare_text(change_log& log, int field, short_text<n>& seen, const short_text<n>& now)
{
    if (seen == now) return;
    records::note_text(log, field, seen);
    seen = now;
}

} // namespace

instruction_history::instruction_history(std::size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}

void instruction_history::attach(machine& m)
{
    forget();
    machine_ = &m;
    m.hook.recorder = this;
}

void instruction_history::detach(machine& m)
{
    forget();
    if (m.hook.recorder == this) m.hook.recorder = nullptr;
    machine_ = nullptr;
}

void instruction_history::set_open(bool open)
{
    open_ = open;
    if (machine_) machine_->hook.open_log = open ? &done_ : nullptr;
}

std::size_t instruction_history::step_backs_available() const
{
    const bool marks = machine_ && machine_->hook.run_books();
    return done_instructions_ + (marks ? given_room_ - machine_->hook.run.room : 0);
}

// A run records into this history's own log: the run loop opens its instructions itself from now on
// (note_run_instruction_begins), with the fields as they stand. Not with another recorder in between,
// which must hear of every instruction.
void instruction_history::give_run_marks()
{
    run_marks& run = machine_->hook.run;
    if (static_cast<std::uint32_t>(fields_.pc) > 0xFFFF) return;
    run.room = given_room_ = capacity_ - done_instructions_;
    machine_->hook.notes = &done_.room();
}

// What the run loop did since give_run_marks, before anything else looks at the fields or the count.
void instruction_history::take_run_marks()
{
    if (!machine_ || !machine_->hook.run_books()) return;
    const run_marks& run = machine_->hook.run;
    machine_->hook.notes = &no_room;
    // The open instruction's frame, the last entry start in the log.
    std::uint64_t start = done_.end();
    do start = records::record_before(done_, start);
    while (!records::starts_entry(done_, start));
    fields_.pc = static_cast<std::int32_t>(done_.at(start + 1) | done_.at(start + 2) << 8);
    fields_.flags = done_.at(start) >> 4;
    fields_.current_register = static_cast<register_name>(done_.at(start + 3));
    fields_.alu_result = static_cast<std::int32_t>(done_.word_at(start + 4));
    // Their changes during the run are in their instructions' records.
    fields_.stack_pointer = machine_->stack_pointer;
    fields_.key_code = machine_->key_code;
    done_instructions_ += given_room_ - run.room;
}

void instruction_history::forget()
{
    take_run_marks();
    set_open(false);
    done_.clear();
    undone_.clear();
    done_instructions_ = undone_instructions_ = 0;
    fields_valid_ = false;
}

void instruction_history::cell_overwritten(const machine& m, int index, bool echo)
{
    if (open_)
        records::note_cell(done_, index, m.memory[static_cast<std::size_t>(index)]);
    else if (!echo)
        forget(); // a value typed, cleared, loaded or pasted: memory changed by other means
}

void instruction_history::register_overwritten(const machine& m, int slot)
{
    if (open_)
        records::note_register(done_, slot, m.registers[static_cast<std::size_t>(slot)]);
    else
        forget(); // a register typed, or shown for the first time
}

void instruction_history::saved_display_overwritten(const machine& m)
{
    if (!open_) return;
    for (int i = 0; i < display_buffer_size; ++i)
        records::note_text(done_, records::saved_display_field + i, m.saved_display[static_cast<std::size_t>(i)]);
}

void instruction_history::instruction_begins(const machine& m, bool in_run)
{
    take_run_marks();
    if (open_ && in_run) [[likely]] { // the run goes on: close the previous instruction, open the next
        note_run_fields(m);
        const std::int32_t pc = m.pc;
        const unsigned flags = records::flags_of(m);
        const register_name current = m.current_register;
        records::open_instruction(done_, pc, flags, current, m.alu_result);
        fields_.pc = pc;
        fields_.flags = flags;
        fields_.current_register = current;
        if (++done_instructions_ > capacity_) [[unlikely]] trim();
        if (machine_ && machine_->hook.recorder == this) give_run_marks();
        return;
    }
    if (!fields_valid_) {
        take_fields(m);
    } else {
        // What moving around changed since the last instruction, so that a step back past this one
        // brings the panel back as it was.
        const std::uint64_t start = done_.end();
        records::open_entry(done_, move_entry);
        const std::uint64_t first_record = done_.end();
        note_all_fields(m);
        note_buffer(m);
        if (done_.end() == first_record) done_.forget_from(start);
    }
    undone_.clear(); // executing after some step backs discards what they would replay
    undone_instructions_ = 0;
    open_instruction(m, in_run);
    set_open(true);
    if (in_run && machine_ && machine_->hook.recorder == this) give_run_marks();
}

void instruction_history::execution_ends(const machine& m)
{
    take_run_marks();
    if (!open_) {
        if (!fields_valid_) take_fields(m);
        return;
    }
    note_all_fields(m);
    for (int i = 0; i < display_buffer_size; ++i)
        fields_.buffer[static_cast<std::size_t>(i)] = m.memory[static_cast<std::size_t>(buffer_index + i)];
    set_open(false);
}

// A new instruction's entry, with the frame of the fields it always changes.
void instruction_history::open_instruction(const machine& m, bool)
{
    const unsigned flags = records::flags_of(m);
    records::open_instruction(done_, m.pc, flags, m.current_register, m.alu_result);
    fields_.pc = m.pc;
    fields_.flags = flags;
    fields_.current_register = m.current_register;
    if (++done_instructions_ > capacity_) trim();
}

// Forgets the oldest instructions beyond the capacity, and the moves that only led up to them.
void instruction_history::trim()
{
    while (done_instructions_ > capacity_) {
        if (records::starts_instruction(done_, done_.begin())) --done_instructions_;
        done_.forget_before(records::entry_end(done_, done_.begin()));
    }
    while (!done_.empty() && !records::starts_instruction(done_, done_.begin()))
        done_.forget_before(records::entry_end(done_, done_.begin()));
}

void instruction_history::take_fields(const machine& m)
{
    fields_.current_mode = m.current_mode;
    fields_.current_address = m.current_address;
    fields_.typed_address = m.typed_address;
    fields_.key_code = m.key_code;
    fields_.stack_pointer = m.stack_pointer;
    fields_.current_register = m.current_register;
    fields_.pc = m.pc;
    fields_.alu_result = m.alu_result;
    fields_.flags = records::flags_of(m);
    fields_.entries = records::entries_of(m);
    for (int i = 0; i < display_buffer_size; ++i)
        fields_.buffer[static_cast<std::size_t>(i)] = m.memory[static_cast<std::size_t>(buffer_index + i)];
    fields_valid_ = true;
}

void instruction_history::restore_fields(machine& m) const
{
    m.current_mode = fields_.current_mode;
    m.current_address = fields_.current_address;
    m.typed_address = fields_.typed_address;
    m.key_code = fields_.key_code;
    m.stack_pointer = fields_.stack_pointer;
    m.current_register = fields_.current_register;
    m.pc = fields_.pc;
    m.alu_result = fields_.alu_result;
    m.flag_cy = fields_.flags & 1;
    m.flag_z = fields_.flags & 2;
    m.flag_s = fields_.flags & 4;
    m.flag_p = fields_.flags & 8;
    m.mem_entry_started = fields_.entries & 1;
    m.addr_entry_started = fields_.entries & 2;
    for (int i = 0; i < display_buffer_size; ++i)
        m.memory[static_cast<std::size_t>(buffer_index + i)] = fields_.buffer[static_cast<std::size_t>(i)];
    m.display_writes.note();
}

// Between the instructions of a run: the fields an instruction or a key pressed during its delay can
// change, beyond those of the next instruction's frame. The mode, the typed address and the entry flags
// change only in a run's last instruction (E7, RST, power-off), and the current address inside a run's
// history is the next instruction's address, so those are compared when the run ends. Everything is
// read before the first record is written: a byte store may alias any field and force reloads.
void instruction_history::note_run_fields(const machine& m)
{
    const std::int32_t alu_result = m.alu_result;
    const bool key_code_same = m.key_code == fields_.key_code;
    const bool stack_pointer_same = m.stack_pointer == fields_.stack_pointer;
    const std::int32_t seen_alu_result = fields_.alu_result;
    fields_.alu_result = alu_result;
    if (alu_result != seen_alu_result) records::note_alu_result(done_, seen_alu_result);
    if (!key_code_same) {
        records::note_key_code(done_, fields_.key_code);
        fields_.key_code = m.key_code;
    }
    if (!stack_pointer_same) {
        records::note_text(done_, records::stack_pointer_field, fields_.stack_pointer);
        fields_.stack_pointer = m.stack_pointer;
    }
}

void instruction_history::note_all_fields(const machine& m)
{
    note_run_fields(m);
    compare_value(done_, fields_.pc, m.pc, records::note_pc);
    compare_value(done_, fields_.flags, records::flags_of(m), records::note_flags);
    compare_value(done_, fields_.current_register, m.current_register, records::note_current_register);
    compare_value(done_, fields_.current_mode, m.current_mode, records::note_mode);
    compare_value(done_, fields_.entries, records::entries_of(m), records::note_entries);
    compare_text(done_, records::current_address_field, fields_.current_address, m.current_address);
    compare_text(done_, records::typed_address_field, fields_.typed_address, m.typed_address);
}

void instruction_history::note_buffer(const machine& m)
{
    for (int i = 0; i < display_buffer_size; ++i) {
        cell_text& seen = fields_.buffer[static_cast<std::size_t>(i)];
        const cell_text& now = m.memory[static_cast<std::size_t>(buffer_index + i)];
        if (seen == now) continue;
        records::note_cell(done_, buffer_index + i, seen);
        seen = now;
    }
}

instruction_history::outcome instruction_history::move(machine& m, change_log& from, change_log& to,
                                                        std::size_t& from_count, std::size_t& to_count)
{
    take_run_marks();
    write_recorder* const attached = m.hook.recorder;
    m.hook.recorder = nullptr; // putting values back is not an edit
    restore_fields(m);          // what moving around did since the last instruction is dropped
    for (;;) {
        // The back entry's records, newest first, down to its start.
        record_starts_.clear();
        std::uint64_t start = from.end();
        do {
            start = records::record_before(from, start);
            record_starts_.push_back(start);
        } while (!records::starts_entry(from, start));
        // An instruction's undoing starts with the frame it leaves behind, as its doing did.
        const bool kind = records::starts_instruction(from, start);
        if (kind == instruction_entry)
            records::open_instruction(to, m.pc, records::flags_of(m), m.current_register, m.alu_result);
        else
            records::open_entry(to, move_entry);
        for (const std::uint64_t p : record_starts_) records::apply(from, p, m, to);
        from.forget_from(start);
        if (kind == instruction_entry) break;
    }
    --from_count;
    ++to_count;
    trim();
    take_fields(m);
    if (running(m)) { // inside a run's history: paused before the next instruction, as at a breakpoint
        m.current_mode = board_mode::addr;
        m.current_address = address_text::fitted(hex_width(m.pc, 4));
    }
    m.hook.recorder = attached;
    return outcome::done;
}

instruction_history::outcome instruction_history::step_back(machine& m)
{
    if (running(m)) return outcome::running;
    if (done_instructions_ == 0) return outcome::at_oldest;
    return move(m, done_, undone_, done_instructions_, undone_instructions_);
}

instruction_history::outcome instruction_history::replay(machine& m)
{
    if (running(m)) return outcome::running;
    if (undone_instructions_ == 0) return outcome::at_newest;
    return move(m, undone_, done_, undone_instructions_, done_instructions_);
}

} // namespace tavelin
