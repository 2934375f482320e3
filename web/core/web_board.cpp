/*
 * Runs the board behind the web page: queued event codes become calls to the panel handlers, and
 * what those show comes back through the panel_port methods, which pass it on to the page's
 * callbacks. A run key's handler stays inside its call until the program stops, so pump_events
 * takes further events meanwhile and handle can be entered again from within itself. Codes and
 * lamps are cached here, and only changes to them are sent out. User edits are tracked around each
 * press so that changed memory can be handed to the page.
 */
#include "web_board.h"

#include <cctype>
#include <cstdio>
#include <utility>

#include "machine/hex_text.h"
#include "machine/memory.h"
#include "monitor/keypad.h"
#include "processor/execution.h"

namespace tavelin::web {

// Pads on the left, then raises the case: "f" becomes "0F". A code longer than two characters
// keeps its length.
std::string stored_code(std::string_view code)
{
    std::string text(code);
    while (text.size() < 2) text.insert(text.begin(), '0');
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

web_board::web_board(board_io io) : io_(std::move(io))
{
    // show_code reads the first two characters of the stored code without checking its length, so
    // each entry must hold two from the start.
    codes_.fill("00");
    history_.attach(m_);
}

// The machine still exists here, as members are destroyed only after this body has run.
web_board::~web_board() { history_.detach(m_); }

void web_board::start() { Form_Load(m_, *this); }

void web_board::drain()
{
    for (int event = io_.next_event(); event >= 0; event = io_.next_event()) handle(event);
    if (!running(m_)) keep_memory();
}

void web_board::handle(int event)
{
    // The kind sits above the low byte and the argument in it: 0x0203 gives kind 2 and argument 3.
    const auto kind = static_cast<event_kind>(event >> 8);
    const int argument = event & 0xFF;
    // Power-off refills memory: the typed cells are kept first.
    if (kind == event_kind::power_lever && argument == 1) keep_memory();
    // The watch is a local, so an event handled during a run keeps its own and leaves the outer
    // press's watch alone.
    const user_edits::watch before = edits_.before_press(m_);
    act(kind, argument);
    edits_.after_press(before, m_);
}

void web_board::act(event_kind kind, int argument)
{
    switch (kind) {
    case event_kind::key_press: {
        // The argument can be as high as 255, so it is checked before it indexes the role table.
        if (argument >= static_cast<int>(key_roles.size())) return;
        const std::string_view role = key_roles[static_cast<std::size_t>(argument)];
        if (role.size() == 1)
            button_hex_MouseDown(m_, *this, hex_digit_value(role[0]));
        else if (role == "reg")
            button_reg_MouseDown(m_, *this);
        else if (role == "mem")
            button_mem_MouseDown(m_, *this);
        else if (role == "brk")
            button_brk_MouseDown(m_, *this);
        else if (role == "clr")
            button_clr_MouseDown(m_, *this);
        else if (role == "rst")
            button_rst_MouseDown(m_, *this);
        else if (role == "step")
            button_step_MouseDown(m_, *this);
        else if (role == "run") {
            stops_.forget_last_run();
            button_run_MouseDown(m_, *this, stops_);
        } else if (role == "addr")
            button_addr_MouseDown(m_, *this);
        else if (role == "next")
            button_next_MouseDown(m_, *this);
        break;
    }
    case event_kind::key_release:
        // The remainder keeps the index inside the role table for any argument byte.
        if (key_roles[static_cast<std::size_t>(argument) % key_roles.size()] != "rst")
            button_MouseUp(m_); // RST has no release
        break;
    case event_kind::power_lever: {
        // Read before the handler changes it, so that only a real change from on to off clears the
        // breakpoints and names. Argument 1 is the press for which handle has already kept the
        // memory.
        const bool was_on = m_.power_on;
        if (argument == 0)
            switchOFF_MouseDown(m_, *this);
        else
            switchON_MouseDown(m_, *this);
        if (was_on && !m_.power_on) { // breakpoints and the program's names are kept until then
            stops_.clear();
            program_.reset();
        }
        break;
    }
    case event_kind::step_lever:
        if (argument == 0)
            edit_MouseDown(m_, *this);
        else
            run_MouseDown(m_, *this);
        break;
    case event_kind::continue_run:
        stops_.forget_last_run();
        tavelin::continue_run(m_, *this, stops_);
        break;
    case event_kind::step_over:
        stops_.forget_last_run();
        tavelin::step_over(m_, *this, stops_);
        break;
    }
}

void web_board::load(const hex_image& image, std::optional<assembler::line_map> program)
{
    // Assigned even when empty, so loading a file without names drops those of the program before
    // it.
    program_ = std::move(program);
    load_program(m_, *this, image);
    // The order matters: the cells must be in the machine and marked as edits before keep_memory,
    // which writes the edited ranges out of the machine's memory.
    edits_.changed(image);
    keep_memory();
}

void web_board::keep_memory()
{
    if (!edits_.any() || edits_.generation() == kept_generation_) return;
    // Once a generation is recorded, further calls do nothing until the edits reach another one.
    kept_generation_ = edits_.generation();
    if (io_.memory_kept) io_.memory_kept(write_intel_hex(m_, edits_.ranges()));
}

instruction_history::outcome web_board::step_back(bool forward)
{
    const instruction_history::outcome outcome = forward ? history_.replay(m_) : history_.step_back(m_);
    // Any outcome but done returns with the panel left as it was.
    if (outcome != instruction_history::outcome::done) return outcome;
    display(m_, *this);
    show_lamp(lamp::carry, m_.flag_cy);
    show_lamp(lamp::zero, m_.flag_z);
    return outcome;
}

void web_board::show_code(int position, std::string_view code)
{
    if (position < 0 || position >= 8) return;
    std::string& shown = codes_[static_cast<std::size_t>(position)];
    // A running program rewrites the same codes after every instruction: only changes go out.
    if (code.size() == 2 && shown[0] == std::toupper(static_cast<unsigned char>(code[0])) &&
        shown[1] == std::toupper(static_cast<unsigned char>(code[1])))
        return;
    std::string text = stored_code(code);
    // Catches what the quick test above lets through, such as a one-character "6" when "06" is
    // already shown.
    if (text == shown) return;
    shown = std::move(text);
    if (io_.code_changed) io_.code_changed(position, shown);
}

void web_board::show_lamp(lamp which, bool lit)
{
    bool& shown = lamps_[static_cast<std::size_t>(which)];
    // The lamps start as unlit, so putting out a lamp that was never lit sends nothing.
    if (shown == lit) return;
    shown = lit;
    if (io_.lamp_changed) io_.lamp_changed(which, lit);
}

void web_board::pump_events()
{
    ++pumps_;
    // One event a pump: a press and its release queued together still reach the program as two edges,
    // an instruction apart, so a short tap is never lost.
    if (const int event = io_.next_event(); event >= 0) handle(event);
    // The pump lasts its period, the instructions since the previous pump included; after a pause longer
    // than a period it returns at once.
    const std::int64_t due = last_pump_us_ + pump_period_us;
    // If the last pump ended at 1000 µs and 4 µs have passed since, the loop spins for the other
    // 6, up to 1010.
    std::int64_t now = now_us();
    while (now < due) now = now_us();
    // The time reached is stored, not the due time, so a long pause is not made up by a burst of
    // short pumps.
    last_pump_us_ = now;
    const double now_ms = static_cast<double>(now) / 1000;
    // The run is tested after the event was handled, since that event may have ended it.
    if (now_ms >= running_view_due_ms_ && running(m_) && io_.running_view) {
        running_view_due_ms_ = now_ms + running_view_period_ms;
        io_.running_view();
    }
}

// Only a deadline is stored; nothing fires, and the caller has to poll calibration_timer_running.
void web_board::start_calibration_timer(int interval_ms) { timer_due_ms_ = io_.now_ms() + interval_ms; }

bool web_board::calibration_timer_running() { return io_.now_ms() < timer_due_ms_; }

// Milliseconds to nanoseconds: 1.5 becomes 1500000.
std::int64_t web_board::clock_ns() { return static_cast<std::int64_t>(io_.now_ms() * 1e6); }

void web_board::tell_starter(const user_message& line)
{
    std::fprintf(stderr, "%s\n", line.english().c_str()); // the browser's console
}

void web_board::append_caption(std::string_view text) { caption_ += text; }

void web_board::show_power_switch(bool on)
{
    power_shown_ = on;
    // The callback takes both switches, so the other one is sent from its stored position. Unlike
    // codes and lamps, an unchanged position is sent again.
    if (io_.switches_changed) io_.switches_changed(power_shown_, step_shown_);
}

void web_board::show_step_switch(bool step)
{
    step_shown_ = step;
    if (io_.switches_changed) io_.switches_changed(power_shown_, step_shown_);
}

} // namespace tavelin::web
