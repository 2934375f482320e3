#pragma once

// The assembler: Intel 8080 source text to the bytes of the board's memory, in two passes (addresses,
// then bytes), with every error and the board's own pitfalls reported by line and column.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "diagnostic.h"

namespace tavelin::assembler {

// Programs start here until an ORG says otherwise, as on the board.
inline constexpr int default_origin = 0x8200;
// At most this many errors are reported; then one too_many_errors.
inline constexpr int error_bound = 50;

// What one source line became.
struct line_result {
    enum class shown { nothing, address, value };
    shown shows = shown::nothing;    // the listing's first column: an address, an EQU's value, or blank
    std::int64_t number = 0;         // that address or value
    std::vector<std::uint8_t> bytes; // written from the address on
};

struct symbol {
    std::string name;
    std::int64_t value = 0;
    int line = 0;
    bool is_label = true; // else defined by EQU
};

struct assembly {
    std::vector<diagnostic> diagnostics; // in source order
    std::vector<line_result> lines;      // one per source line
    std::vector<symbol> symbols;         // sorted by name; those with a known value
    std::optional<int> start_address;    // from END address

    bool has_errors() const noexcept;
    // Errors or warnings of the source; the note that reporting stopped at the bound is not counted.
    int count(severity level) const noexcept;

    // Every written byte with its address, in source order.
    std::vector<std::pair<int, std::uint8_t>> bytes() const;
    // Address of the first written byte in source order, or the start address when END gives one; the
    // default origin for a program without bytes.
    int first_address() const noexcept;
};

assembly assemble(std::string_view source);

// The source cut into lines as the assembler numbers them: LF, CRLF or (old Macintosh files) CR ends,
// a leading UTF-8 byte-order mark and the Ctrl-Z padding of CP/M files dropped.
std::vector<std::string_view> source_lines(std::string_view source);

} // namespace tavelin::assembler
