#include "memory.h"

#include <chrono>
#include <cmath>
#include <random>

#include "hex_text.h"

namespace tavelin {

namespace {

// Content read from an address where no memory answers: the data bus floats high.
constexpr cell_text floating_bus = "FF";

constexpr int buffer_index = display_buffer_first - memory_first;

struct segment_entry {
    char character;
    std::string_view code;
};

// Segment codes: bit 0 = a .. bit 6 = g, bit 7 = point. "5d" for B is the board's own spelling.
constexpr segment_entry segment_table[] = {
    {'0', "3F"}, {'1', "06"}, {'2', "5B"}, {'3', "4F"}, {'4', "66"}, {'5', "6D"}, {'6', "7D"},
    {'7', "07"}, {'8', "7F"}, {'9', "6F"}, {'A', "77"}, {'B', "5d"}, {'C', "39"}, {'D', "5E"},
    {'E', "79"}, {'F', "71"}, {'H', "76"}, {'L', "38"}, {'-', "40"}, {',', "80"},
};

// True for a text of exactly four hex digits (already upper-cased).
bool four_hex_digits(std::string_view address) noexcept
{
    if (address.size() != 4) return false;
    for (char c : address)
        if (hex_digit_value(c) < 0) return false;
    return true;
}

cell_text content_at(const machine_state& m, int index) noexcept
{
    return index >= 0 ? m.memory[static_cast<std::size_t>(index)] : floating_bus;
}

// A cell of the display buffer about to be written.
cell_text& buffer_cell(machine& m, int position)
{
    m.display_writes.note();
    return m.memory[static_cast<std::size_t>(buffer_index + position)];
}

// A buffer cell receives the display echo.
void echo_into(machine& m, int position, cell_text code)
{
    note_cell_write(m, buffer_index + position, code, true);
    buffer_cell(m, position) = code;
}

// One random digit 1..15 from r in [0, 1): the integer nearest to r * 14 + 1, an exact half going to the
// even neighbour (nearbyint under the default rounding mode), so 1 and F come up half as often as the
// others.
int random_digit(double r) { return static_cast<int>(std::nearbyint(r * 14.0 + 1.0)); }

} // namespace

void initialise(machine& m, random_unit_source next_random)
{
    forget_history(m);
    m.display_writes.note();
    for (auto& content : m.memory) {
        const int high = random_digit(next_random());
        const int low = random_digit(next_random());
        // dec_hex of a digit 1..15 is its one upper-case character.
        content = cell_text::pair(hex_digit_char(high), hex_digit_char(low));
    }
    m.mem_entry_started = false;
    m.addr_entry_started = false;
    m.current_mode = board_mode::addr;
    m.current_address = "8200";
    m.typed_address = "8200";
    m.flag_cy = m.flag_z = m.flag_s = m.flag_p = false;
    m.stack_pointer = "87FF";
    const cell_text shown = m.memory[0x8200 - memory_first];
    buffer_cell(m, 0) = "7F";
    buffer_cell(m, 1) = "5B";
    buffer_cell(m, 2) = "3F";
    buffer_cell(m, 3) = "3F";
    buffer_cell(m, 4) = "00";
    buffer_cell(m, 5) = "00";
    buffer_cell(m, 6) = convert_code(shown[0]);
    buffer_cell(m, 7) = convert_code(shown[1]);
}

namespace {

// The panel's random source: reseeded from the clock at every INI.
void initialise_from_clock(machine& m)
{
    std::mt19937 generator(
        static_cast<std::mt19937::result_type>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    initialise(m, [&] { return unit(generator); });
}

// Left half of the echo of an ordinary access outside run mode: the address digits.
void echo_address(machine& m, std::int32_t address)
{
    const address_text digits = address_text::digits(static_cast<std::uint32_t>(address));
    for (int i = 0; i < 4; ++i) echo_into(m, i, convert_code(digits[static_cast<std::size_t>(i)]));
}

// The code of a content's character at position i, or of the empty text past its end.
cell_text code_of_character(const cell_text& content, std::size_t i)
{
    return i < content.size() ? convert_code(content[i]) : cell_text("00");
}

// Right half, in "addr" and "mem" mode only: blank, blank or point, and the accessed cell's digits.
void echo_content(machine& m, int index)
{
    const bool mem_mode = in_mode(m, board_mode::mem);
    if (!mem_mode && !in_mode(m, board_mode::addr)) return;
    const cell_text content = content_at(m, index);
    const cell_text right[4] = {"00", mem_mode ? cell_text("80") : cell_text("00"), code_of_character(content, 0),
                                code_of_character(content, 1)};
    for (int i = 0; i < 4; ++i) {
        if (index == buffer_index + 4 + i) continue; // the accessed cell keeps what was written to it
        echo_into(m, 4 + i, right[i]);
    }
}

} // namespace

int memory_index(std::string_view upper_address) noexcept
{
    if (upper_address.size() != 4) return -1;
    int address = 0;
    for (char c : upper_address) {
        const int digit = hex_digit_value(c);
        if (digit < 0) return -1;
        address = address * 16 + digit;
    }
    return (address >= memory_first && address <= memory_last) ? address - memory_first : -1;
}

std::string_view convert(std::string_view hex) noexcept
{
    if (hex.empty()) return "00";
    if (hex.size() != 1) return {};
    for (const auto& entry : segment_table)
        if (entry.character == hex[0]) return entry.code;
    return {};
}

cell_text convert_code(char c) noexcept
{
    for (const auto& entry : segment_table)
        if (entry.character == c) return cell_text::fitted(entry.code);
    return {};
}

char segment_character(std::string_view code) noexcept
{
    if (code.size() != 2) return 0;
    for (const auto& entry : segment_table)
        if (upper_char(entry.code[0]) == upper_char(code[0]) && upper_char(entry.code[1]) == upper_char(code[1]))
            return entry.character;
    return 0;
}

cell_text access_cell(machine& m, std::int32_t address, const cell_text* value)
{
    if (address < 0 || address > 0xFFFF) return floating_bus; // a text that names no cell: nothing changes
    const int index = address >= memory_first && address <= memory_last ? address - memory_first : -1;
    const bool echoes = !running(m);
    if (echoes) echo_address(m, address);
    if (value && index >= 0) {
        const cell_text stored = value->upper();
        note_cell_write(m, index, stored, m.hook.register_echo);
        if (in_display_buffer(address)) m.display_writes.note_at(address - display_buffer_first);
        m.memory[static_cast<std::size_t>(index)] = stored;
    }
    if (echoes) echo_content(m, index);
    m.current_address = address_text::digits(static_cast<std::uint32_t>(address));
    return content_at(m, index);
}

cell_text cell_write_slowly(machine& m, std::int32_t address, cell_text value)
{
    return cell_at_slowly(m, address, &value);
}

cell_text cell_at_slowly(machine& m, std::int32_t address, const cell_text* value)
{
    if (address < memory_first || address > memory_last || !running(m))
        return access_cell(m, numbered_address(address), value);
    cell_text& content = m.memory[static_cast<std::size_t>(address - memory_first)];
    if (value) {
        const cell_text stored = value->upper();
        note_cell_write(m, address - memory_first, stored, false);
        if (in_display_buffer(address)) m.display_writes.note_at(address - display_buffer_first);
        content = stored;
    }
    m.current_address = memory_address_text(address);
    return content;
}

std::string cell(machine& m, std::string_view address_cell, std::string_view value_cell)
{
    const std::string address = upper(address_cell);
    if (address == "INI") {
        initialise_from_clock(m);
        return {};
    }
    if (address.empty()) {
        std::string result(m.current_address);
        result += content_at(m, memory_index(m.current_address));
        return result;
    }
    const std::string value = upper(value_cell);
    if (value == "DIS") return std::string(content_at(m, memory_index(address)));
    // A longer value is no text a cell can hold: it is dropped, and the access is a read.
    const std::optional<cell_text> stored = value.empty() ? std::nullopt : cell_text::of(value);
    std::string result = address;
    result += access_cell(m, four_hex_digits(address) ? address_of(address) : no_cell, stored ? &*stored : nullptr);
    return result;
}

std::string current_address(machine& m) { return cell(m, "", "").substr(0, 4); }

void display(machine& m, panel_port& port)
{
    for (int position = 0; position < display_buffer_size; ++position)
        port.show_code(position, content_at(m, buffer_index + position));
}

} // namespace tavelin
