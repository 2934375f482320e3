#pragma once

// Reverse stepping: the instructions executed since memory or a register last changed by other means,
// kept in an instruction log (instruction_log.h) so that each can be stepped back and replayed exactly.
// The history is the machine's write recorder: the write paths tell it every cell, register, stack
// pointer and saved display they overwrite while an instruction executes (but a run's writes of an equal
// value, which change nothing), and the run loop and the step key when instructions begin and end. While
// an execution is under way the write paths put the old values straight into room it has made in the
// log's storage (write_recorder::put); each instruction's beginning marks the frame before it when that
// one put some, and they are counted into the log when the room runs out and at the execution's end.
// What moving around on the keypad changes between instructions (the mode, the addresses, the entry
// flags, the display's echo) it compares with what it last saw.

#include <array>
#include <cstddef>

#include "history/instruction_log.h"
#include "machine/machine_state.h"
#include "machine/write_recorder.h"

namespace tavelin {

class instruction_history final : public write_recorder {
public:
    static constexpr std::size_t default_capacity = std::size_t{1} << 20; // instructions kept

    // What a step back or a replay did.
    enum class outcome {
        done,
        running,   // a program runs: nothing happens
        at_oldest, // nothing left to step back (nothing executed since the last edit, or all undone)
        at_newest, // nothing to replay
    };

    explicit instruction_history(std::size_t capacity = default_capacity);
    instruction_history(const instruction_history&) = delete;
    instruction_history& operator=(const instruction_history&) = delete;
    ~instruction_history() = default;

    // Records m from now on; the history starts empty.
    void attach(machine& m);
    void detach(machine& m);

    // Undoes the last executed instruction, or replays the last undone one. Inside a run's history the
    // mode is then "addr" and the current address the next instruction's, without an echo.
    outcome step_back(machine& m);
    outcome replay(machine& m);

    std::size_t step_backs_available() const { return log_.done(); }
    std::size_t replays_available() const { return log_.undone(); }
    // Bytes the kept history occupies, and the storage it holds for it, for the benchmarks.
    std::size_t bytes_in_use() const { return log_.bytes_in_use(); }
    std::size_t storage_bytes() const { return log_.storage_bytes(); }

    // write_recorder
    void cell_overwritten(const machine& m, int index, bool echo) override;
    void register_overwritten(const machine& m, int slot) override;
    void stack_pointer_overwritten(const machine& m) override;
    void saved_display_overwritten(const machine& m) override;
    void forget() override;
    void instruction_begins(const machine& m) override;
    void execution_ends(const machine& m) override;

private:
    // The fields as they stood at the history's last point (the end of an execution, a step back or a
    // replay): those that moving around changes without a write path telling, and the frame's.
    struct seen_fields {
        instruction_frame frame;
        board_mode current_mode = board_mode::none;
        address_text current_address, typed_address, stack_pointer;
        bool mem_entry_started = false, addr_entry_started = false;
        std::array<cell_text, display_buffer_size> buffer;
    };

    [[gnu::noinline]] void begin_instruction_slowly(const machine& m);
    void open_value_room(bool first);
    void close_value_room();
    void mark_newest_frame();
    void count_values_put();
    template <typename Text>
    [[gnu::noinline]] void note_without_room(location where, const Text& old);
    void begin_execution(const machine& m);
    void note_panel_fields(const machine& m);
    void note_moves(const machine& m);
    void see(const machine& m);
    void restore_seen(machine& m) const;
    outcome settle(machine& m);

    std::size_t capacity_;
    instruction_log log_;
    seen_fields seen_;
    bool seen_valid_ = false; // false after forget: taken afresh at the next instruction
    bool open_ = false;       // an execution is under way: writes are its instructions'
    // While open_, the frame of the instruction under way, and the last one the log's storage has room
    // for in one piece before the oldest must go or the storage grow; both null otherwise.
    instruction_frame* newest_frame_ = nullptr;
    instruction_frame* last_frame_in_room_ = nullptr;
    overwritten_value* first_uncounted_ = nullptr; // the first value put into the room not yet in the log
};

} // namespace tavelin
