#pragma once

// The inspector's code and stack panes and its status line, as JSON for the page: read from the
// machine through the window inspector's own Qt-free view, so both show the same lines.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "assembler/line_map.h"
#include "machine/machine_state.h"
#include "processor/breakpoints.h"

namespace tavelin::web {

// The addresses of the code pane's lines around the anchor (pc during a run, Next otherwise). They stay
// while the anchor moves inside them, so a loop does not make them jump: between steps until the anchor
// nears their end, during a run while it is among them.
class code_lines {
public:
    static constexpr int lines = 12;
    static constexpr int lines_before_anchor = 4;
    static constexpr int keep_lines_after_anchor = 4;

    const std::vector<std::int32_t>& follow(const machine_state& m);
    void forget() { addresses_.clear(); }

private:
    std::vector<std::int32_t> addresses_;
};

// {"status": message, "code": [{"address", "line", "note": message or null, "stop", "at"}...],
//  "stack": [{"cells": "87FD 87FE", "word": "8203"}...]}: the lines as the window's code pane writes
// them ("8202  06 07     MVI B,07H", with the loaded program's labels and names when there is one), with
// what the board does differently, and the eight words above SP.
std::string inspection_json(const machine_state& m, const breakpoint_set& stops, std::size_t replays,
                            const assembler::line_map* program, code_lines& code);

} // namespace tavelin::web
