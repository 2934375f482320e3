#pragma once

// Where an assembled program's source lines went in memory, and its symbols by value: the editor puts
// breakpoints and the mark of Next on source lines with it, and the code view names labels and
// operands with it. Built from the per-line results the listing prints.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "assembler.h"

namespace tavelin::assembler {

class line_map {
public:
    line_map() = default;
    explicit line_map(const assembly& program);

    // The line (1-based) whose bytes hold the address, 0 when no line wrote it. Where lines wrote the
    // same cell, the last one counts, as memory ends up holding its byte.
    int line_at(std::int32_t address) const;
    // The address of a line's first byte, -1 for a line that wrote none.
    std::int32_t first_address(int line) const;
    // How many bytes a line wrote.
    int length(int line) const;

    // The label defined at the address (the first one in the source when there are several), else empty.
    std::string_view label_at(std::int32_t address) const;
    // A name for a word an instruction carries: the label at that address, else an EQU of that value.
    std::string_view name_of(std::int32_t value) const;
    // The length of the longest label, 0 for a program without labels.
    std::size_t longest_label() const { return longest_label_; }

private:
    struct span {
        std::int32_t first = -1;
        int length = 0;
    };
    std::vector<span> lines_;                    // by line - 1
    std::vector<int> owner_;                     // by address - memory_first: the line, 0 for none
    std::map<std::int32_t, std::string> labels_; // by address
    std::map<std::int32_t, std::string> values_; // EQU names by value
    std::size_t longest_label_ = 0;
};

} // namespace tavelin::assembler
