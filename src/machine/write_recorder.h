#pragma once

// The hook through which the write paths of memory and the register file tell a recorder what they are
// about to overwrite, and the run loop and the step key mark where instructions begin and end. Null
// (the usual case) costs one predictable branch per write. While an instruction executes the recorder
// also hands out the log of its records, and the write paths note the old value into it themselves
// (recorded_writes.h), without a call through the recorder.

#include <cstddef>
#include <cstdint>

#include "note_room.h"

namespace tavelin {

class change_log;
struct machine;

class write_recorder {
public:
    // Called before the cell at memory index `index` (0 = 8000) is overwritten. `echo` is true for the
    // display echo of an access (the address digits, the data digits, the register echo), false for a
    // value stored by cell.
    virtual void cell_overwritten(const machine& m, int index, bool echo) = 0;

    // Called before register slot 1..8 is overwritten (also when an empty register becomes "00").
    virtual void register_overwritten(const machine& m, int slot) = 0;

    // Called before OUT 02 overwrites saved_display.
    virtual void saved_display_overwritten(const machine& m) = 0;

    // Memory was re-initialised or the power switched: nothing before this can be stepped back to.
    virtual void forget() = 0;

    // An instruction is about to execute: the step key before its first access, the run loop before
    // every fetch (in_run). execution_ends follows the step, or the run's closing steps.
    virtual void instruction_begins(const machine& m, bool in_run) = 0;
    virtual void execution_ends(const machine& m) = 0;

protected:
    ~write_recorder() = default;
};

// What the run loop needs to open instructions without a call through the recorder, beside the room
// for their records: when the ring is full. The recorder gives it with the room while a run records
// into its own log, and takes the count back before it does anything else. The fields an instruction may change beyond its frame are
// noted by their write paths: cells, registers, the stack pointer, the key code.
struct run_marks {
    std::size_t room = 0; // instructions that may be added before each new one forgets the oldest
};

// A machine's hook: the recorder attached and what the run loop keeps for it.
struct write_hook {
    write_recorder* recorder = nullptr;
    change_log* open_log = nullptr; // the executing instruction's records; set only with a recorder
    note_room* notes = &no_room;    // the open log's room while the run loop keeps the books, else no_room
    bool register_echo = false;     // the register echo is writing 83FC..83FF through cell
    run_marks run;                  // the run loop's own bookkeeping, while notes is not no_room

    // Whether the run loop keeps the books of the open instructions itself.
    bool run_books() const noexcept { return notes != &no_room; }
};

} // namespace tavelin
