// The board's C++ core as a WebAssembly module for the page's worker. The worker sets Module.boardIo
// (nextEvent, codeChanged, lampChanged, switchesChanged) before it calls start().

#include <memory>
#include <string>

#include <emscripten.h>
#include <emscripten/bind.h>

#include "assembler/assembler.h"
#include "board_events.h"
#include "board_json.h"
#include "machine/intel_hex.h"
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
        board = std::make_unique<tavelin::web::web_board>(std::move(io));
    }
    return *board;
}

void start() { the_board().start(); }
void drain() { the_board().drain(); }
std::string caption() { return the_board().caption(); }
std::string state() { return tavelin::web::state_json(the_board().machine()); }
double pumps() { return static_cast<double>(the_board().pumps()); }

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

std::string assemble(const std::string& source)
{
    return tavelin::web::assembly_json(tavelin::assembler::assemble(source));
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
}
