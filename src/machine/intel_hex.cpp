#include "intel_hex.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "hex_text.h"
#include "intel_hex_record.h"
#include "memory.h"

namespace tavelin {

namespace {

constexpr std::string_view end_record = ":00000001FF";
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
constexpr std::size_t record_overhead = 5; // count, address high, address low, type, checksum

enum record_type : int {
    data_record = 0x00,
    end_of_file_record = 0x01,
    extended_segment_address_record = 0x02,
    start_segment_address_record = 0x03,
    extended_linear_address_record = 0x04,
    start_linear_address_record = 0x05,
};

constexpr text_id end_record_name = TAVELIN_TEXT("intel_hex", "end record");
constexpr text_id segment_base_name = TAVELIN_TEXT("intel_hex", "extended segment address record (type 02)");
constexpr text_id segment_start_name = TAVELIN_TEXT("intel_hex", "start segment address record (type 03)");
constexpr text_id linear_base_name = TAVELIN_TEXT("intel_hex", "extended linear address record (type 04)");
constexpr text_id linear_start_name = TAVELIN_TEXT("intel_hex", "start linear address record (type 05)");

// What each record type other than data is called in a message and how many data bytes it holds.
struct record_kind {
    int type;
    text_id name;
    std::size_t length;
};
// decode looks up every type but data here: a type missing from the table is refused as unknown,
// and length 0 selects the "holds data" message.
constexpr std::array<record_kind, 5> fixed_records{{
    {end_of_file_record, end_record_name, 0},
    {extended_segment_address_record, segment_base_name, 2},
    {start_segment_address_record, segment_start_name, 4},
    {extended_linear_address_record, linear_base_name, 2},
    {start_linear_address_record, linear_start_name, 4},
}};

constexpr bool is_blank(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v' || c == '\x1A';
}

constexpr int digit_of(char c) noexcept { return hex_digit_values[static_cast<unsigned char>(c)]; }

std::string byte_hex(int value) { return hex_width(value & 0xFF, 2); }
std::string word_hex(int value) { return hex_width(value, 4); }

// An address of a 20- or 32-bit space, at least four digits.
std::string address_hex(std::int64_t value)
{
    // Sixteen hex digits of a 64-bit value and the terminator fit. The width 4 only pads: 0x200
    // gives "0200", 0x12345 stays "12345".
    char text[24];
    std::snprintf(text, sizeof text, "%04llX", static_cast<unsigned long long>(value));
    return text;
}

// The bytes 12 34 give 0x12 * 256 + 0x34 = 0x1234, and four bytes FF stay positive in 64 bits. The
// caller must make sure that from + count does not pass the end of data.
std::int64_t big_endian(const std::vector<int>& data, std::size_t from, std::size_t count)
{
    std::int64_t value = 0;
    for (std::size_t i = from; i < from + count; ++i) value = value * 256 + data[i];
    return value;
}

// How a character that is no hex digit is named in a message.
user_message character_name(char c)
{
    if (c == ' ') return TAVELIN_TEXT("intel_hex", "a space");
    if (c == '\t') return TAVELIN_TEXT("intel_hex", "a tab");
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x80) return TAVELIN_TEXT("intel_hex", "a non-ASCII character");
    if (code < 0x20 || code == 0x7F)
        return {TAVELIN_TEXT("intel_hex", "control character %1"), {plain(byte_hex(code))}};
    return plain(std::string("'") + c + "'");
}

user_message number(std::size_t n) { return plain(std::to_string(n)); }

struct record {
    int address = 0;
    int type = 0;
    std::vector<int> data;
};

// Decodes one trimmed, non-blank line whose first character stands at column first_column (1-based).
// Returns the fault, or an empty message with the record filled in.
user_message decode(std::string_view line, std::size_t first_column, record& out)
{
    if (line.front() != ':') return TAVELIN_TEXT("intel_hex", "no ':' at the start of the record");
    const std::string_view digits = line.substr(1);
    for (std::size_t i = 0; i < digits.size(); ++i)
        if (digit_of(digits[i]) < 0)
            return {TAVELIN_TEXT("intel_hex", "%1 at column %2 is not a hex digit"),
                    {character_name(digits[i]), number(first_column + 1 + i)}};
    if (digits.size() % 2 != 0)
        return {TAVELIN_TEXT("intel_hex", "odd number of hex digits (%1)"), {number(digits.size())}};

    std::vector<int> bytes(digits.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = digit_of(digits[2 * i]) * 16 + digit_of(digits[2 * i + 1]);
    if (bytes.size() < record_overhead)
        return {TAVELIN_TEXT("intel_hex", "record too short (%1 bytes, at least 5)"), {number(bytes.size())}};

    const auto count = static_cast<std::size_t>(bytes[0]);
    const std::size_t held = bytes.size() - record_overhead;
    if (count != held)
        return {TAVELIN_TEXT("intel_hex", "byte count is %1 (%2 bytes) but the record holds %3"),
                {plain(byte_hex(bytes[0])), number(count), number(held)}};

    int sum = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) sum += bytes[i];
    const int expected = (0x100 - (sum & 0xFF)) & 0xFF;
    if (bytes.back() != expected)
        return {TAVELIN_TEXT("intel_hex", "checksum is %1, expected %2"),
                {plain(byte_hex(bytes.back())), plain(byte_hex(expected))}};

    out.address = bytes[1] * 256 + bytes[2];
    out.type = bytes[3];
    out.data.assign(bytes.begin() + 4, bytes.end() - 1);
    if (out.type == data_record) return {};
    const auto kind = std::find_if(fixed_records.begin(), fixed_records.end(),
                                   [&](const record_kind& k) { return k.type == out.type; });
    if (kind == fixed_records.end())
        return {TAVELIN_TEXT("intel_hex", "unknown record type %1"), {plain(byte_hex(out.type))}};
    if (out.data.size() != kind->length) {
        if (kind->length == 0) return {TAVELIN_TEXT("intel_hex", "%1 holds data"), {kind->name}};
        return {TAVELIN_TEXT("intel_hex", "%1 holds %2 bytes, not %3"),
                {kind->name, number(out.data.size()), number(kind->length)}};
    }
    return {};
}

hex_parse_result refuse(int line_number, const user_message& fault)
{
    return {std::nullopt, {TAVELIN_TEXT("intel_hex", "line %1: %2"), {plain(std::to_string(line_number)), fault}}};
}

void append_record(std::string& text, int address, const std::vector<int>& data)
{
    std::vector<std::uint8_t> bytes(data.begin(), data.end());
    text += intel_hex_record(data_record, address, bytes);
}

} // namespace

