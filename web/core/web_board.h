#pragma once

// The board as the web page runs it: the machine, its breakpoints and step-back history, and the
// panel_port the processor and the monitor call out through. The page's presses arrive as event codes
// from a queue; the indicators, lamps and levers go out through callbacks whenever they change. Plain
// C++, so the same class runs natively in the tests and in the browser's worker.

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "assembler/line_map.h"
#include "board_events.h"
#include "history/instruction_history.h"
#include "machine/intel_hex.h"
#include "machine/machine_state.h"
#include "machine/panel_port.h"
#include "monitor/program_transfer.h"
#include "processor/breakpoints.h"

namespace tavelin::web {

struct board_io {
    std::function<int()> next_event; // the next queued event code, or -1 when none
    std::function<double()> now_ms;  // a monotonic clock in milliseconds
    std::function<void(int position, std::string_view code)> code_changed; // two upper-case characters
    std::function<void(lamp which, bool lit)> lamp_changed;
    std::function<void(bool power_on, bool step_position)> switches_changed;
    std::function<void(std::string_view intel_hex)> memory_kept; // the kept memory, to store for a later restore
    std::function<void()> running_view; // a few times a second while a program runs, for the inspector
};

class web_board final : public panel_port {
public:
    // Each pump lasts this long on now_ms, so the calibration counts pumps of one fixed period that a
    // browser's clock (5 µs steps when cross-origin isolated) can time.
    static constexpr std::int64_t pump_period_us = 10;
    // How often a running program's state goes out to the inspector.
    static constexpr double running_view_period_ms = 200;

    explicit web_board(board_io io);
    ~web_board() override;
    web_board(const web_board&) = delete;
    web_board& operator=(const web_board&) = delete;

    // The window's start-up: INI, the calibration, the caption.
    void start();
    // Handles every queued event (outside a run); a run key's press returns once the program has stopped.
    void drain();
    // One event, as the panel's handlers take it.
    void handle(int event);

    // Steps back over the last instruction executed, or replays the last one stepped back, and shows the
    // board as it then stands.
    instruction_history::outcome step_back(bool forward);

    // Loads a program as the window's Open does: its cells count as the user's, for kept memory. The
    // editor's program comes with its names, which the code pane shows until a power-off or another load.
    void load(const hex_image& image, std::optional<assembler::line_map> program = std::nullopt);
    // The kept memory: the cells the user changed since the last power-off, as Intel HEX, handed to
    // memory_kept when any changed since it was last handed on. The page keeps it after every change
    // while no program runs and before a power-off refills memory; an earlier copy stays while
    // nothing was changed, since it may hold the work of an earlier visit.
    void keep_memory();

    tavelin::machine& machine() noexcept { return m_; }
    breakpoint_set& breakpoints() noexcept { return stops_; }
    instruction_history& history() noexcept { return history_; }
    const assembler::line_map* program() const noexcept { return program_ ? &*program_ : nullptr; }
    const std::string& caption() const noexcept { return caption_; }
    const std::array<std::string, 8>& codes() const noexcept { return codes_; }
    bool lamp_lit(lamp which) const noexcept { return lamps_[static_cast<std::size_t>(which)]; }
    std::int64_t pumps() const noexcept { return pumps_; }

    // panel_port
    void show_code(int position, std::string_view code) override;
    void show_lamp(lamp which, bool lit) override;
    void pump_events() override;
    void start_calibration_timer(int interval_ms) override;
    bool calibration_timer_running() override;
    std::int64_t clock_ns() override;
    void tell_starter(const user_message& line) override;
    void append_caption(std::string_view text) override;
    void show_power_switch(bool on) override;
    void show_step_switch(bool step) override;

private:
    void act(event_kind kind, int argument);
    // now_ms in whole microseconds. A browser's clock steps by 5 µs, but its readings in milliseconds are
    // not exact in binary: a due time in milliseconds falls just past the step it means, and the pump
    // would last a step longer.
    std::int64_t now_us() { return std::llround(io_.now_ms() * 1000); }

    board_io io_;
    tavelin::machine m_;
    breakpoint_set stops_;
    instruction_history history_;
    user_edits edits_;
    std::optional<assembler::line_map> program_; // the names of the program the editor loaded
    unsigned long kept_generation_ = 0;          // the edits' generation when memory was last kept
    std::array<std::string, 8> codes_;
    std::array<bool, 5> lamps_{};
    std::string caption_;
    double timer_due_ms_ = 0;
    std::int64_t last_pump_us_ = 0;
    double running_view_due_ms_ = 0;
    std::int64_t pumps_ = 0;
    bool power_shown_ = false;
    bool step_shown_ = true;
};

// A segment code as the indicator stores it: padded to two characters with a leading "0", upper case.
std::string stored_code(std::string_view code);

} // namespace tavelin::web
