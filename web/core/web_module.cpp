// The board's C++ core as a WebAssembly module for the page's worker. The worker sets Module.boardIo
// (nextEvent, codeChanged, lampChanged, switchesChanged, memoryKept, runningView) before it calls start().

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <emscripten.h>
#include <emscripten/bind.h>

#include "assembler/assembler.h"
#include "board_events.h"
#include "board_json.h"
#include "inspection.h"
#include "machine/intel_hex.h"
#include "machine/hex_text.h"
#include "machine/memory.h"
#include "monitor/program_transfer.h"
#include "web_board.h"

namespace {

// clang-format off
EM_JS(int, js_next_event, (), { return Module.boardIo.nextEvent(); });
EM_JS(void, js_code_changed, (int position, int high, int low), {
    Module.boardIo.codeChanged(position, String.fromCharCode(high, low));
});
EM_JS(void, js_lamp_changed, (int which, int lit), { Module.boardIo.lampChanged(which, lit !== 0); });
EM_JS(void, js_switches_changed, (int power, int step), {
    Module.boardIo.switchesChanged(power !== 0, step !== 0);
});
EM_JS(void, js_memory_kept, (const char* hex), { Module.boardIo.memoryKept(UTF8ToString(hex)); });
EM_JS(void, js_running_view, (), { Module.boardIo.runningView(); });
// clang-format on

std::unique_ptr<tavelin::web::web_board> board;

tavelin::web::web_board& the_board()
{
    if (!board) {
        tavelin::web::board_io io;
        io.next_event = [] { return js_next_event(); };
        io.now_ms = [] { return emscripten_get_now(); };
        io.code_changed = [](int position, std::string_view code) { js_code_changed(position, code[0], code[1]); };
        io.lamp_changed = [](tavelin::lamp which, bool lit) { js_lamp_changed(static_cast<int>(which), lit); };
        io.switches_changed = [](bool power, bool step) { js_switches_changed(power, step); };
        io.memory_kept = [](std::string_view hex) { js_memory_kept(std::string(hex).c_str()); };
        io.running_view = [] { js_running_view(); };
        board = std::make_unique<tavelin::web::web_board>(std::move(io));
    }
    return *board;
}

void start() { the_board().start(); }
void drain() { the_board().drain(); }
std::string caption() { return the_board().caption(); }
std::string state() { return tavelin::web::state_json(the_board().machine()); }
double pumps() { return static_cast<double>(the_board().pumps()); }

tavelin::web::code_lines code;

std::string inspection()
{
    tavelin::web::web_board& b = the_board();
    return tavelin::web::inspection_json(b.machine(), b.breakpoints(), b.history().replays_available(), b.program(),
                                         code);
}

std::string key_roles()
{
    std::string out = "[";
    for (std::size_t i = 0; i < tavelin::web::key_roles.size(); ++i) {
        if (i > 0) out += ',';
        out += tavelin::web::json_string(tavelin::web::key_roles[i]);
    }
    return out + "]";
}

// The segment code the board shows for each hex digit, {"0":"3F",...}: what the page decodes digits by.
std::string digit_segments()
{
    std::string out = "{";
    for (const char digit : std::string_view("0123456789ABCDEF")) {
        if (out.size() > 1) out += ',';
        out += tavelin::web::json_string(std::string(1, digit)) + ':' +
               tavelin::web::json_string(tavelin::convert(std::string_view(&digit, 1)));
    }
    return out + "}";
}

// The names of the last program assembled without errors, for the code pane once the editor loads it.
std::optional<tavelin::assembler::line_map> assembled_names;

std::string assemble(const std::string& source)
{
    const tavelin::assembler::assembly result = tavelin::assembler::assemble(source);
    assembled_names.reset();
    if (result.count(tavelin::assembler::severity::error) == 0) assembled_names.emplace(result);
    return tavelin::web::assembly_json(result);
}

// The editor's assembled bytes, [[address, byte]...], loaded as a program file is, with the names of
// the assembly: an empty answer, or why not.
std::string load_bytes(const std::string& json_pairs)
{
    tavelin::hex_image image;
    int address = -1;
    for (std::size_t i = 0; i < json_pairs.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(json_pairs[i]))) continue;
        std::size_t end = i;
        const int number = std::stoi(json_pairs.substr(i), &end);
        i += end - 1;
        if (address < 0) {
            address = number;
            continue;
        }
        image.bytes.emplace_back(address, tavelin::hex_width(number, 2));
        address = -1;
    }
    if (image.bytes.empty()) return "no bytes";
    image.first_address = image.bytes.front().first;
    the_board().load(image, std::exchange(assembled_names, std::nullopt));
    return "";
}