bool hex_image::start_outside_memory() const noexcept
{
    return start_address && (*start_address < memory_first || *start_address > memory_last);
}

// The narrowing to int happens only after the 64-bit value has been found to lie in memory.
int hex_image::open_address() const noexcept
{
    return start_address && !start_outside_memory() ? static_cast<int>(*start_address) : first_address;
}

std::optional<std::string> cell_byte(std::string_view content)
{
    if (content.size() > 2) return std::nullopt;
    std::string byte = upper(content);
    for (char c : byte)
        if (hex_digit_value(c) < 0) return std::nullopt;
    byte.insert(0, 2 - byte.size(), '0');
    return byte;
}

hex_parse_result parse_intel_hex(std::string_view text)
{
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());

    hex_image image;
    std::int64_t base = 0; // from the last 02 or 04 record
    int line_number = 0;
    int last_record_line = 0;
    int start_line = 0;
    bool ended = false;
    while (!text.empty() || line_number == 0) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        ++line_number;

        std::size_t start = 0;
        std::size_t end = line.size();
        while (start < end && is_blank(line[start])) ++start;
        while (end > start && is_blank(line[end - 1])) --end;
        if (start == end) continue;
        line = line.substr(start, end - start);

        if (ended) return refuse(line_number, TAVELIN_TEXT("intel_hex", "data after the end record"));
        record r;
        if (const user_message fault = decode(line, start + 1, r); !fault.empty()) return refuse(line_number, fault);
        last_record_line = line_number;
        switch (r.type) {
        case end_of_file_record:
            if (image.bytes.empty())
                return refuse(line_number, TAVELIN_TEXT("intel_hex", "end record before any data: nothing to load"));
            ended = true;
            continue;
        case extended_segment_address_record: base = big_endian(r.data, 0, 2) * 16; continue;
        case extended_linear_address_record: base = big_endian(r.data, 0, 2) << 16; continue;
        case start_segment_address_record:
        case start_linear_address_record: {
            const std::int64_t address = r.type == start_linear_address_record
                                             ? big_endian(r.data, 0, 4)
                                             : big_endian(r.data, 0, 2) * 16 + big_endian(r.data, 2, 2);
            if (image.start_address && *image.start_address != address)
                return refuse(line_number, {TAVELIN_TEXT("intel_hex", "a second start address %1, line %2 gave %3"),
                                            {plain(address_hex(address)), plain(std::to_string(start_line)),
                                             plain(address_hex(*image.start_address))}});
            image.start_address = address;
            start_line = line_number;
            continue;
        }
        default: break;
        }
        if (r.data.empty()) continue;
        const std::int64_t first = base + r.address;
        const std::int64_t last = first + static_cast<std::int64_t>(r.data.size()) - 1;
        if (first < memory_first || last > memory_last)
            return refuse(line_number, {TAVELIN_TEXT("intel_hex", "record covers %1..%2, outside memory %3..%4"),
                                        {plain(address_hex(first)), plain(address_hex(last)),
                                         plain(word_hex(memory_first)), plain(word_hex(memory_last))}});
        if (image.bytes.empty()) image.first_address = static_cast<int>(first);
        for (std::size_t i = 0; i < r.data.size(); ++i)
            image.bytes.emplace_back(static_cast<int>(first) + static_cast<int>(i), byte_hex(r.data[i]));
    }
    if (last_record_line == 0) return refuse(1, TAVELIN_TEXT("intel_hex", "no records: the text is empty"));
    if (!ended)
        return refuse(last_record_line, {TAVELIN_TEXT("intel_hex", "the file ends here without an end record (%1)"),
                                         {plain(std::string(end_record))}});
    return {std::move(image), {}};
}

