#pragma once

// What the write paths call, under `if (m.hook.recorder)`, before they overwrite a cell or a register:
// inside an instruction the old value goes straight into the open log; otherwise the recorder hears of
// the write and decides what it means. Out of line, so that the write paths without a recorder keep
// their registers for themselves.

#include <cstdint>
#include <cstring>
#include <string_view>

#include "change_records.h"
#include "machine_state.h"

namespace tavelin {

[[gnu::noinline]] inline void note_cell_overwrite(const machine_state& m, int index, std::string_view old, bool echo)
{
    change_log* const log = m.hook.open_log;
    if (!log) [[unlikely]] return m.hook.recorder->cell_overwritten(m, index, echo);
    records::note_cell(*log, index, old);
}

[[gnu::noinline]] inline void note_register_overwrite(const machine_state& m, int slot, std::string_view old)
{
    change_log* const log = m.hook.open_log;
    if (!log) [[unlikely]] return m.hook.recorder->register_overwritten(m, slot);
    records::note_register(*log, slot, old);
}

// What a key's handler calls before it overwrites the key code: inside an instruction (a key pressed
// during its delay) the old code goes into the instruction's records, so that a run's bookkeeping need
// not compare the key code after every instruction. Outside one the recorder compares it itself.
inline void note_key_code_overwrite(const machine_state& m)
{
    if (!m.hook.recorder) return;
    if (change_log* const log = m.hook.open_log) records::note_key_code(*log, m.key_code);
}

// The stack pointer as run_marks keeps it; false for a value it cannot pack (the recorder then
// compares the texts itself).
inline bool pack_stack_pointer(std::string_view text, std::uint32_t& packed) noexcept
{
    if (text.size() != 4) return false;
    std::memcpy(&packed, text.data(), 4);
    return true;
}

// The text back into `characters` (room for four); returns its length.
inline std::size_t unpack_stack_pointer(std::uint32_t packed, char* characters) noexcept
{
    std::memcpy(characters, &packed, 4);
    return 4;
}

// A full history forgets its oldest instruction (entries marked true) and the moves that only led
// up to it.
[[gnu::noinline]] inline void drop_oldest_instruction(change_log& log)
{
    for (bool instruction = false; !instruction;) {
        instruction = log.front_marked();
        log.drop_front();
    }
    while (!log.empty() && !log.front_marked()) log.drop_front();
}

// The frame record of an instruction starting at pc with these flags and current register (index
// 0..9, its name the table's): as the log keeps it, the tag in the low byte.
constexpr std::uint32_t frame_word(std::int32_t pc, unsigned flags, int index) noexcept
{
    return records::tag(records::frame, flags) | static_cast<std::uint32_t>(pc) << 8 | static_cast<std::uint32_t>(index) << 24;
}

// What the run loop calls before every fetch while a recorder is attached. With the recorder's run
// marks active it closes the executing instruction (the alu result and stack pointer it changed; a key
// code it changed is in its records already) and opens the next one with its frame right here, writing the same records the recorder
// would, through the log's cursor with one check of room; otherwise (for a value that does not pack,
// a log short of room, an instruction of many records) the recorder does it. The instructions opened here are the room given less the room left.
[[gnu::noinline]] inline void note_run_instruction_begins(machine_state& m)
{
    run_marks& run = m.hook.run;
    std::uint32_t stack_pointer;
    const std::int32_t pc = m.pc;
    const int index = m.current_register_index;
    if (!run.active || !pack_stack_pointer(m.stack_pointer, stack_pointer) || static_cast<std::uint32_t>(pc) > 0xFFFF || static_cast<unsigned>(index) > 9 ||
        !m.hook.open_log->fits_step(m.hook.open_log->cursor())) [[unlikely]]
        return m.hook.recorder->instruction_begins(m, true);
    // Everything is read before the first record is written: a byte store may alias any field.
    const std::int32_t alu_result = m.alu_result;
    const std::uint32_t frame = frame_word(pc, records::flags_of(m), index);
    change_log& log = *m.hook.open_log;
    std::uint8_t* p = log.cursor();
    if (alu_result != run.alu_result) {
        p = records::put_number_at(p, records::alu_number, run.alu_result);
        run.alu_result = alu_result;
    }
    if (stack_pointer != run.stack_pointer) {
        p = records::put_characters4_at(p, records::stack_pointer_field, run.stack_pointer);
        run.stack_pointer = stack_pointer;
    }
    p = log.next_instruction_at(p);
    records::put_word_at(p, frame);
    log.set_cursor(p + 4);
    run.frame = frame;
    if (run.room == 0) [[unlikely]]
        return drop_oldest_instruction(log);
    --run.room;
}

} // namespace tavelin
