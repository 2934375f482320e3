/*
 * Builds one JSON text from the machine's state: a status message, the code lines and the stack
 * words. The caller owns the code_lines object and passes it in on each call, since it remembers
 * which addresses were listed last time. Rows are written by hand as JSON, with texts going
 * through json_string or message_json.
 */
#include "inspection.h"

#include <algorithm>

#include "board_json.h"
#include "inspector/view/board_status.h"
#include "inspector/view/machine_view.h"
#include "inspector/view/named_code.h"
#include "machine/hex_text.h"
#include "processor/disassembler.h"

namespace tavelin::web {

namespace {

constexpr int stack_words_shown = 8;

} // namespace

const std::vector<std::int32_t>& code_lines::follow(const machine_state& m)
{
    const std::int32_t anchor = inspector::code_anchor(m);
    if (!addresses_.empty()) {
        // Decoded again from the same first line: a program may have written over the code.
        addresses_ = inspector::code_from(m, addresses_.front(), lines);
        // With 12 addresses and no run, last_kept is 12 - 4 = 8, so an anchor at index 9 or later
        // drops the list. During a run it is 11, so only an anchor missing from the list does.
        const auto found = std::find(addresses_.begin(), addresses_.end(), anchor);
        const auto last_kept =
            static_cast<std::ptrdiff_t>(addresses_.size()) - (running(m) ? 1 : keep_lines_after_anchor);
        if (found == addresses_.end() || found - addresses_.begin() > last_kept) addresses_.clear();
    }
    // An anchor outside memory leaves the list empty, and the page then gets an empty code array.
    if (addresses_.empty() && anchor >= memory_first && anchor <= memory_last)
        addresses_ = inspector::code_addresses(m, anchor, lines_before_anchor, lines);
    return addresses_;
}

// A null program selects the plain code line instead of the one with names. The call may change
// code, because follow moves its list.
std::string inspection_json(const machine_state& m, const breakpoint_set& stops, std::size_t replays,
                            const assembler::line_map* program, code_lines& code)
{
    std::string out = "{\"status\":" + message_json(inspector::status_text(inspector::status_of(m, stops, replays)));
    out += ",\"code\":[";
    const std::int32_t anchor = inspector::code_anchor(m);
    bool first = true;
    for (const std::int32_t address : code.follow(m)) {
        if (!first) out += ',';
        first = false;
        const disassembly instruction = disassemble_at(m, address);
        const user_message note = note_message(instruction);
        out += "{\"address\":" + std::to_string(address) + ",\"line\":" +
               json_string(program != nullptr ? inspector::named_code_line(m, address, instruction, *program)
                                              : code_line(m, address, instruction));
        out += ",\"note\":" + (note.empty() ? std::string("null") : message_json(note));
        out += ",\"stop\":" + std::string(stops.contains(address) ? "true" : "false");
        out += ",\"at\":" + std::string(address == anchor ? "true" : "false") + "}";
    }
    out += "],\"stack\":[";
    first = true;
    for (const inspector::stack_word& word : inspector::stack_words(m, stack_words_shown)) {
        if (!first) out += ',';
        first = false;
        // A stack word covers two cells, so the label joins its address and the next one.
        out += "{\"cells\":" + json_string(hex_width(word.address, 4) + " " + hex_width(word.address + 1, 4));
        out += ",\"word\":" + json_string(word.value) + "}";
    }
    return out + "]}";
}

} // namespace tavelin::web
