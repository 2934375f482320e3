#pragma once

// The log that step back walks: for each executed instruction one fixed frame of the fields nearly
// every instruction changes (pc, flags, current register, alu result, key code), kept as they were when
// it began, and the list of the other values it overwrote (and moving around after it changed), each as
// (location, old text). Stepping back
// exchanges an entry's values with the machine's: the old values go back and the ones they replace are
// kept in their place, so that replaying is the same exchange again, forwards.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "history/log_queue.h"
#include "machine/machine_state.h"

namespace tavelin {

// The value at a location as a text of up to four characters, and that value put back.
address_text value_at(const machine_state& m, location where) noexcept;
void put_value(machine_state& m, location where, address_text value) noexcept;

// An instruction's frame: its fields as they were when it began.
struct instruction_frame {
    instruction_frame() = default;
    // In line: the run loop takes one before every instruction.
    explicit instruction_frame(const machine_state& m) noexcept
        : pc(m.pc), alu_result(m.alu_result), key_code{m.key_code[0], m.key_code[1]},
          current_register(m.current_register), flag_cy(m.flag_cy), flag_z(m.flag_z), flag_s(m.flag_s), flag_p(m.flag_p),
          key_code_size(static_cast<std::uint8_t>(m.key_code.size()) & 3), has_changes(0)
    {
    }

    std::int32_t pc = 0;
    std::int32_t alu_result = 0;
    char key_code[2]{};
    register_name current_register = register_name::none;
    std::uint8_t flag_cy : 1 = 0;
    std::uint8_t flag_z : 1 = 0;
    std::uint8_t flag_s : 1 = 0;
    std::uint8_t flag_p : 1 = 0;
    std::uint8_t key_code_size : 2 = 0;
    std::uint8_t has_changes : 1 = 0; // values of its own follow in the log
    std::uint8_t unused : 1 = 0;      // so that the bits are stored whole
};
static_assert(sizeof(instruction_frame) == 12);

// Puts a frame's fields into m.
void put_frame(machine_state& m, const instruction_frame& frame) noexcept;

class instruction_log {
public:
    // Entries kept: the instructions done (which step back undoes, newest last), then the ones
    // stepped back (which replay redoes, the next first).
    std::size_t entries() const noexcept { return frames_.size(); }
    std::size_t done() const noexcept { return frames_.size() - undone_frames_; }
    std::size_t undone() const noexcept { return undone_frames_; }
    std::size_t bytes_in_use() const noexcept
    {
        return frames_.size() * sizeof(instruction_frame) + values_.size() * sizeof(overwritten_value);
    }
    std::size_t storage_bytes() const noexcept { return frames_.storage_bytes() + values_.storage_bytes(); }

    // Instructions whose frames fit before the storage must grow, and room made for one more.
    std::size_t frame_room() const noexcept { return frames_.room(); }
    void make_frame_room() { frames_.make_room(); }

    // A new instruction's entry with its frame taken from m, after the ones done, in the room made for
    // it; nothing may be undone then.
    instruction_frame& open(const machine_state& m) { return frames_.add_in_room(std::cref(m)); }

    // An old value of the newest entry; nothing may be undone then. In line, without a call but a full
    // ring's: the write paths of a run reach it.
    template <std::size_t n>
    void note(location where, const short_text<n>& old)
    {
        instruction_frame& newest = frames_.back();
        const bool first = !newest.has_changes;
        if (first) newest.has_changes = true;
        values_.add(where, old, first);
    }

    // Room for old values made in place, in one piece (none when the storage is full: note grows it),
    // and `count` values made there, each entry's first marked and its frame marked as having values,
    // added to the log.
    overwritten_value* value_room() noexcept { return values_.free_slots(); }
    std::size_t value_room_size() const noexcept { return values_.free_slots_in_one_piece(); }
    void values_made_in_room(std::size_t count) noexcept { values_.added_in_place(count); }

    // Steps back over the newest entry done, or replays the next entry undone, exchanging its values
    // with m's.
    void step_back(machine_state& m);
    void replay(machine_state& m);

    void forget_undone();
    void forget_oldest(); // the oldest entry done
    void clear();

private:
    log_queue<instruction_frame> frames_;
    log_queue<overwritten_value> values_; // each entry's own, in the order of its frames
    std::size_t undone_frames_ = 0;
    std::size_t undone_values_ = 0; // those of the entries undone
};

} // namespace tavelin
