#pragma once

// What the write paths call, under `if (m.hook.recorder)`, before they overwrite a cell or a register:
// inside an instruction the old value goes straight into the open log; otherwise the recorder hears of
// the write and decides what it means.

#include <cstdint>
#include <cstring>
#include <string_view>

#include "change_records.h"
#include "machine_state.h"

namespace tavelin {

inline void note_cell_overwrite(const machine_state& m, int index, std::string_view old, bool echo)
{
    if (change_log* log = m.hook.open_log)
        records::note_cell(*log, index, old);
    else
        m.hook.recorder->cell_overwritten(m, index, echo);
}

inline void note_register_overwrite(const machine_state& m, int slot, std::string_view old)
{
    if (change_log* log = m.hook.open_log)
        records::note_register(*log, slot, old);
    else
        m.hook.recorder->register_overwritten(m, slot);
}

// The stack pointer and the key code as run_marks keeps them; false for a value it cannot pack (the
// recorder then compares the texts itself).
inline bool pack_stack_pointer(std::string_view text, std::uint32_t& packed) noexcept
{
    if (text.size() != 4) return false;
    std::memcpy(&packed, text.data(), 4);
    return true;
}

inline bool pack_key_code(std::string_view text, std::uint32_t& packed) noexcept
{
    if (text.empty()) {
        packed = 0;
        return true;
    }
    if (text.size() != 2) return false;
    std::uint16_t characters;
    std::memcpy(&characters, text.data(), 2);
    packed = 0x20000u | characters;
    return true;
}

// The text back into `characters` (room for four); returns its length.
inline std::size_t unpack_stack_pointer(std::uint32_t packed, char* characters) noexcept
{
    std::memcpy(characters, &packed, 4);
    return 4;
}

inline std::size_t unpack_key_code(std::uint32_t packed, char* characters) noexcept
{
    if (packed == 0) return 0;
    const auto two = static_cast<std::uint16_t>(packed);
    std::memcpy(characters, &two, 2);
    return 2;
}

// A full history forgets its oldest instruction (entries marked true) and the moves that only led
// up to it.
inline void drop_oldest_instruction(change_log& log)
{
    for (bool instruction = false; !instruction;) {
        instruction = log.front_marked();
        log.drop_front();
    }
    while (!log.empty() && !log.front_marked()) log.drop_front();
}

// What the run loop calls before every fetch while a recorder is attached. With the recorder's run
// marks active it closes the executing instruction (the alu result, key code and stack pointer it
// changed) and opens the next one with its frame right here, writing the same records the recorder
// would; otherwise, or for a value that does not pack, the recorder does it.
inline void note_run_instruction_begins(machine_state& m)
{
    run_marks& run = m.hook.run;
    std::uint32_t stack_pointer;
    std::uint32_t key_code;
    const std::int32_t pc = m.pc;
    const int index = m.current_register_index;
    if (!run.active || !pack_stack_pointer(m.stack_pointer, stack_pointer) ||
        !pack_key_code(m.key_code, key_code) || pc < 0 || pc > 0xFFFF || index < 0 || index > 9) [[unlikely]] {
        m.hook.recorder->instruction_begins(m, true);
        return;
    }
    // Everything is read before the first record is written: a byte store may alias any field.
    const std::int32_t alu_result = m.alu_result;
    const unsigned flags = records::flags_of(m);
    change_log& log = *m.hook.open_log;
    if (alu_result != run.alu_result) records::note_alu_result(log, run.alu_result);
    if (key_code != run.key_code) [[unlikely]] {
        char old[4];
        records::note_key_code(log, std::string_view(old, unpack_key_code(run.key_code, old)));
    }
    if (stack_pointer != run.stack_pointer) {
        char old[4];
        records::note_text(log, records::stack_pointer_field, std::string_view(old, unpack_stack_pointer(run.stack_pointer, old)));
    }
    log.open_entry(true);
    log.put_bytes(records::tag(records::frame, flags), pc, pc >> 8, index | index << 4);
    run.pc = pc;
    run.flags = flags;
    run.current_register_index = index;
    run.alu_result = alu_result;
    run.key_code = key_code;
    run.stack_pointer = stack_pointer;
    if (run.room == 0) [[unlikely]] {
        drop_oldest_instruction(log);
        return;
    }
    ++run.instructions;
    --run.room;
}

} // namespace tavelin
