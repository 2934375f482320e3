/*
 * Turns the machine's state into the text and addresses the inspector shows, and typed hex into
 * numbers. The state is only read and nothing is kept between calls. Cells and pointers are held
 * as text, so they are checked before use, and -1, an empty list or question marks stand for what
 * cannot be read. code_addresses picks a start ahead of an anchor and leaves the listing to
 * code_from; both step by the disassembler's lengths.
 */
#include "inspector/view/machine_view.h"

#include "machine/hex_text.h"
#include "machine/registers.h"
#include "processor/disassembler.h"

namespace tavelin::inspector {

namespace {

bool in_memory(std::int32_t address) { return address >= memory_first && address <= memory_last; }

int byte_at(const machine_state& m, std::int32_t address)
{
    // Tested before the subtraction: an address below memory_first would turn into a huge index
    // once cast to size_t.
    if (!in_memory(address)) return -1;
    return byte_value(m.memory[static_cast<std::size_t>(address - memory_first)]);
}

} // namespace

std::string register_shown(const machine_state& m, char name)
{
    const cell_text value = m.registers[static_cast<std::size_t>(register_slot(name))];
    return value.empty() ? "--" : std::string(value);
}

std::int32_t next_address(const machine_state& m)
{
    const address_text text = m.current_address;
    // The current address is text that may hold something else than four digits, so hex_dec is
    // reached only once every character has passed.
    if (text.size() != 4) return -1;
    for (char c : text)
        if (hex_digit_value(c) < 0) return -1;
    return hex_dec(text);
}

std::int32_t code_anchor(const machine_state& m) { return running(m) ? m.pc : next_address(m); }

bool flag_value(const machine_state& m, flag which)
{
    switch (which) {
    case flag::cy: return m.flag_cy;
    case flag::z: return m.flag_z;
    case flag::s: return m.flag_s;
    case flag::p: return m.flag_p;
    }
    return false;
}

std::string state_line(const machine_state& m)
{
    // PC is the current address here, not pc, even during a run; text that is no address is shown
    // as it stands.
    const std::int32_t next = next_address(m);
    std::string line = "PC=" + (next < 0 ? std::string(m.current_address) : hex_width(next, 4));
    line += " SP=" + std::string(m.stack_pointer);
    for (char name : register_order) {
        line += ' ';
        line += name;
        line += '=';
        line += register_shown(m, name);
    }
    line += m.flag_cy ? " CY=1" : " CY=0";
    line += m.flag_z ? " Z=1" : " Z=0";
    line += m.flag_s ? " S=1" : " S=0";
    line += m.flag_p ? " P=1" : " P=0";
    return line;
}

std::vector<stack_word> stack_words(const machine_state& m, int count)
{
    std::vector<stack_word> words;
    const std::optional<std::int32_t> sp = parse_hex(m.stack_pointer, 4);
    // parse_hex also takes fewer digits, so the size test is what refuses a shorter stack pointer.
    if (!sp || m.stack_pointer.size() != 4) return words;
    for (int k = 0; k < count; ++k) {
        // With SP at 8100, k = 0 reads 8101 and 8102, k = 1 reads 8103 and 8104.
        const std::int32_t high = *sp + 1 + 2 * k;
        const int high_byte = byte_at(m, high);
        const int low_byte = byte_at(m, high + 1);
        std::string value = high_byte < 0 || low_byte < 0 ? "????" : hex_width(high_byte, 2) + hex_width(low_byte, 2);
        words.push_back({high, std::move(value)});
    }
    return words;
}

std::vector<std::int32_t> code_addresses(const machine_state& m, std::int32_t anchor, int before, int lines)
{
    // Instructions are one to three bytes long, so `before` of them start at most 3 * before bytes back.
    std::int32_t start = anchor;
    // With before = 2 and anchor 8206 the candidates run from 8200 to 8205. One that steps over
    // the anchor, or needs more than two instructions to reach it, is dropped; if none fits, the
    // list starts at the anchor itself.
    for (std::int32_t candidate = anchor - 3 * before; candidate < anchor; ++candidate) {
        if (candidate < memory_first) continue;
        std::int32_t address = candidate;
        int count = 0;
        while (address < anchor && count <= before) {
            address += disassemble_at(m, address).length;
            ++count;
        }
        if (address == anchor && count <= before) {
            start = candidate;
            break;
        }
    }
    return code_from(m, start, lines);
}

std::vector<std::int32_t> code_from(const machine_state& m, std::int32_t start, int lines)
{
    std::vector<std::int32_t> addresses;
    for (std::int32_t address = start; static_cast<int>(addresses.size()) < lines && address <= memory_last;
         address += disassemble_at(m, address).length)
        addresses.push_back(address);
    return addresses;
}

std::optional<std::int32_t> parse_hex(std::string_view text, int max_digits)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Measured after trimming, so spaces do not count as digits. Up to seven digits fit the 32-bit
    // value.
    if (text.empty() || static_cast<int>(text.size()) > max_digits) return std::nullopt;
    std::int32_t value = 0;
    for (char c : text) {
        const int digit = hex_digit_value(upper_char(c));
        if (digit < 0) return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace tavelin::inspector
