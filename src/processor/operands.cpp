#include "operands.h"

#include "machine/hex_text.h"
#include "machine/memory.h"
#include "machine/registers.h"
#include "machine/text_paths.h"

namespace tavelin {

std::string last_two(std::string_view text)
{
    return std::string(text.size() > 2 ? text.substr(text.size() - 2) : text);
}

namespace {

// The last two characters of an address text followed by a content: the byte a cell result carries.
byte_chars byte_of(std::string_view address, std::string_view content)
{
    if (content.size() >= 2) return byte_chars(content);
    std::string result(address); // a cell holding less than a byte: the result text still ends in two characters
    result += content;
    return byte_chars(result);
}

// The values of two registers read in order, joined as register_'s results give them. The view of the
// first stays valid while the second is read: a read only names a register and echoes into memory.
template <typename Use>
auto joined_pair_text(char high, char low, std::string_view high_value, std::string_view low_value, Use use)
{
    if (high_value.size() >= 2 && low_value.size() >= 2) {
        const char text[4] = {high_value[high_value.size() - 2], high_value[high_value.size() - 1],
                              low_value[low_value.size() - 2], low_value[low_value.size() - 1]};
        return use(std::string_view(text, 4));
    }
    std::string text = high_value.empty() ? std::string() : std::string(byte_of(std::string_view(&high, 1), high_value));
    if (!low_value.empty()) text += byte_of(std::string_view(&low, 1), low_value);
    return use(std::string_view(text));
}

template <typename Use>
auto with_pair_text(machine_state& m, char high, char low, Use use)
{
    const std::string_view high_value = register_at(m, high, "");
    const std::string_view low_value = register_at(m, low, "");
    return joined_pair_text(high, low, high_value, low_value, use);
}

} // namespace

byte_chars register_result_byte(char name, std::string_view value)
{
    if (value.empty()) return {};
    return byte_of(std::string_view(&name, 1), value);
}

byte_chars cell_result_byte(std::int32_t address, std::string_view content)
{
    return byte_of(dec_hex(address), content);
}

void write_register(machine_state& m, char name, std::string_view value)
{
    register_at(m, name, value);
}

// An address of four upper-case hex digits inside memory is the one cell_at reaches by its number;
// any other text goes to cell as it is.
byte_chars read_memory(machine_state& m, std::string_view address)
{
    const int index = memory_index(address);
    if (index < 0) return byte_chars(cell(m, address, ""));
    return byte_of(address, cell_at(m, memory_first + index, ""));
}

void write_memory(machine_state& m, std::string_view address, std::string_view value)
{
    const int index = memory_index(address);
    if (index < 0)
        cell(m, address, value);
    else
        cell_at(m, memory_first + index, value);
}

// Inside memory dec_hex gives the four digits memory_index takes back to the same cell; outside it the
// text goes to cell. With the text paths only, every address takes the text.
void write_memory_at(machine_state& m, std::int32_t address, std::string_view value)
{
    if (address < memory_first || address > memory_last || text_paths_only)
        write_memory(m, dec_hex(address), value);
    else
        cell_at(m, address, value);
}

std::int32_t register_value_text(std::string_view value, char name)
{
    if (value.size() >= 2) return hex_dec(value.substr(value.size() - 2));
    return value.empty() ? 0 : hex_dec(byte_of(std::string_view(&name, 1), value));
}

std::int32_t memory_value(machine_state& m, std::string_view address)
{
    const int index = memory_index(address);
    if (index < 0) return hex_dec(last_two(cell(m, address, "")));
    const std::string_view content = cell_at(m, memory_first + index, "");
    return content.size() >= 2 ? hex_dec(content.substr(content.size() - 2)) : hex_dec(byte_of(address, content));
}

std::string byte_text(std::int32_t value)
{
    if (value < 0 || value > 0xFF) return hex_width(value, 2);
    return {hex_digit_char(value >> 4), hex_digit_char(value)};
}

std::string word_text(std::int32_t value)
{
    if (value < 0 || value > 0xFFFF) return hex_width(value, 4);
    return {hex_digit_char(value >> 12), hex_digit_char(value >> 8), hex_digit_char(value >> 4), hex_digit_char(value)};
}

std::string pair_text(machine_state& m, char high, char low)
{
    return with_pair_text(m, high, low, [](std::string_view text) { return std::string(text); });
}

std::string hl_address(machine_state& m) { return pair_text(m, 'H', 'L'); }

cell_address pair_address_text(char high, char low, std::string_view high_value, std::string_view low_value)
{
    return joined_pair_text(high, low, high_value, low_value, [](std::string_view text) { return cell_address(text); });
}

byte_chars read_memory_text(machine_state& m, const cell_address& address)
{
    if (address.index() < 0 || text_paths_only) return read_memory(m, address.view());
    return byte_of(address.view(), m.memory[static_cast<std::size_t>(address.index())]); // cell_at has run
}

std::int32_t memory_value(machine_state& m, const cell_address& address)
{
    if (address.index() < 0 || text_paths_only) return memory_value(m, address.view());
    const std::string_view content = cell_at(m, memory_first + address.index(), "");
    return content.size() >= 2 ? hex_dec(content.substr(content.size() - 2)) : hex_dec(byte_of(address.view(), content));
}

std::int32_t pair_value_text(machine_state&, char high, char low, std::string_view high_value, std::string_view low_value)
{
    return joined_pair_text(high, low, high_value, low_value, [](std::string_view text) { return hex_dec(text); });
}

void write_pair(machine_state& m, char high, char low, std::int32_t value)
{
    if (value >= 0 && value <= 0xFFFF) {
        const char text[4] = {hex_digit_char(value >> 12), hex_digit_char(value >> 8), hex_digit_char(value >> 4),
                              hex_digit_char(value)};
        write_register(m, high, std::string_view(text, 2));
        write_register(m, low, std::string_view(text + 2, 2));
        return;
    }
    const std::string text = word_text(value);
    write_register(m, high, std::string_view(text).substr(0, 2));
    write_register(m, low, std::string_view(text).substr(text.size() - 2));
}

std::string direct_address(machine_state& m)
{
    std::string address(operand_byte(m, 2));
    address += operand_byte(m, 1);
    return address;
}

std::int32_t direct_address_value_text(machine_state&, const byte_chars& high, const byte_chars& low)
{
    char text[4];
    std::size_t size = 0;
    for (char c : high.view()) text[size++] = c;
    for (char c : low.view()) text[size++] = c;
    return hex_dec(std::string_view(text, size));
}

} // namespace tavelin
