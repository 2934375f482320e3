/*
 * Formats one record, adding up count, address, type and data bytes so that the closing checksum
 * brings the low byte of the total to zero.
 */
#include "intel_hex_record.h"

#include "hex_text.h"

namespace tavelin {

std::string intel_hex_record(int type, int address, std::span<const std::uint8_t> data)
{
    const int count = static_cast<int>(data.size());
    int sum = count + ((address >> 8) & 0xFF) + (address & 0xFF) + type;
    std::string text(1, ':');
    text += hex_width(count & 0xFF, 2);
    text += hex_width(address & 0xFFFF, 4);
    text += hex_width(type & 0xFF, 2);
    for (std::uint8_t value : data) {
        text += hex_width(value, 2);
        sum += value;
    }
    // The outer mask yields 00 instead of 0x100 when the sum's low byte is zero.
    text += hex_width((0x100 - (sum & 0xFF)) & 0xFF, 2);
    text += '\n';
    return text;
}

} // namespace tavelin
