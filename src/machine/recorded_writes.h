#pragma once

// What the write paths call, under `if (m.hook.recorder)`, before they overwrite a cell, a register or
// the stack pointer: while the run loop keeps the books the old value goes into the open log with one
// store at the room's cursor (note_room.h), right in the write path; inside a single step it goes into
// the open log the slower way; otherwise the recorder hears of the write and decides what it means.

#include <cstdint>
#include <cstring>
#include <string_view>

#include "change_records.h"
#include "machine_state.h"

namespace tavelin {

// Out of line: a write outside a run's books (a single step's, or none open: the recorder decides what
// it means), an old text other than the usual two characters, or a log short of room.
[[gnu::noinline]] inline void note_cell_overwrite_slowly(const machine& m, int index, std::string_view old, bool echo)
{
    change_log* const log = m.hook.open_log;
    if (!log) return m.hook.recorder->cell_overwritten(m, index, echo);
    records::note_cell(*log, index, old);
}

[[gnu::noinline]] inline void note_register_overwrite_slowly(const machine& m, int slot, std::string_view old)
{
    change_log* const log = m.hook.open_log;
    if (!log) return m.hook.recorder->register_overwritten(m, slot);
    records::note_register(*log, slot, old);
}

inline void note_cell_overwrite(const machine& m, int index, std::string_view old, bool echo)
{
    note_room& room = *m.hook.notes;
    if (!room.fits_quick() || old.size() != 2) [[unlikely]] return note_cell_overwrite_slowly(m, index, old, echo);
    room.cursor = records::put_cell_at(room.cursor, index, old.data());
}

inline void note_register_overwrite(const machine& m, int slot, std::string_view old)
{
    note_room& room = *m.hook.notes;
    if (!room.fits_quick() || old.size() != 2) [[unlikely]] return note_register_overwrite_slowly(m, slot, old);
    room.cursor = records::put_register_at(room.cursor, slot, old.data());
}

// What a key's handler calls before it overwrites the key code: inside an instruction (a key pressed
// during its delay) the old code goes into the instruction's records, so that a run's bookkeeping need
// not compare the key code after every instruction. Outside one the recorder compares it itself.
inline void note_key_code_overwrite(const machine& m)
{
    if (!m.hook.recorder) return;
    if (change_log* const log = m.hook.open_log) records::note_key_code(*log, m.key_code);
}

// The stack pointer is noted only while the run loop keeps the books, so that the loop need not compare
// it after every instruction; otherwise the recorder compares it itself.
[[gnu::noinline]] inline void note_stack_pointer_slowly(const machine& m)
{
    if (m.hook.run_books()) records::note_text(*m.hook.open_log, records::stack_pointer_field, m.stack_pointer);
}

inline void note_stack_pointer_overwrite(const machine& m)
{
    if (!m.hook.recorder) return;
    note_room& room = *m.hook.notes;
    const address_text& old = m.stack_pointer;
    if (!room.fits_quick() || old.size() != 4) [[unlikely]] return note_stack_pointer_slowly(m);
    const char* const text = old.data();
    room.cursor = records::put_characters4_at(room.cursor, records::stack_pointer_field,
                                              records::two_characters(text) | records::two_characters(text + 2) << 16);
}

// A full history forgets its oldest instruction and the moves that only led up to it.
[[gnu::noinline]] inline void forget_oldest_instruction(change_log& log)
{
    for (bool instruction = false; !instruction;) {
        instruction = records::starts_instruction(log, log.begin());
        log.forget_before(records::entry_end(log, log.begin()));
    }
    while (!log.empty() && !records::starts_instruction(log, log.begin()))
        log.forget_before(records::entry_end(log, log.begin()));
}

// What the run loop may write at one instruction's boundary once it has checked the room: the next
// instruction's frame, stored as a word of eight bytes and its closing tag.
inline constexpr std::ptrdiff_t step_bytes = 16;

// The recorder's part of a run's step; false, doing nothing, when the recorder has gone.
[[gnu::noinline]] inline bool note_run_instruction_begins_slowly(machine& m)
{
    if (!m.hook.recorder) return false;
    m.hook.recorder->instruction_begins(m, true);
    return true;
}

// What the recording run loop calls before every fetch. While it keeps the books (the recorder gave it
// the room and the marks) it opens the next instruction with its frame right here, the executing one's
// changes being in its records already: the same record the recorder would write, through the log's
// cursor with one check of room. Otherwise (no books given, a log short of room) the recorder does it.
// The instructions opened here are the room given less the room left. False when the recorder has gone.
[[gnu::always_inline]] inline bool note_run_instruction_begins(machine& m)
{
    run_marks& run = m.hook.run;
    const std::int32_t pc = m.pc;
    const int index = register_index(m.current_register);
    // The room is no_room unless the books are given: one check for both.
    note_room& room = *m.hook.notes;
    std::uint8_t* p = room.cursor;
    if (room.quick_limit - p < step_bytes - note_room::quick_bytes || static_cast<std::uint32_t>(pc) > 0xFFFF) [[unlikely]]
        return note_run_instruction_begins_slowly(m);
    // The frame's tag from the four flag bytes as one word, then pc, the current register and the alu
    // result.
    const std::uint32_t frame_tag = records::flags_in_high_half(m) | records::frame;
    const std::uint32_t frame = frame_tag | static_cast<std::uint32_t>(pc) << 8 | static_cast<std::uint32_t>(index) << 24;
    room.cursor = records::put_frame_at(p, frame, m.alu_result, static_cast<std::uint8_t>(frame_tag));
    if (run.room-- == 0) [[unlikely]] {
        run.room = 0;
        forget_oldest_instruction(*m.hook.open_log);
    }
    return true;
}

} // namespace tavelin
