#pragma once

// Reverse stepping: the instructions executed since memory or a register last changed by other means,
// each kept as the values it overwrote, so that it can be stepped back and replayed exactly. The write
// paths of memory and the register file report the cells and registers an instruction overwrites; the
// small fields (flags, pc, stack pointer, current register and address, mode, key code...) are compared
// with their values at the instruction's start, which catches every change however it was made, a key
// pressed during the instruction's delay included.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/change_log.h"
#include "machine/machine_state.h"
#include "machine/write_recorder.h"

namespace tavelin {

class instruction_history final : public write_recorder {
public:
    static constexpr std::size_t default_capacity = std::size_t{1} << 20; // instructions kept

    // What a step back or a replay did.
    enum class outcome {
        done,
        running,      // a program runs: nothing happens
        at_oldest,    // nothing left to step back (nothing executed since the last edit, or all undone)
        at_newest,    // nothing to replay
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

    std::size_t step_backs_available() const;
    std::size_t replays_available() const { return undone_instructions_; }
    // Bytes the kept history occupies (records and their index), for the benchmarks.
    std::size_t bytes_in_use() const { return done_.bytes_in_use() + undone_.bytes_in_use(); }

    // write_recorder
    void cell_overwritten(const machine& m, int index, bool echo) override;
    void register_overwritten(const machine& m, int slot) override;
    void saved_display_overwritten(const machine& m) override;
    void forget() override;
    void instruction_begins(const machine& m, bool in_run) override;
    void execution_ends(const machine& m) override;

private:
    // The small fields as they stood when last compared, and the display buffer.
    struct small_fields {
        board_mode current_mode = board_mode::none;
        address_text current_address, typed_address, stack_pointer;
        cell_text key_code;
        register_name current_register = register_name::none;
        std::int32_t pc = 0, alu_result = 0;
        unsigned flags = 0, entries = 0;
        std::array<cell_text, display_buffer_size> buffer;
    };

    void open_instruction(const machine& m, bool in_run);
    void give_run_marks();
    void take_run_marks();
    void set_open(bool open);
    void trim();
    void take_fields(const machine& m);
    void restore_fields(machine& m) const;
    void note_run_fields(const machine& m);
    void note_all_fields(const machine& m);
    void note_buffer(const machine& m);
    outcome move(machine& m, change_log& from, change_log& to, std::size_t& from_count, std::size_t& to_count);

    std::size_t capacity_;
    change_log done_;   // executed instructions and the moves between them, newest at the back
    change_log undone_; // stepped back, the next to replay at the back
    std::size_t done_instructions_ = 0;
    std::size_t undone_instructions_ = 0;
    small_fields fields_;
    bool fields_valid_ = false; // false after forget: taken afresh at the next mark
    bool open_ = false;         // an instruction is executing: writes are its own
    machine* machine_ = nullptr; // the machine attached, whose hook carries the open log
    std::size_t given_room_ = 0;       // the run marks' room when they were given
    std::vector<std::uint64_t> record_starts_;
};

} // namespace tavelin