std::string write_intel_hex(const machine_state& m, int first, int last, int bytes_per_record)
{
    return write_intel_hex(m, cell_ranges{{first, last}}, bytes_per_record);
}

std::string write_intel_hex(const machine_state& m, const cell_ranges& ranges, int bytes_per_record)
{
    const auto per_record = static_cast<std::size_t>(std::clamp(bytes_per_record, 1, 255));

    std::string text;
    std::vector<int> data;
    int record_address = memory_first;
    auto flush = [&] {
        if (!data.empty()) append_record(text, record_address, data);
        data.clear();
    };
    for (const cell_range& range : ranges) {
        // A record never runs from one range into the next.
        for (int address = std::max(range.first, memory_first); address <= std::min(range.last, memory_last);
             ++address) {
            const auto byte = cell_byte(m.memory[static_cast<std::size_t>(address - memory_first)]);
            if (!byte) {
                flush();
                continue;
            }
            if (data.empty()) record_address = address;
            data.push_back(hex_dec(*byte));
            if (data.size() == per_record) flush();
        }
        flush();
    }
    text += end_record;
    text += '\n';
    return text;
}

void load_image(machine& m, const hex_image& image)
{
    for (const auto& [address, value] : image.bytes) cell(m, word_hex(address), value);
}

hex_parse_result load_intel_hex(machine& m, std::string_view text)
{
    hex_parse_result result = parse_intel_hex(text);
    if (result.image) load_image(m, *result.image);
    return result;
}

} // namespace tavelin
