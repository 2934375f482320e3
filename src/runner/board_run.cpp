/*
 * Runs one program on a simulated board and reads the outcome back as a run_result. The board is
 * driven through the panel's own key handlers, so prepare_board must call them in the order given:
 * power on, load, typed cells, RST, start address. run_prepared then turns the key settings into
 * callbacks for the run loop and passes the loop's count to result_of. quiet_port takes the
 * window's place and carries a stop request into the run by pressing RST, after which
 * run_unless_stopped drops the result.
 */
#include "board_run.h"

#include <array>
#include <functional>

#include "machine/hex_text.h"
#include "machine/memory.h"
#include "machine/registers.h"
#include "monitor/keypad.h"
#include "monitor/program_transfer.h"
#include "processor/execution.h"
#include "seeded_fill.h"

namespace tavelin::runner {

namespace {

constexpr int reset_address = 0x8200;

// The settings' cells typed in: for each stretch of cells that follow each other, its first address
// opened and its bytes written as MEM, the digits and NEXT write them.
void type_cells(machine& m, panel_port& port, const std::vector<typed_cell>& cells)
{
    // Stretches follow the list's own order: 8300, 8301, 8400 gives one of two cells and one of a
    // single cell, and a descending or repeated address starts a new one. Since end is at least i
    // + 1, the loop moves on at each pass.
    for (std::size_t i = 0; i < cells.size();) {
        std::size_t end = i + 1;
        while (end < cells.size() && cells[end].address == cells[end - 1].address + 1) ++end;
        std::vector<std::string> bytes;
        for (std::size_t k = i; k < end; ++k) bytes.push_back(cells[k].value);
        cell(m, hex_width(cells[i].address, 4), "");
        paste_bytes(m, port, bytes);
        i = end;
    }
}

// A key pressed and let go of, as a finger does on the keypad.
void tap_hex_key(machine& m, panel_port& port, int digit)
{
    button_hex_MouseDown(m, port, digit);
    button_MouseUp(m);
}

run_result result_of(const std::string& file, machine& m, const run_count& count, const board_settings& settings)
{
    run_result result;
    result.file = file;
    switch (count.end) {
    case run_end::monitor: result.stop = stop_reason::monitor; break;
    case run_end::end_of_memory: result.stop = stop_reason::end_of_memory; break;
    case run_end::self_jump: result.stop = stop_reason::self_jump; break;
    case run_end::budget: result.stop = stop_reason::budget; break;
    }
    result.pc = m.pc;
    result.sp = upper(m.stack_pointer);
    for (std::size_t i = 0; i < result_register_names.size(); ++i) {
        const cell_text value = m.registers[static_cast<std::size_t>(register_slot(result_register_names[i]))];
        // An empty register text leaves the result's entry at its default.
        if (!value.empty()) result.registers[i] = upper(value);
    }
    result.cy = m.flag_cy;
    result.z = m.flag_z;
    result.s = m.flag_s;
    result.p = m.flag_p;
    // The display is read from its buffer in memory, since the port shows nothing.
    for (int i = 0; i < display_buffer_size; ++i)
        result.display[static_cast<std::size_t>(i)] =
            upper(m.memory[static_cast<std::size_t>(display_buffer_first - memory_first + i)]);
    // A reported address must lie in memory, because its index is the address less memory_first:
    // 8302 gives 770.
    for (int address : settings.reported_cells)
        result.memory.push_back(
            {hex_width(address, 4), upper(m.memory[static_cast<std::size_t>(address - memory_first)])});
    result.instructions = count.instructions;
    result.states = count.states;
    return result;
}

} // namespace

// A null stop becomes never_stopped, so pump_events can read through stop_ without a test. The
// port keeps m's address, so the machine must outlive it.
quiet_port::quiet_port(machine& m, const std::atomic<bool>* stop) noexcept
    : board_(&m), stop_(stop ? stop : &never_stopped)
{
}

void quiet_port::cut_short()
{
    // Only a run is cut short: a pump while the board is prepared passes, and the run's first pump stops it.
    if (!board_ || !running(*board_)) return;
    // Set only while a run is under way, so a request made after the run's end leaves its result
    // standing.
    cut_ = true;
    button_rst_MouseDown(*board_, *this);
}

int start_address(const hex_image& image, const std::optional<int>& from)
{
    return from ? *from : image.open_address();
}

void prepare_board(machine& m, panel_port& port, const hex_image& image, const board_settings& settings)
{
    initialise(m, seeded_fill(settings.seed));
    register_(m, "A", "");
    // No calibration: pump_count stays 0, so every delay pumps once, into a port with nothing to do.
    switchOFF_MouseDown(m, port);
    load_program(m, port, image);
    // Typed after the load, so these cells win over the file's bytes at the same addresses.
    type_cells(m, port, settings.memory);
    button_MouseUp(m);
    button_rst_MouseDown(m, port);
    const int start = start_address(image, settings.from);
    if (start != reset_address)
        for (char digit : hex_width(start, 4)) tap_hex_key(m, port, hex_digit_value(digit));
}

run_result run_prepared(const std::string& file, machine& m, panel_port& port, const board_settings& settings)
{
    run_limits limits;
    limits.max_instructions = settings.max_instructions;
    std::vector<key_window> windows = settings.keys;
    // A held key is a window that opens at count 0 and has no closing count.
    if (settings.hold) windows.push_back({*settings.hold, 0, std::nullopt});
    key_schedule keys(m, port, windows);
    if (!keys.empty()) {
        // The callbacks hold keys by reference, which works because run_until returns before keys
        // goes out of scope.
        limits.started = [&] { keys.at(0); };
        limits.first_pause = keys.first_count();
        limits.paused = [&](std::int64_t executed) { return keys.at(executed); };
    }
    const run_count count = run_until(m, port, limits);
    return result_of(file, m, count, settings);
}

run_result run_program(const std::string& file, const hex_image& image, const board_settings& settings)
{
    machine m;
    // This port has no stop flag, so settings.stop has no effect here; run_unless_stopped heeds
    // it.
    quiet_port port;
    prepare_board(m, port, image, settings);
    return run_prepared(file, m, port, settings);
}

std::optional<run_result> run_unless_stopped(const std::string& file, const hex_image& image,
                                             const board_settings& settings)
{
    machine m;
    quiet_port port(m, settings.stop);
    prepare_board(m, port, image, settings);
    run_result result = run_prepared(file, m, port, settings);
    if (port.was_cut_short()) return std::nullopt;
    return result;
}

run_result not_loaded_result(const program_input& input)
{
    // Fields not set here keep their defaults. expectation::differences tests for not_loaded
    // before it compares anything.
    run_result result;
    result.file = input.name;
    result.stop = stop_reason::not_loaded;
    result.error = input.row_error;
    result.warnings = input.warnings;
    return result;
}

std::optional<run_result> run_input(const program_input& input, const board_settings& settings)
{
    if (!input.image) return not_loaded_result(input);
    std::optional<run_result> result = run_unless_stopped(input.name, *input.image, settings);
    // result_of fills in no warnings, so they are added here; a run cut short stays empty.
    if (result) result->warnings = input.warnings;
    return result;
}

} // namespace tavelin::runner
