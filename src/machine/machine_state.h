#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "short_text.h"
#include "write_recorder.h"

namespace tavelin {

// Addresses of the board's memory, as numbers.
inline constexpr int memory_first = 0x8000;
inline constexpr int memory_last = 0x87FF;
inline constexpr int memory_size = memory_last - memory_first + 1;

// The display buffer: eight memory cells holding segment codes, left to right on the panel.
inline constexpr int display_buffer_first = 0x83F8;
inline constexpr int display_buffer_size = 8;

// Register slots of the register file: index 1..8 = A B C D E F L H (0 unused).
inline constexpr int register_slots = 9;

// Writes into the display buffer's cells, counted so that a run can tell an unchanged buffer by one
// comparison, with the cell of the latest write when it is known, so that after a single write only that
// cell needs a look.
class display_write_count {
public:
    static constexpr int unknown_position = -1;

    void note() noexcept
    {
        ++count_;
        last_position_ = unknown_position;
    }
    // A write into the buffer's cell at `position` (0..7) alone.
    void note_at(int position) noexcept
    {
        ++count_;
        last_position_ = position;
    }
    std::uint32_t value() const noexcept { return count_; }
    int last_position() const noexcept { return last_position_; } // of the write that made value()

private:
    std::uint32_t count_ = 0;
    int last_position_ = unknown_position;
};

// True for an address of the display buffer's cells.
constexpr bool in_display_buffer(std::int32_t address) noexcept
{
    return static_cast<std::uint32_t>(address - display_buffer_first) < static_cast<std::uint32_t>(display_buffer_size);
}

// The whole emulated board, as the board's monitor kept it: cells, registers and addresses as short
// texts of hex digits (case kept), the mode and the current register by name.
struct machine_state {
    board_mode current_mode = board_mode::none;               // panel mode; none before INI
    std::array<cell_text, register_slots> registers;          // [1..8] = A B C D E F L H; empty = never used
    register_name current_register = register_name::none;     // last register named, or NO; none yet
    address_text current_address;                             // cell of the last ordinary access
    std::array<cell_text, memory_size> memory;                // 8000..87FF, two hex digits per cell
    std::int32_t pump_count = 0;                              // event pumps per 500 ms, measured at start-up
    bool power_on = false;                                    // power switch at "on"
    bool step_position = true;                                // step/auto switch at step ("ОТЛАДКА")
    bool mem_entry_started = false;                           // a digit was typed into the open cell
    bool addr_entry_started = false;                          // a digit was typed into the address being entered
    address_text typed_address;                               // address being typed on the keypad
    cell_text key_code;                                       // key held during a run; "FF" none; empty at start
    std::int32_t pc = 0;                                      // address of the instruction being executed
    address_text stack_pointer;                               // the processor's stack pointer
    bool flag_cy = false;                                     // carry
    bool flag_z = false;                                      // zero
    bool flag_s = false;                                      // sign (set by compares and POP PSW only)
    bool flag_p = false;                                      // parity: current register's value is even
    std::int32_t alu_result = 0;                              // scratch value of one instruction's arithmetic
    std::array<cell_text, display_buffer_size> saved_display; // buffer saved by OUT 02 blanking

    bool operator==(const machine_state&) const = default;
};

// What a machine keeps beside its state while it runs, which is no board state: the recorder's hook and
// the count of writes into the display buffer.
struct run_record {
    write_hook hook;                    // the step-back recorder, told of every overwrite
    display_write_count display_writes; // see above
};

// A machine the program works: the board's state and the record of its run. The operations of the board
// take a machine; a copy of the board is a machine_state, a plain value. A machine is not copied: a new
// one is made from a state with a record of its own, and assigning a state to a machine counts as a
// write of unknown cells of the display buffer, since every cell may change with it.
struct machine : machine_state, run_record {
    machine() = default;
    explicit machine(const machine_state& state) : machine_state(state) {}
    machine(const machine&) = delete;
    machine& operator=(const machine& other) { return *this = other.state(); }
    machine& operator=(const machine_state& state)
    {
        static_cast<machine_state&>(*this) = state;
        display_writes.note();
        return *this;
    }

    const machine_state& state() const noexcept { return *this; }
};

// True while a program runs: the mode is "run" (no echo into the display buffer then).
constexpr bool running(const machine_state& m) noexcept { return m.current_mode == board_mode::run; }

// True while the panel is in the mode named.
constexpr bool in_mode(const machine_state& m, board_mode mode) noexcept { return m.current_mode == mode; }

// The locations of the values a recorder is told of (write_recorder.h): the memory cells by index, then
// the register slots, the saved display's positions and the fields of one value each.
inline constexpr location first_register_location = memory_size;                                   // + slot
inline constexpr location first_saved_display_location = first_register_location + register_slots; // + position
enum : location {
    stack_pointer_location = first_saved_display_location + display_buffer_size,
    current_address_location,
    typed_address_location,
    mode_location,              // its text as the board spells it
    mem_entry_started_location, // "1" or empty
    addr_entry_started_location,
};

// The write hook's calls (write_recorder.h): what a write path calls before it overwrites, and what the
// run loop calls before every fetch. Nothing happens unless a recorder is attached. A value equal to
// the one it replaces changes nothing: while a program runs, where every write is an instruction's, the
// recorder does not hear of it. The old value goes into the recorder's room when it has made some, and
// to its call otherwise.
inline void note_cell_write(const machine& m, int index, cell_text value, bool echo)
{
    write_recorder* const recorder = m.hook.recorder;
    if (!recorder) [[likely]]
        return;
    const cell_text old = m.memory[static_cast<std::size_t>(index)];
    if (running(m) && old == value) return;
    if (!recorder->put(static_cast<location>(index), old)) [[unlikely]]
        recorder->cell_overwritten(m, index, echo);
}
inline void note_register_write(const machine& m, int slot, cell_text value)
{
    write_recorder* const recorder = m.hook.recorder;
    if (!recorder) [[likely]]
        return;
    const cell_text old = m.registers[static_cast<std::size_t>(slot)];
    if (running(m) && old == value) return;
    if (!recorder->put(static_cast<location>(first_register_location + slot), old)) [[unlikely]]
        recorder->register_overwritten(m, slot);
}
// The same for a run's write in place, where the mode is "run": the old value into the recorder's room
// (but a value equal to the new one); false, having done nothing, when there is no room, and the write
// must go the way that calls the recorder.
inline bool noted_in_room(const machine& m, location where, cell_text old, cell_text value)
{
    write_recorder* const recorder = m.hook.recorder;
    return !recorder || old == value || recorder->put(where, old);
}
inline void note_stack_pointer_overwrite(const machine& m)
{
    write_recorder* const recorder = m.hook.recorder;
    if (!recorder) [[likely]]
        return;
    if (!recorder->put(stack_pointer_location, m.stack_pointer)) [[unlikely]]
        recorder->stack_pointer_overwritten(m);
}
inline void note_saved_display(const machine& m)
{
    if (m.hook.recorder) [[unlikely]]
        m.hook.recorder->saved_display_overwritten(m);
}
inline void forget_history(const machine& m)
{
    if (m.hook.recorder) m.hook.recorder->forget();
}
// False, doing nothing, when the recorder has gone: the run loop then goes on without recording.
inline bool note_run_instruction_begins(const machine& m)
{
    write_recorder* const recorder = m.hook.recorder;
    if (!recorder) [[unlikely]]
        return false;
    recorder->instruction_begins(m);
    return true;
}

} // namespace tavelin
