#pragma once

// Hex text for the clipboard: bytes pasted in as "3E 05 E7", and a program copied out as an address
// listing for a lab report.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cell_range.h"
#include "intel_hex.h"
#include "machine_state.h"
#include "user_message.h"

namespace tavelin {

// Hex bytes separated by spaces, tabs or line breaks ("3E 05 E7", "3e\n05"), each one or two digits of
// either case; returns them as two upper-case digits. The first token that is no such byte, or a text
// without any byte, gives nothing and a message naming the token and its line and column.
std::optional<std::vector<std::string>> parse_hex_bytes(std::string_view text, user_message& error);

// Copy's listing read back: lines "8200: 3E 05 E7", each with the address of its first byte, then bytes as
// parse_hex_bytes reads them; blank lines skipped. Gives the bytes at their addresses, in text order, the
// first address that of the first line; or nothing and a message naming the line (and column) of the
// first fault: a line without its address, an address outside memory, a token that is no byte, bytes
// that run past the end of memory.
std::optional<hex_image> parse_hex_listing(std::string_view text, user_message& error);

// Whether a text is in the listing form: its first word is a four-digit address followed by ':'.
bool is_hex_listing(std::string_view text);

// The cells from `from` up to and including the next E7 (the return to the monitor), at most
// listing_byte_limit bytes and never past 87FF, as lines of eight: "8200: 3E 05 E7\n". Cells are shown as
// cell_byte shows them; a cell whose text is no byte shows as "??". Reads memory directly: no echo, and
// current_address stays as it is. An address outside memory gives an empty text.
inline constexpr int listing_byte_limit = 64;
inline constexpr int listing_bytes_per_line = 8;
std::string hex_listing(const machine_state& m, int from);
// The cells of the ranges in the same form, each range from its own line on.
std::string hex_listing(const machine_state& m, const cell_ranges& ranges);

} // namespace tavelin
