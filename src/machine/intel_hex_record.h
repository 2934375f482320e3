#pragma once

// One Intel HEX record as a line of text: ":LLAAAATT<data>CC" in upper case with its line end.

#include <cstdint>
#include <span>
#include <string>

namespace tavelin {

// type: 00 data, 01 end, 05 start address...; address: the 16-bit field; data: at most 255 bytes.
std::string intel_hex_record(int type, int address, std::span<const std::uint8_t> data);

} // namespace tavelin
