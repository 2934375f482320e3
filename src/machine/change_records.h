#pragma once

// The compact records of what an instruction overwrote. One tag byte (kind in the low four bits, a small
// operand such as a register slot in the high four), then the old value: a cell's or a register's two
// characters as they are, an address of four hex digits as two bytes, anything unusual as a text with
// its length. Applying a record puts the old value back and writes the value it replaced as a new
// record, so undoing and replaying are the same operation in opposite directions. The encoders the run
// loop reaches for every instruction are inline.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "change_log.h"
#include "hex_text.h"
#include "machine_state.h"

namespace tavelin::records {

enum kind : std::uint8_t {
    cell_pair = 0,        // operand: index bits 8..10; index bits 0..7; two characters
    cell_text = 1,        // operand: index bits 8..10; index bits 0..7; text
    register_pair = 2,    // operand: slot; two characters
    register_text = 3,    // operand: slot; text
    pc_short = 4,         // two bytes, low first
    number_long = 5,      // operand: 0 pc, 1 alu_result; four bytes
    alu_short = 6,
    frame = 7,            // operand: flags; pc in two bytes; current register index | name index << 4
    hex_address = 8,      // operand: text field; the four digits' value in two bytes
    text = 9,             // operand: text field; text
    flags = 10,           // operand: cy z s p
    entries = 11,         // operand: mem_entry_started, addr_entry_started
    current_register = 12, // operand: index; the name is the one of the register table
    register_index = 13,  // operand: index alone (the name follows in a text record)
    mode_name = 14,       // operand: index in mode_names
    key_code = 15,        // operand: 0 empty, 1 two characters follow
};

// Text fields of machine_state, by number (the saved display is 6..13).
enum text_field : std::uint8_t {
    current_address_field = 0,
    stack_pointer_field = 1,
    typed_address_field = 2,
    mode_field = 3,
    key_code_field = 4,
    register_name_field = 5,
    saved_display_field = 6,
};

// The register table's names by index: what register_ stores with each index.
inline constexpr std::array<std::string_view, 10> register_names{"", "A", "B", "C", "D", "E", "F", "L", "H", "NO"};

constexpr std::uint8_t tag(kind k, unsigned operand) { return static_cast<std::uint8_t>(k | (operand << 4)); }

// Short texts compared without a library call: the run loop compares a few per instruction.
inline bool same_text(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

inline bool canonical_register(int index, std::string_view name) noexcept
{
    return index >= 0 && index < static_cast<int>(register_names.size()) &&
           same_text(name, register_names[static_cast<std::size_t>(index)]);
}

void note_text(change_log& log, int field, std::string_view old); // four hex digits kept as two bytes
void note_cell_text(change_log& log, int index, std::string_view old);
void note_register_text(change_log& log, int slot, std::string_view old);
void note_long_number(change_log& log, unsigned field, std::int32_t old);
void note_mode(change_log& log, std::string_view old);
void note_key_text(change_log& log, std::string_view old);

inline void note_cell(change_log& log, int index, std::string_view old)
{
    if (old.size() != 2) return note_cell_text(log, index, old);
    log.put_bytes(tag(cell_pair, static_cast<unsigned>(index) >> 8), index, old[0], old[1]);
}

inline void note_register(change_log& log, int slot, std::string_view old)
{
    if (old.size() != 2) return note_register_text(log, slot, old);
    log.put_bytes(tag(register_pair, static_cast<unsigned>(slot)), old[0], old[1]);
}

inline void note_number(change_log& log, kind short_kind, std::int32_t old)
{
    if (old < 0 || old > 0xFFFF) return note_long_number(log, short_kind == pc_short ? 0 : 1, old);
    log.put_bytes(tag(short_kind, 0), old, old >> 8);
}
inline void note_pc(change_log& log, std::int32_t old) { note_number(log, pc_short, old); }
inline void note_alu_result(change_log& log, std::int32_t old) { note_number(log, alu_short, old); }

inline void note_flags(change_log& log, unsigned bits) // cy, z, s, p as bits 0..3
{
    log.put_bytes(tag(flags, bits));
}

inline void note_entries(change_log& log, unsigned bits) // mem_entry_started, addr_entry_started
{
    log.put_bytes(tag(entries, bits));
}

// The current register: one byte when its name is the table's for its index.
inline void note_current_register(change_log& log, int index, std::string_view name)
{
    if (!canonical_register(index, name)) {
        note_text(log, register_name_field, name);
        log.reserve(1);
        log.put(tag(register_index, static_cast<unsigned>(index) & 0xF));
        return;
    }
    log.put_bytes(tag(current_register, static_cast<unsigned>(index)));
}

// The fields every instruction changes, as they stand before it: pc, the flags and the current
// register. `name_is_the_tables` says the current register's name is register_names[index], as the
// register file always leaves it; otherwise the name goes into a record of its own.
void note_frame_fields(change_log& log, std::int32_t pc, unsigned flags, int index, std::string_view name);
inline void note_frame(change_log& log, std::int32_t pc, unsigned flags, int index, std::string_view name,
                       bool name_is_the_tables)
{
    if (pc < 0 || pc > 0xFFFF || index < 0 || index > 9 || !name_is_the_tables) [[unlikely]]
        return note_frame_fields(log, pc, flags, index, name);
    log.put_bytes(tag(frame, flags), pc, pc >> 8, index | index << 4);
}

inline void note_key_code(change_log& log, std::string_view old)
{
    if (old.size() != 2 && !old.empty()) return note_key_text(log, old);
    if (old.empty())
        log.put_bytes(tag(key_code, 0));
    else
        log.put_bytes(tag(key_code, 1), old[0], old[1]);
}

inline unsigned flags_of(const machine_state& m) noexcept
{
    return unsigned(m.flag_cy) | unsigned(m.flag_z) << 1 | unsigned(m.flag_s) << 2 | unsigned(m.flag_p) << 3;
}

inline unsigned entries_of(const machine_state& m) noexcept
{
    return unsigned(m.mem_entry_started) | unsigned(m.addr_entry_started) << 1;
}

// Length in bytes of the record at `position`.
std::uint64_t record_length(const change_log& log, std::uint64_t position);

// Puts the record's old value into m, and notes the value it replaces into `inverse`.
void apply(const change_log& log, std::uint64_t position, machine_state& m, change_log& inverse);

} // namespace tavelin::records
