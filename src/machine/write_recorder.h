#pragma once

// The write hook: the one interface through which the board's write paths, the run loop and the step
// key tell a recorder (the step-back history) what is about to be overwritten and where instructions
// begin and end. Null, the usual case, costs one predictable branch per write. The calls themselves are
// the small inline functions at the end of machine_state.h.

#include <cstddef>
#include <cstdint>

#include "short_text.h"

namespace tavelin {

struct machine;

// Where an overwritten value was, as one number: the memory cells by index (0 = 8000), then the
// register slots, the saved display's positions and the fields of one value each (machine_state.h
// numbers them).
using location = std::uint16_t;

// One value overwritten: where it was and its old text, in one word, so that a write path makes it in a
// register and stores it at once: the location in bits 0..15, the mark of its instruction's first value
// in bit 16 and from bit 24 the old text's short_text word, of which a cell's three bytes and an
// address's five are not zero.
class overwritten_value {
public:
    overwritten_value() = default;
    template <std::size_t n>
    overwritten_value(location where, const short_text<n>& old, bool first = false) noexcept
        : word_(where | std::uint64_t{first} << 16 | std::uint64_t{old.word()} << 24)
    {
    }

    location where() const noexcept { return static_cast<location>(word_); }
    bool starts_entry() const noexcept { return (word_ >> 16) & 1; }
    // The old text, read as the kind of text its location holds.
    template <std::size_t n>
    short_text<n> old() const noexcept
    {
        return short_text<n>::from_word(static_cast<typename short_text<n>::word_type>(word_ >> 24));
    }

private:
    std::uint64_t word_ = 0;
};
static_assert(sizeof(overwritten_value) == 8);

class write_recorder {
public:
    // Puts an old value into the room the recorder has made for the values of the instruction under
    // way, in line and without a call, as a stream buffer's put area takes characters; false, doing
    // nothing, when there is none left, or none at all (the recorder makes none outside an instruction):
    // the write path then calls the recorder below. The value put where the recorder expects the
    // instruction's first is marked as its first.
    template <std::size_t n>
    bool put(location where, const short_text<n>& old) noexcept
    {
        overwritten_value* const slot = next_value_;
        if (slot == values_end_) return false;
        *slot = overwritten_value(where, old, slot == instruction_values_);
        next_value_ = slot + 1;
        return true;
    }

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

    // The room for values that put fills: from next_value_ up to values_end_; the instruction's first
    // value, if it has none yet, goes to instruction_values_.
    overwritten_value* next_value_ = nullptr;
    overwritten_value* values_end_ = nullptr;
    overwritten_value* instruction_values_ = nullptr;
};

// A machine's hook: the recorder attached, and whether the register echo is writing 83FC..83FF through
// cell (those stores are echo, not a change of memory).
struct write_hook {
    write_recorder* recorder = nullptr;
    bool register_echo = false;
};

} // namespace tavelin
