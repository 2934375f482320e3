#pragma once

// The compact records of what an instruction overwrote. A record is a tag byte (kind in the low four
// bits, a small operand such as a register slot in the high four), the old value, and the tag again: a
// cell's or a register's two characters as they are, an address of four hex digits as two bytes,
// anything unusual as a text between two copies of its length. So a log of records can be read from
// either end. Applying a record puts the old value back and writes the value it replaced as a new
// record, so undoing and replaying are the same operation in opposite directions.
//
// An entry of the history is the records from one entry start to the next: an instruction's frame, or
// a start record that says whether an instruction or a move follows. The encoders the run loop reaches
// for every instruction are inline.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "change_log.h"
#include "hex_text.h"
#include "machine_state.h"

namespace tavelin::records {

enum kind : std::uint8_t {
    cell_pair = 0,         // index in two bytes, low first; two characters
    cell_short = 1,        // index in two bytes, low first; a text shorter than two characters
    register_pair = 2,     // operand: slot; two characters
    register_short = 3,    // operand: slot; a text shorter than two characters
    number_short = 4,      // operand: number_field; two bytes, low first
    number_long = 5,       // operand: number_field; four bytes
    characters4 = 6,       // operand: text field; its four characters as they are
    frame = 7,             // an instruction's start. operand: flags; pc in two bytes; current register index
                           // (the name is the table's); alu_result in four bytes
    hex_address = 8,       // operand: text field; the four digits' value in two bytes
    text = 9,              // operand: text field; text
    flags = 10,            // operand: cy z s p
    entries = 11,          // operand: mem_entry_started, addr_entry_started
    current_register = 12, // operand: index; the name is the one of the register table
    entry_start = 13,      // operand: 1 an instruction follows (its frame in records of their own), 0 a move
    mode_name = 14,        // operand: index in mode_names
    key_code = 15,         // operand: 0 empty, 1 two characters follow
};

// Text fields of machine_state, by number (the saved display is 6..13).
enum text_field : std::uint8_t {
    current_address_field = 0,
    stack_pointer_field = 1,
    typed_address_field = 2,
    key_code_field = 4,
    saved_display_field = 6,
};

// Number fields.
enum number_field : unsigned { pc_number = 0, alu_number = 1 };

constexpr std::uint8_t tag(kind k, unsigned operand) { return static_cast<std::uint8_t>(k | (operand << 4)); }

// Short texts compared without a library call: the run loop compares a few per instruction.
inline bool same_text(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

void note_text(change_log& log, int field, std::string_view old); // four hex digits kept as two bytes
void note_cell_text(change_log& log, int index, std::string_view old);
void note_register_text(change_log& log, int slot, std::string_view old);
void note_long_number(change_log& log, unsigned field, std::int32_t old);
void note_mode(change_log& log, board_mode old);
void note_key_text(change_log& log, std::string_view old);

// A record of no value: the tag twice.
inline void note_tag(change_log& log, std::uint8_t t) { log.put_bytes(t, t); }

inline void note_number(change_log& log, number_field field, std::int32_t old)
{
    if (old < 0 || old > 0xFFFF) return note_long_number(log, field, old);
    const std::uint8_t t = tag(number_short, field);
    log.put_bytes(t, old, old >> 8, t);
}
inline void note_pc(change_log& log, std::int32_t old) { note_number(log, pc_number, old); }
inline void note_alu_result(change_log& log, std::int32_t old) { note_number(log, alu_number, old); }

// Encoders that store at p, in room the caller has made for note_room::quick_bytes; each returns the
// end of what it wrote. Words go with one store where the machine is little-endian, the bytes past a
// record's end being overwritten by the next.
inline void put_word_at(std::uint8_t* p, std::uint32_t word)
{
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(p, &word, 4);
    else
        for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(word >> (8 * i));
}

inline void put_double_word_at(std::uint8_t* p, std::uint64_t word)
{
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(p, &word, 8);
    else
        for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(word >> (8 * i));
}

// Two characters as a number whose low byte is the first. Read one by one: the write paths store
// characters one by one, and a wider load of bytes just stored waits until they reach the cache.
inline std::uint32_t two_characters(const char* text)
{
    return static_cast<unsigned char>(text[0]) | static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 8;
}

// A cell's two characters: six bytes.
inline std::uint8_t* put_cell_at(std::uint8_t* p, int index, const char* old)
{
    static_assert(cell_pair == 0); // both tags are the zero bytes at each end
    put_double_word_at(p, std::uint64_t{static_cast<std::uint32_t>(index)} << 8 | std::uint64_t{two_characters(old)} << 24);
    return p + 6;
}

// A register's two characters: four bytes, the two tags of each slot taken from a table.
inline constexpr std::array<std::uint32_t, 16> register_tags = [] {
    std::array<std::uint32_t, 16> tags{};
    for (unsigned slot = 0; slot < tags.size(); ++slot) tags[slot] = std::uint32_t{tag(register_pair, slot)} * 0x01000001u;
    return tags;
}();

inline std::uint8_t* put_register_at(std::uint8_t* p, int slot, const char* old)
{
    put_word_at(p, register_tags[static_cast<std::size_t>(slot) & 0xF] | two_characters(old) << 8);
    return p + 4;
}

inline std::uint8_t* put_number_at(std::uint8_t* p, number_field field, std::int32_t old)
{
    const auto value = static_cast<std::uint32_t>(old);
    if (old < 0 || old > 0xFFFF) [[unlikely]] {
        const std::uint64_t t = tag(number_long, field);
        put_double_word_at(p, t | std::uint64_t{value} << 8 | t << 40);
        return p + 6;
    }
    const std::uint32_t t = tag(number_short, field);
    put_word_at(p, t | value << 8 | t << 24);
    return p + 4;
}

inline std::uint8_t* put_characters4_at(std::uint8_t* p, text_field field, std::uint32_t characters)
{
    const std::uint64_t t = tag(characters4, field);
    put_double_word_at(p, t | std::uint64_t{characters} << 8 | t << 40);
    return p + 6;
}

// An instruction's frame from its first four bytes as frame_word gives them (the first of them its
// tag) and the alu result: nine bytes.
inline std::uint8_t* put_frame_at(std::uint8_t* p, std::uint32_t frame, std::int32_t alu_result, std::uint8_t frame_tag)
{
    put_double_word_at(p, frame | std::uint64_t{static_cast<std::uint32_t>(alu_result)} << 32);
    p[8] = frame_tag;
    return p + 9;
}

// The frame of an instruction starting at pc with these flags and current register (index 0..9, its
// name the table's): its first four bytes, the tag in the low byte.
constexpr std::uint32_t frame_word(std::int32_t pc, unsigned flags, int index) noexcept
{
    return tag(frame, flags) | static_cast<std::uint32_t>(pc) << 8 | static_cast<std::uint32_t>(index) << 24;
}

// The write paths' records through the log's cursor, when they do not go the quick way.
void note_cell_slowly(change_log& log, int index, std::string_view old);
void note_register_slowly(change_log& log, int slot, std::string_view old);

inline void note_cell(change_log& log, int index, std::string_view old)
{
    std::uint8_t* const p = log.cursor();
    if (old.size() != 2 || !log.fits(p, note_room::quick_bytes)) [[unlikely]] return note_cell_slowly(log, index, old);
    log.set_cursor(put_cell_at(p, index, old.data()));
}

inline void note_register(change_log& log, int slot, std::string_view old)
{
    std::uint8_t* const p = log.cursor();
    if (old.size() != 2 || !log.fits(p, note_room::quick_bytes)) [[unlikely]] return note_register_slowly(log, slot, old);
    log.set_cursor(put_register_at(p, slot, old.data()));
}

inline void note_flags(change_log& log, unsigned bits) { note_tag(log, tag(flags, bits)); } // cy, z, s, p as bits 0..3

inline void note_entries(change_log& log, unsigned bits) // mem_entry_started, addr_entry_started
{
    note_tag(log, tag(entries, bits));
}

// The current register, by its index.
inline void note_current_register(change_log& log, register_name current)
{
    note_tag(log, tag(current_register, static_cast<unsigned>(current)));
}

// An instruction's frame as records of their own: pc, the flags, the current register and the alu result
// as they stand before it.
void note_frame_fields(change_log& log, std::int32_t pc, unsigned flags, register_name current, std::int32_t alu_result);

// Opens an entry at the log's end: a move, or an instruction with its frame (in records of their own
// after a start record for a pc the frame cannot hold).
inline void open_entry(change_log& log, bool instruction) { note_tag(log, tag(entry_start, instruction ? 1 : 0)); }
inline void open_instruction(change_log& log, std::int32_t pc, unsigned flags, register_name current, std::int32_t alu_result)
{
    if (pc < 0 || pc > 0xFFFF) [[unlikely]] {
        open_entry(log, true);
        return note_frame_fields(log, pc, flags, current, alu_result);
    }
    log.reserve(2 * note_room::quick_bytes);
    log.set_cursor(put_frame_at(log.cursor(), frame_word(pc, flags, register_index(current)), alu_result, tag(frame, flags)));
}

inline void note_key_code(change_log& log, std::string_view old)
{
    if (old.size() != 2 && !old.empty()) return note_key_text(log, old);
    if (old.empty()) return note_tag(log, tag(key_code, 0));
    const std::uint8_t t = tag(key_code, 1);
    log.put_bytes(t, old[0], old[1], t);
}

// The flags cy, z, s, p as bits 0..3. Read one by one, as the instructions store them: a word's load
// of bytes just stored would wait until the stores reach the cache.
inline unsigned flags_of(const machine_state& m) noexcept
{
    return unsigned{m.flag_cy} | unsigned{m.flag_z} << 1 | unsigned{m.flag_s} << 2 | unsigned{m.flag_p} << 3;
}

// The same four bits in bits 4..7, where a tag keeps its operand.
inline std::uint32_t flags_in_high_half(const machine_state& m) noexcept { return flags_of(m) << 4; }

inline unsigned entries_of(const machine_state& m) noexcept
{
    return unsigned(m.mem_entry_started) | unsigned(m.addr_entry_started) << 1;
}

// Length in bytes of the record at `position`, and the start of the one that ends at `end`.
std::uint64_t record_length(const change_log& log, std::uint64_t position);
std::uint64_t record_before(const change_log& log, std::uint64_t end);

// Whether the record at `position` starts an entry, and whether that entry is an instruction's.
inline bool starts_entry(const change_log& log, std::uint64_t position)
{
    const unsigned k = log.at(position) & 0xF;
    return k == frame || k == entry_start;
}
inline bool starts_instruction(const change_log& log, std::uint64_t position)
{
    const std::uint8_t t = log.at(position);
    return (t & 0xF) == frame || t == tag(entry_start, 1);
}

// The end of the entry that starts at `start`: the next entry's start, or the log's end.
std::uint64_t entry_end(const change_log& log, std::uint64_t start);

// Puts the record's old value into m, and notes the value it replaces into `inverse`. An instruction's
// frame puts back its fields and notes nothing: the inverse entry starts with the frame of the fields
// as they stood before the whole entry was applied (open_instruction). An entry's start record does
// nothing.
void apply(const change_log& log, std::uint64_t position, machine& m, change_log& inverse);

} // namespace tavelin::records