// An Intel HEX text loaded: an empty answer, or the message why it was refused.
std::string load_hex(const std::string& text)
{
    const tavelin::hex_parse_result parsed = tavelin::parse_intel_hex(text);
    if (!parsed.image) return tavelin::web::message_json(parsed.error);
    the_board().load(*parsed.image);
    return "";
}

// What an Intel HEX text would load, for the question before it: {"first", "last", "bytes", "opens"}
// as four-digit addresses and a count, or {"error": message}.
std::string hex_extent(const std::string& text)
{
    const tavelin::hex_parse_result parsed = tavelin::parse_intel_hex(text);
    if (!parsed.image) return "{\"error\":" + tavelin::web::message_json(parsed.error) + "}";
    int lowest = tavelin::memory_last;
    int highest = tavelin::memory_first;
    for (const auto& [address, byte] : parsed.image->bytes) {
        lowest = std::min(lowest, address);
        highest = std::max(highest, address);
    }
    return "{\"first\":" + tavelin::web::json_string(tavelin::hex_width(lowest, 4)) +
           ",\"last\":" + tavelin::web::json_string(tavelin::hex_width(highest, 4)) +
           ",\"bytes\":" + std::to_string(parsed.image->bytes.size()) +
           ",\"opens\":" + tavelin::web::json_string(tavelin::hex_width(parsed.image->open_address(), 4)) + "}";
}

// The cells of ranges such as "8200-82FF 8300" as Intel HEX: {"hex": ...} or {"error": message}.
std::string save_hex(const std::string& ranges_text)
{
    tavelin::user_message error;
    const std::optional<tavelin::cell_ranges> ranges = tavelin::parse_cell_ranges(ranges_text, error);
    if (!ranges) return "{\"error\":" + tavelin::web::message_json(error) + "}";
    return "{\"hex\":" + tavelin::web::json_string(tavelin::write_intel_hex(the_board().machine(), *ranges)) + "}";
}

// 0 done, 1 a program runs, 2 nothing to step back, 3 nothing to replay.
int step_back() { return static_cast<int>(the_board().step_back(false)); }
int replay() { return static_cast<int>(the_board().step_back(true)); }

void toggle_breakpoint(int address)
{
    if (the_board().machine().power_on) the_board().breakpoints().toggle(address);
}

std::string breakpoints()
{
    std::string out = "[";
    for (const std::int32_t address : the_board().breakpoints().addresses()) {
        if (out.size() > 1) out += ',';
        out += std::to_string(address);
    }
    return out + "]";
}

} // namespace

EMSCRIPTEN_BINDINGS(tavelin_board)
{
    emscripten::function("start", &start);
    emscripten::function("drain", &drain);
    emscripten::function("caption", &caption);
    emscripten::function("state", &state);
    emscripten::function("pumps", &pumps);
    emscripten::function("keyRoles", &key_roles);
    emscripten::function("digitSegments", &digit_segments);
    emscripten::function("assemble", &assemble);
    emscripten::function("loadBytes", &load_bytes);
    emscripten::function("loadHex", &load_hex);
    emscripten::function("hexExtent", &hex_extent);
    emscripten::function("inspection", &inspection);
    emscripten::function("saveHex", &save_hex);
    emscripten::function("stepBack", &step_back);
    emscripten::function("replay", &replay);
    emscripten::function("toggleBreakpoint", &toggle_breakpoint);
    emscripten::function("breakpoints", &breakpoints);
}
