/*
 * Encodes overwritten machine values as records at a log's end, finds record borders from either
 * side, and puts recorded values back into the machine. Several encoders take over where the
 * inline ones stop: texts of odd length, numbers outside 16 bits, a log short of room. A kind's
 * layout is fixed in three places that must agree: its encoder, the lengths used by record_length
 * and record_before, and the reads in apply.
 */
#include "change_records.h"

#include <array>

#include "hex_text.h"

namespace tavelin::records {

namespace {

// A text: its length in four bytes, its characters, the length again; then the record's closing tag.
void put_text(change_log& log, std::string_view value, std::uint8_t closing_tag)
{
    // The 9 bytes beyond the characters are two lengths of four bytes and the closing tag. put
    // checks nothing, so room for all of them is made first.
    log.reserve(value.size() + 9);
    const auto length = static_cast<std::uint32_t>(value.size());
    for (int i = 0; i < 4; ++i) log.put(static_cast<std::uint8_t>(length >> (8 * i)));
    for (char c : value) log.put(static_cast<std::uint8_t>(c));
    for (int i = 0; i < 4; ++i) log.put(static_cast<std::uint8_t>(length >> (8 * i)));
    log.put(closing_tag);
}

void put_number(change_log& log, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) log.put(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The bytes between a record's two tags, for the kinds of a fixed length.
constexpr std::array<std::uint8_t, 16> value_lengths = [] {
    // Kinds not set here stay 0: either they have no value, like flags, whose two tags sit side by
    // side, or their length is worked out before this table is consulted, as for texts and
    // key_code.
    std::array<std::uint8_t, 16> lengths{};
    lengths[cell_pair] = 4;
    lengths[register_pair] = 2;
    lengths[number_short] = 2;
    lengths[number_long] = 4;
    lengths[characters4] = 4;
    lengths[frame] = 7;
    lengths[hex_address] = 2;
    return lengths;
}();

// What comes before a text's length in the records that hold one, tag included; 0 for the others.
constexpr unsigned text_prefix(unsigned k)
{
    // For a cell the tag and two index bytes make 3; for a register or a text field the tag alone
    // makes 1, since its high bits hold the number.
    return k == cell_short ? 3 : (k == register_short || k == text) ? 1 : 0;
}

// Reads the fields of one record.
struct reader {
    const change_log& log;
    std::uint64_t position;

    std::uint8_t byte() { return log.at(position++); }
    std::uint32_t number(int bytes)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(byte()) << (8 * i);
        return value;
    }
    std::string text()
    {
        const std::size_t length = number(4);
        std::string value(length, '\0');
        for (char& c : value) c = static_cast<char>(byte());
        return value;
    }
    std::string pair()
    {
        const char first = static_cast<char>(byte());
        return {first, static_cast<char>(byte())};
    }
};

// A text field's value, and its new value put back (a text the field cannot hold leaves it).
std::string_view text_of(const machine_state& m, int field)
{
    switch (field) {
    case current_address_field: return m.current_address;
    case stack_pointer_field: return m.stack_pointer;
    case typed_address_field: return m.typed_address;
    case key_code_field: return m.key_code;
    // Fields 6..13 become indexes 0..7; the mask keeps any other number inside the array.
    default: return m.saved_display[static_cast<std::size_t>(field - saved_display_field) & 7];
    }
}

void set_text(machine& m, int field, std::string_view value)
{
    switch (field) {
    case current_address_field: m.current_address = address_text::fitted(value); return;
    case stack_pointer_field: m.stack_pointer = address_text::fitted(value); return;
    case typed_address_field: m.typed_address = address_text::fitted(value); return;
    case key_code_field: m.key_code = cell_text::fitted(value); return;
    default: m.saved_display[static_cast<std::size_t>(field - saved_display_field) & 7] = cell_text::fitted(value);
    }
}

} // namespace

// Index 0x123 with the old text "A" gives 01 23 01, 01 00 00 00, 41, 01 00 00 00, 01: 13 bytes,
// the 3 + 9 + 1 that record_length computes.
void note_cell_text(change_log& log, int index, std::string_view old)
{
    const std::uint8_t t = tag(cell_short, 0);
    log.put_bytes(t, index, index >> 8);
    put_text(log, old, t);
}

// note_cell comes here when the text is not two characters long or the log is nearly full. The
// cursor is read after reserve, since making room may move the bytes to other storage.
void note_cell_slowly(change_log& log, int index, std::string_view old)
{
    if (old.size() != 2) return note_cell_text(log, index, old);
    log.reserve(note_room::quick_bytes);
    log.set_cursor(put_cell_at(log.cursor(), index, old.data()));
}

void note_register_slowly(change_log& log, int slot, std::string_view old)
{
    if (old.size() != 2) return note_register_text(log, slot, old);
    log.reserve(note_room::quick_bytes);
    log.set_cursor(put_register_at(log.cursor(), slot, old.data()));
}

void note_register_text(change_log& log, int slot, std::string_view old)
{
    const std::uint8_t t = tag(register_short, static_cast<unsigned>(slot));
    log.put_bytes(t);
    put_text(log, old, t);
}

// The bits are kept as they are, so a negative value survives: -1 is stored as FF FF FF FF and
// apply casts it back to -1.
void note_long_number(change_log& log, unsigned field, std::int32_t old)
{
    const std::uint8_t t = tag(number_long, field);
    log.reserve(6);
    log.put(t);
    put_number(log, static_cast<std::uint32_t>(old), 4);
    log.put(t);
}

// "2A0F" becomes four bytes: tag, 0F, 2A, tag. Another length, or a single character that is no
// hex digit, leads to the text record at the end, which takes 14 bytes for four characters.
void note_text(change_log& log, int field, std::string_view old)
{
    if (old.size() == 4) {
        std::uint32_t value = 0;
        bool digits = true;
        for (char c : old) {
            const int digit = hex_digit_value(c);
            digits = digits && digit >= 0;
            value = value * 16 + static_cast<std::uint32_t>(digit & 0xF);
        }
        if (digits) {
            const std::uint8_t t = tag(hex_address, static_cast<unsigned>(field));
            log.put_bytes(t, value, value >> 8, t);
            return;
        }
    }
    const std::uint8_t t = tag(text, static_cast<unsigned>(field));
    log.put_bytes(t);
    put_text(log, old, t);
}

void note_mode(change_log& log, board_mode old)
{
    note_tag(log, tag(mode_name, static_cast<unsigned>(old)));
}

// These records follow the start record that open_instruction writes for a pc outside 0..FFFF.
// None of them is a frame or an entry start, so entry_end keeps them in the same entry.
void note_frame_fields(change_log& log, std::int32_t pc, unsigned bits, register_name current, std::int32_t alu_result)
{
    note_pc(log, pc);
    note_flags(log, bits);
    note_current_register(log, current);
    note_alu_result(log, alu_result);
}

void note_key_text(change_log& log, std::string_view old) { note_text(log, key_code_field, old); }

std::uint64_t record_length(const change_log& log, std::uint64_t position)
{
    const std::uint8_t first = log.at(position);
    const unsigned k = first & 0xF;
    if (const unsigned prefix = text_prefix(k)) return prefix + 9 + std::uint64_t{log.word_at(position + prefix)};
    if (k == key_code) return (first >> 4) ? 4 : 2;
    return 2 + std::uint64_t{value_lengths[k]};
}

// The closing tag at end - 1 gives the kind, and a text's second length lies in the four bytes
// before it, from end - 5. A record must end exactly at end, so end may not equal log.begin().
std::uint64_t record_before(const change_log& log, std::uint64_t end)
{
    const std::uint8_t last = log.at(end - 1);
    const unsigned k = last & 0xF;
    if (const unsigned prefix = text_prefix(k)) return end - (prefix + 9 + std::uint64_t{log.word_at(end - 5)});
    if (k == key_code) return end - ((last >> 4) ? 4 : 2);
    return end - (2 + std::uint64_t{value_lengths[k]});
}

// The first record is stepped over before the loop, as its own tag would otherwise end the entry
// at once. start must be the first byte of a record.
std::uint64_t entry_end(const change_log& log, std::uint64_t start)
{
    const std::uint64_t end = log.end();
    std::uint64_t p = start + record_length(log, start);
    while (p < end && !starts_entry(log, p)) p += record_length(log, p);
    return p;
}

// In each case that notes a value, the note comes before the overwrite; the other way round,
// inverse would receive the restored value and the replaced one would be lost. The inverse
// record's kind follows the value found, not the record read: a characters4 applied over "8000"
// notes a hex_address.
void apply(const change_log& log, std::uint64_t position, machine& m, change_log& inverse)
{
    reader in{log, position};
    const std::uint8_t first = in.byte();
    const unsigned operand = first >> 4;
    switch (static_cast<kind>(first & 0xF)) {
    case cell_pair:
    case cell_short: {
        const int index = static_cast<int>(in.number(2));
        cell_text& content = m.memory[static_cast<std::size_t>(index) % memory_size];
        note_cell(inverse, index, content);
        content = cell_text::fitted((first & 0xF) == cell_pair ? in.pair() : in.text());
        // Putting back a cell of the display buffer is reported as a display write too.
        if (in_display_buffer(memory_first + index)) m.display_writes.note();
        break;
    }
    case register_pair:
    case register_short: {
        cell_text& slot = m.registers[operand % register_slots];
        note_register(inverse, static_cast<int>(operand), slot);
        slot = cell_text::fitted((first & 0xF) == register_pair ? in.pair() : in.text());
        break;
    }
    case number_short:
    case number_long: {
        const auto field = static_cast<number_field>(operand);
        std::int32_t& value = field == pc_number ? m.pc : m.alu_result;
        note_number(inverse, field, value);
        value = static_cast<std::int32_t>(in.number((first & 0xF) == number_short ? 2 : 4));
        break;
    }
    case characters4: {
        note_text(inverse, static_cast<int>(operand), text_of(m, static_cast<int>(operand)));
        char characters[4];
        for (char& c : characters) c = static_cast<char>(in.byte());
        set_text(m, static_cast<int>(operand), std::string_view(characters, 4));
        break;
    }
    case frame: {
        // The reads follow the order in which put_frame_at stores the fields: pc, register index,
        // alu result. The flags come from the tag's high bits.
        m.pc = static_cast<std::int32_t>(in.number(2));
        m.flag_cy = operand & 1;
        m.flag_z = operand & 2;
        m.flag_s = operand & 4;
        m.flag_p = operand & 8;
        m.current_register = static_cast<register_name>(in.byte() % 10);
        m.alu_result = static_cast<std::int32_t>(in.number(4));
        break;
    }
    case hex_address: {
        note_text(inverse, static_cast<int>(operand), text_of(m, static_cast<int>(operand)));
        set_text(m, static_cast<int>(operand), hex_width(static_cast<std::int32_t>(in.number(2)), 4));
        break;
    }
    case text: {
        note_text(inverse, static_cast<int>(operand), text_of(m, static_cast<int>(operand)));
        set_text(m, static_cast<int>(operand), in.text());
        break;
    }
    case flags:
        note_flags(inverse, flags_of(m));
        m.flag_cy = operand & 1;
        m.flag_z = operand & 2;
        m.flag_s = operand & 4;
        m.flag_p = operand & 8;
        break;
    case entries:
        note_entries(inverse, entries_of(m));
        m.mem_entry_started = operand & 1;
        m.addr_entry_started = operand & 2;
        break;
    case current_register:
        note_current_register(inverse, m.current_register);
        m.current_register = static_cast<register_name>(operand % 10);
        break;
    case entry_start:
        break;
    case mode_name:
        note_mode(inverse, m.current_mode);
        m.current_mode = static_cast<board_mode>(operand % 5);
        break;
    case key_code:
        note_key_code(inverse, m.key_code);
        m.key_code = operand ? cell_text::fitted(in.pair()) : cell_text();
        break;
    }
}

} // namespace tavelin::records
