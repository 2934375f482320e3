#pragma once

// Programs saved and loaded as Intel HEX, the text format 8080 assemblers write: records
// ":LLAAAATT<data>CC". Read are data records (00), the end record (01, ":00000001FF"), the extended
// segment (02) and extended linear (04) address records that move the data records after them, and the
// start address records (03 CS:IP, 05 linear) that linkers add. Written are data and end records only,
// which every tool reads.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cell_range.h"
#include "machine_state.h"
#include "user_message.h"

namespace tavelin {

// A program read from an Intel HEX text. Never empty: a text without data bytes is refused.
struct hex_image {
    std::vector<std::pair<int, std::string>> bytes; // address, two upper-case hex digits; in file order
    int first_address = memory_first;               // address of the first data byte in the file
    std::optional<std::int64_t> start_address;      // from a start address record (03 or 05), if any

    // The start address when the file has one inside memory, else the first data byte's address: where
    // the panel opens after a load.
    int open_address() const noexcept;
    // A start address the file gives outside memory, which a load ignores.
    bool start_outside_memory() const noexcept;
};

struct hex_parse_result {
    std::optional<hex_image> image; // set only when the whole text is sound
    user_message error;             // otherwise "line N: <fault>"; empty on success
};

// Reads a whole Intel HEX text. Any fault refuses the whole text and names its line (1-based, blank
// lines counted). Tolerated: blank lines, spaces/tabs/CR around a record, LF or CRLF line ends, no final
// line end, lower-case digits, a UTF-8 byte-order mark, and the Ctrl-Z padding old CP/M tools leave after
// the end record. A data byte's address is the base of the last 02 or 04 record before it (0 without one)
// plus the record's address plus its place in the record, and must lie in memory. Records may overlap;
// their bytes are kept in file order, so a later one wins when loaded. A second start address record is
// refused unless it repeats the first.
hex_parse_result parse_intel_hex(std::string_view text);

// Writes the cells first..last (clamped to 8000..87FF) as data records of bytes_per_record bytes
// (clamped to 1..255), upper case, one record a line, then the end record. A cell is written as
// cell_byte of its text; a cell that has none (not a byte at all) is left out and the record is cut
// around it, so loading the file leaves that cell as it finds it.
std::string write_intel_hex(const machine_state& m, int first, int last, int bytes_per_record = 16);
// The same for several ranges, one after another, with one end record: the cells between them are left
// out, as Intel HEX allows.
std::string write_intel_hex(const machine_state& m, const cell_ranges& ranges, int bytes_per_record = 16);

// Writes every byte of the image through cell, in file order, as if typed: outside run mode each write
// echoes into the display buffer and every write moves current_address. Nothing else changes.
void load_image(machine& m, const hex_image& image);

// Parses the text and, only when it is sound, loads it. A refused text leaves the machine untouched.
hex_parse_result load_intel_hex(machine& m, std::string_view text);

// A cell's text as a byte, read as the indicator reads a segment code: two hex digits of either case
// upper-cased ("5d" -> "5D"), one digit with "0" in front, the empty text as "00" (a dark digit).
// Anything else is no byte.
std::optional<std::string> cell_byte(std::string_view content);

} // namespace tavelin
