#pragma once

// One program on a fresh board, prepared and run as a student does it on the panel, through the
// panel's own key handlers and the processor's run loop, unpaced.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "key_windows.h"
#include "machine/intel_hex.h"
#include "machine/machine_state.h"
#include "machine/panel_port.h"
#include "program_input.h"
#include "run_result.h"

namespace tavelin::runner {

// A cell typed in MEM mode before the run.
struct typed_cell {
    int address = 0;
    std::string value; // two hex digits

    bool operator==(const typed_cell&) const = default;
};

struct board_settings {
    std::optional<int> from; // start address; otherwise the file's
    std::int64_t max_instructions = 10'000'000;
    std::uint64_t seed = 1;                  // of the random memory fill
    std::optional<std::string> hold;         // a board key held for the whole run ("5", "NEXT", ...)
    std::vector<key_window> keys;            // keys pressed and let go of during the run, not with hold
    std::vector<typed_cell> memory;          // cells typed in after the load, before RST
    std::vector<int> reported_cells;         // cells read off the board after the run, in this order
    const std::atomic<bool>* stop = nullptr; // once set, a run ends at its next instruction, cut short
};

// Where the run starts: --from, else the file's start address record when it lies in memory, else the
// address of its first data byte (where the panel opens after Open).
int start_address(const hex_image& image, const std::optional<int>& from);

// The stop of a run that no one stops.
inline constinit const std::atomic<bool> never_stopped{false};

// The window of an unpaced run: nothing is shown and a pump has no events to process. Every instruction
// pumps once, so the pump is where a stop reaches the run, for one load and a test: once the stop flag is
// set it presses RST, which ends the run after the instruction in progress, as on the panel.
class quiet_port final : public panel_port {
public:
    quiet_port() = default;
    quiet_port(machine& m, const std::atomic<bool>* stop) noexcept;
    void show_code(int, std::string_view) override {}
    void show_lamp(lamp, bool) override {}
    void pump_events() override
    {
        if (stop_->load(std::memory_order_relaxed)) [[unlikely]]
            cut_short();
    }
    void start_calibration_timer(int) override {}
    bool calibration_timer_running() override { return false; }
    void append_caption(std::string_view) override {}
    void show_power_switch(bool) override {}
    void show_step_switch(bool) override {}

    // Whether the stop ended the run.
    bool was_cut_short() const noexcept { return cut_; }

private:
    void cut_short();

    machine* board_ = nullptr;
    const std::atomic<bool>* stop_ = &never_stopped;
    bool cut_ = false;
};

// Everything of run_program before RUN, on a new machine_state: the settings' cells typed in after the
// load as MEM typing writes them, each stretch of cells that follow each other from its first address.
void prepare_board(machine& m, panel_port& port, const hex_image& image, const board_settings& settings);

// RUN on a prepared board until the run stops, and the result read off the board.
run_result run_prepared(const std::string& file, machine& m, panel_port& port, const board_settings& settings);

// The start-up sequence without its calibration (INI with the seeded fill, A named), power on, the
// file loaded as Open loads it, key_code "FF" as after a key release, RST, the start address typed on
// the hex keys in "addr" mode (skipped for 8200), then RUN until the program's E7, the end of memory,
// a self-jump or the budget. The held key is pressed just after RUN starts and never released; the
// keys' windows press and release their keys between instructions at their counts.
run_result run_program(const std::string& file, const hex_image& image, const board_settings& settings);

// run_program on a run that settings.stop may cut short: empty when it did.
std::optional<run_result> run_unless_stopped(const std::string& file, const hex_image& image,
                                             const board_settings& settings);

// The result of a file that did not load: "not loaded", its error, and nothing of a board.
run_result not_loaded_result(const program_input& input);

// The result of one file named on the command line, with its warnings: not_loaded_result, or its run,
// empty when settings.stop cut that short.
std::optional<run_result> run_input(const program_input& input, const board_settings& settings);

} // namespace tavelin::runner
