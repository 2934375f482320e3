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

// The value at a location outside the cells, registers and saved display as a text of up to four
// characters, and that value put back.
address_text value_at(const machine_state& m, location where) noexcept;
void put_value(machine_state& m, location where, address_text value) noexcept;

// An instruction's frame: its fields as they were when it began. The key code, the current register
// and the flags share one word, made in a few register operations from the machine's fields as they lie.
class instruction_frame {
public:
    instruction_frame() = default;
    // In line: the run loop takes one before every instruction.
    explicit instruction_frame(const machine_state& m) noexcept
        : pc(m.pc),
          alu_result(m.alu_result),
          rest_(m.key_code.word() | flag_bits(m) << flags_shift |
                std::uint32_t{static_cast<std::uint8_t>(m.current_register)} << register_shift)
    {
    }

    cell_text key_code() const noexcept
    {
        return cell_text::from_word(static_cast<cell_text::word_type>(rest_ & key_code_mask));
    }
    register_name current_register() const noexcept
    {
        return static_cast<register_name>(rest_ >> register_shift & 0xF);
    }
    bool flag(int bit) const noexcept { return (rest_ >> (flags_shift + bit)) & 1; }
    // Values of its own follow in the log.
    bool has_changes() const noexcept { return rest_ >> changes_shift; }
    void mark_changes(bool changes) noexcept { rest_ |= std::uint32_t{changes} << changes_shift; }

    std::int32_t pc = 0;
    std::int32_t alu_result = 0;

private:
    // The key code's word keeps its characters and length in bits 0..17 (short_text.h).
    static constexpr std::uint32_t key_code_mask = 0x3FFFF;
    static constexpr unsigned flags_shift = 20;    // CY, Z, S, P
    static constexpr unsigned register_shift = 24; // 0..9
    static constexpr unsigned changes_shift = 31;

    // The four flags as bits 0..3, CY first, read one by one: a handler has just stored them one by one,
    // and a wider read of them together would wait for those stores to reach the cache.
    static std::uint32_t flag_bits(const machine_state& m) noexcept
    {
        return (m.flag_cy + 2u * m.flag_z) + 4u * (m.flag_s + 2u * m.flag_p);
    }

    std::uint32_t rest_ = 0;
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

    // Frames that fit after the newest in one piece before the storage must grow, room made for one
    // more, and a new instruction's frame, made right after the newest in that room, added.
    std::size_t frame_room() const noexcept { return frames_.free_slots_after_back(); }
    void make_frame_room() { frames_.make_room(); }
    void frame_made_in_room() noexcept { frames_.added_in_place(1); }

    // A new instruction's entry with its frame taken from m, after the ones done, in the room made for
    // it; nothing may be undone then.
    instruction_frame& open(const machine_state& m) { return frames_.add_in_room(std::cref(m)); }

    // An old value of the newest entry; nothing may be undone then.
    template <std::size_t n>
    void note(location where, const short_text<n>& old)
    {
        instruction_frame& newest = frames_.back();
        const bool first = !newest.has_changes();
        newest.mark_changes(true);
        values_.add(where, old, first);
    }

    // Room for old values made in place, in one piece (none when the storage is full: note grows it),
    // and `count` values made there added to the log, each entry's first and its frame already marked
    // as such.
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
