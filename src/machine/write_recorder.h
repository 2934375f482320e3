#pragma once

// The write hook: the one interface through which the board's write paths, the run loop and the step
// key tell a recorder (the step-back history) what is about to be overwritten and where instructions
// begin and end. Null, the usual case, costs one predictable branch per write. The calls themselves are
// the small inline functions at the end of machine_state.h.

namespace tavelin {

struct machine;

class write_recorder {
public:
    // Before the cell at memory index `index` (0 = 8000) is overwritten. `echo` is true for the display
    // echo of an access (the address digits, the data digits, the register echo), false for a value
    // stored by cell.
    virtual void cell_overwritten(const machine& m, int index, bool echo) = 0;

    // Before register slot 1..8 is overwritten (also when an empty register becomes "00").
    virtual void register_overwritten(const machine& m, int slot) = 0;

    // Before an instruction overwrites the stack pointer, and before OUT 02 overwrites saved_display.
    virtual void stack_pointer_overwritten(const machine& m) = 0;
    virtual void saved_display_overwritten(const machine& m) = 0;

    // Memory was re-initialised or the power switched: nothing before this can be stepped back to.
    virtual void forget() = 0;

    // An instruction is about to execute: the step key before its first access, the run loop before
    // every fetch. execution_ends follows the step, or the run's closing steps.
    virtual void instruction_begins(const machine& m) = 0;
    virtual void execution_ends(const machine& m) = 0;

protected:
    ~write_recorder() = default;
};

// A machine's hook: the recorder attached, and whether the register echo is writing 83FC..83FF through
// cell (those stores are echo, not a change of memory).
struct write_hook {
    write_recorder* recorder = nullptr;
    bool register_echo = false;
};

} // namespace tavelin
