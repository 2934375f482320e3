#include "execution.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "analize.h"
#include "conventions.h"
#include "deferred_panel.h"
#include "machine/hex_text.h"
#include "machine/memory.h"
#include "machine/recorded_writes.h"
#include "machine/registers.h"
#include "opcode_table.h"
#include "pacing.h"

namespace tavelin {

namespace {

constexpr std::int32_t caption_numerator = 5000000;

std::int32_t current_address_value(machine_state& m)
{
    return hex_dec(current_address(m));
}

[[gnu::always_inline]] inline void run_handler(machine_state& m, panel_port& port, int opcode)
{
    if (opcode < 0) return;
    execute_instruction(m, port, static_cast<std::uint8_t>(opcode));
}

// The opcode at pc: the last two characters of the cell's result. The two groups take exactly the texts
// of two upper-case hex digits, each the opcodes of its own half, and every other text names nothing.
inline int opcode_at_pc(machine_state& m) { return byte_value(read_memory_at(m, m.pc)); }

inline void execute_at_pc(machine_state& m, panel_port& port) { run_handler(m, port, opcode_at_pc(m)); }

// Conditional calls (11xxx100) and returns (11xxx000): taken, they move the stack pointer, and their
// states differ from the not-taken ones. A conditional jump takes as long either way.
constexpr bool conditional_call_or_return(int opcode) { return (opcode & 0xC3) == 0xC0; }
static_assert(opcode_table[0xC2].not_taken_states == state_counts[0xC2] &&
              opcode_table[0xFA].not_taken_states == state_counts[0xFA]);

constexpr int unconditional_jump = 0xC3;

void show_flag_lamps(const machine_state& m, panel_port& port)
{
    port.show_lamp(lamp::carry, m.flag_cy);
    port.show_lamp(lamp::zero, m.flag_z);
}

// flag_p follows the current register's value: true when the value is even. With no current register
// (none selected on the keypad) there is nothing to derive it from and it keeps its value.
inline void derive_parity(machine_state& m)
{
    const register_name current = m.current_register;
    if (current == register_name::none || current == register_name::NO) return; // register_("", "") is empty
    const cell_text value = m.registers[static_cast<std::size_t>(current)];
    // The last two characters of register_'s result: the value's, or the name's letter for one never used.
    m.flag_p = value.size() == 2 ? last_two_digits_even(value[0], value[1])
                                 : hex_dec(last_two(std::string(register_text(current)) + std::string(value))) % 2 == 0;
}

// Into the run from the current address: mode "run", pc on it.
void enter_run(machine_state& m)
{
    const std::int32_t start = current_address_value(m);
    mode(m, board_mode::run);
    m.pc = start;
}

// The steps after each instruction of a run; false when the mode left "run", with pc left on it. The
// lamps and the display of every instruction reach the window at its pumps, through the run's deferred
// panel. Inlined into both run loops alike, so that the loop with limits costs only what it adds.
[[gnu::always_inline]] inline bool after_instruction(machine_state& m, deferred_panel& panel)
{
    panel.hold_flag_lamps(m.flag_cy, m.flag_z);
    derive_parity(m);
    panel.hold_display(m);
    if (!running(m)) return false;
    ++m.pc;
    return true;
}

// The run's closing steps, however the loop ended: the run's last picture reaches the window whatever
// a key's handler has shown meanwhile, then "addr" mode on the current address, shown.
void close_run(machine_state& m, panel_port& port, deferred_panel& panel)
{
    panel.hand_over_all();
    mode(m, board_mode::addr);
    const std::string address = current_address(m);
    cell(m, address, "");
    display(m, port);
    if (m.hook.recorder) m.hook.recorder->execution_ends(m);
}

// What a run with limits executed, by opcode, added up when it stops: one increment per instruction.
// Slot 0 counts the texts that name no opcode, which execute nothing and take no states, as 08; slot
// opcode + 1 the rest, so that the count needs no test.
struct executed_opcodes {
    std::array<std::int64_t, 257> times{};
    std::int64_t calls_not_taken = 0;
    std::int64_t returns_not_taken = 0;

    void add_to(run_count& count) const
    {
        count.instructions += times[0];
        for (std::size_t opcode = 0; opcode < state_counts.size(); ++opcode) {
            count.instructions += times[opcode + 1];
            count.states += times[opcode + 1] * state_counts[opcode];
        }
        count.states -= calls_not_taken * (state_counts[0xC4] - opcode_table[0xC4].not_taken_states);
        count.states -= returns_not_taken * (state_counts[0xC0] - opcode_table[0xC0].not_taken_states);
    }
};

// The opcodes a run with limits looks at more closely, by the same slots: a conditional call or
// return, whose states depend on whether it was taken, and the unconditional jump, which may be a
// self-jump. One load and one test for every other instruction.
enum class watched : std::uint8_t { nothing, condition, jump };
constexpr std::array<watched, 257> watched_opcodes = [] {
    std::array<watched, 257> table{};
    for (int opcode = 0; opcode < 256; ++opcode)
        if (conditional_call_or_return(opcode)) table[static_cast<std::size_t>(opcode + 1)] = watched::condition;
    table[unconditional_jump + 1] = watched::jump;
    return table;
}();
static_assert(state_counts[0x08] == 0);
static_assert(state_counts[0xC4] == state_counts[0xFC] && state_counts[0xC0] == state_counts[0xF8] &&
                  opcode_table[0xC4].not_taken_states == opcode_table[0xFC].not_taken_states &&
                  opcode_table[0xC0].not_taken_states == opcode_table[0xF8].not_taken_states,
              "every conditional call takes as long as every other, every conditional return too");

} // namespace

std::string caption_suffix(int pump_count)
{
    return "         1 такт = " + std::to_string(caption_numerator / (pump_count > 0 ? pump_count : 1)) + "мкс.";
}

namespace {

// One calibration interval as the clock saw it.
struct counted_interval {
    std::int64_t pumps = 0;       // pumps while the timer ran
    std::int64_t elapsed_ns = 0;  // from the timer's start to the pump that found it stopped
    std::int64_t held_pumps = 0;  // pumps whose gap the host took for other programs
    std::int64_t held_ns = 0;     // and those gaps together

    std::int64_t steady_ns() const { return elapsed_ns - held_ns; }

    // The pumps that fit into the interval at the pace of the steady pumps; with none steady (a host
    // that holds every pump up), at the pace of all of them.
    std::int32_t pumps_per_interval() const
    {
        constexpr std::int64_t interval_ns = std::int64_t{calibration_interval_ms} * 1'000'000;
        const std::int64_t steady = pumps - held_pumps;
        std::int64_t count = pumps;
        if (steady > 0 && steady_ns() > 0)
            count = (steady * interval_ns + steady_ns() / 2) / steady_ns();
        else if (elapsed_ns > interval_ns)
            count = pumps * interval_ns / elapsed_ns;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 1, INT32_MAX));
    }
};

counted_interval count_interval(deferred_panel& panel)
{
    panel.start_calibration_timer(calibration_warm_up_ms);
    while (panel.calibration_timer_running()) panel.pump_events();
    panel.start_calibration_timer(calibration_interval_ms);
    counted_interval counted;
    const std::int64_t start = panel.clock_ns();
    std::int64_t last = start;
    while (panel.calibration_timer_running()) {
        panel.pump_events();
        const std::int64_t now = panel.clock_ns();
        ++counted.pumps;
        if (now - last > calibration_hold_ns) {
            ++counted.held_pumps;
            counted.held_ns += now - last;
        }
        last = now;
    }
    counted.elapsed_ns = last - start;
    return counted;
}

std::string whole_ms(std::int64_t ns)
{
    return std::to_string((ns + 500'000) / 1'000'000);
}

// Why an interval is measured again, or nothing when it counts as it is.
user_message retry_reason(const counted_interval& counted)
{
    constexpr std::int64_t interval_ns = std::int64_t{calibration_interval_ms} * 1'000'000;
    if (counted.elapsed_ns > interval_ns + interval_ns / 5)
        return user_message(TAVELIN_TEXT("calibration", "The speed calibration's interval of %1 ms took %2 ms: measuring again."),
                            {plain(std::to_string(calibration_interval_ms)), plain(whole_ms(counted.elapsed_ns))});
    if (counted.held_ns * 4 > counted.elapsed_ns * 3)
        return user_message(TAVELIN_TEXT("calibration", "The host held the speed calibration up for %1 ms of its %2 ms: measuring again."),
                            {plain(whole_ms(counted.held_ns)), plain(whole_ms(counted.elapsed_ns))});
    return {};
}

} // namespace

std::int32_t calibrate(machine_state& m, panel_port& port)
{
    // The pumps reach the window as a run's do, through the panel a run holds its codes in, so that a
    // pump of the calibration costs what a pump of a run costs.
    deferred_panel panel(port);
    counted_interval best;
    for (int attempt = 1; attempt <= calibration_tries; ++attempt) {
        const counted_interval counted = count_interval(panel);
        const user_message reason = retry_reason(counted);
        if (reason.empty()) {
            best = counted;
            break;
        }
        if (attempt == 1 || counted.steady_ns() > best.steady_ns()) best = counted;
        if (attempt == calibration_tries) break;
        panel.tell_starter(reason);
    }
    // A timer that has already ticked leaves no pump counted; one pump per interval keeps delay sane.
    m.pump_count = best.pumps_per_interval();
    return m.pump_count;
}

void Form_Load(machine_state& m, panel_port& port)
{
    cell(m, "INI", "");
    register_(m, "A", "");
    calibrate(m, port);
    port.append_caption(caption_suffix(m.pump_count));
}

namespace {

// How the instructions of a run stopped: the mode left "run" or the run passed 87FF, a stop, or a
// recorder came or went, which the loop for the other case takes over.
enum class loop_end { ended, paused, recorder_changed };

// The instructions of a run, one loop for a machine with a recorder and one for a machine without, so
// that each lays its common path out straight: with a recorder the run's own bookkeeping of each
// instruction's beginning, without one a single test.
template <bool recording>
loop_end run_instructions(machine_state& m, deferred_panel& panel, breakpoint_set& stops)
{
    while (m.pc <= memory_last) {
        if constexpr (recording) {
            if (!note_run_instruction_begins(m)) [[unlikely]] return loop_end::recorder_changed;
        } else if (m.hook.recorder) [[unlikely]] {
            return loop_end::recorder_changed;
        }
        execute_at_pc(m, panel);
        if (!after_instruction(m, panel)) return loop_end::ended;
        if (stops.armed() && stops.stops_at(m.pc)) return loop_end::paused;
    }
    return loop_end::ended;
}

// The run loop from the current address, the mode already anything but "run". It ends as the run key's
// run ends, or pauses at a stop; a stop at the start address is passed, since the check comes after
// each instruction for the next one.
void run_from_current_address(machine_state& m, panel_port& port, breakpoint_set& stops)
{
    enter_run(m);
    deferred_panel panel(port);
    loop_end end;
    do end = m.hook.recorder ? run_instructions<true>(m, panel, stops) : run_instructions<false>(m, panel, stops);
    while (end == loop_end::recorder_changed);
    stops.clear_once();
    if (end == loop_end::paused) {
        panel.hand_over_all();
        pause_run_at(m, port, m.pc);
        if (m.hook.recorder) m.hook.recorder->execution_ends(m);
        stops.note_run_ending({run_ending::kind::paused, m.pc});
        return;
    }
    stops.note_run_ending({run_ending::kind::ended, m.pc});
    close_run(m, port, panel);
}

// The step key's work once it has decided to step.
void step_at_current_address(machine_state& m, panel_port& port)
{
    const std::int32_t start = current_address_value(m);
    // The refusal is decided from a display read, which changes nothing, so that a recorder sees
    // only steps that execute; both ways then make the same accesses as before.
    const std::string start_text = dec_hex(start);
    const bool refused = last_two(start_text + cell(m, start_text, "DIS")) == "E7";
    if (!refused && m.hook.recorder) m.hook.recorder->instruction_begins(m, false);
    m.pc = start;
    cell(m, start_text, "");
    if (refused) return;
    execute_at_pc(m, port);
    show_flag_lamps(m, port);
    derive_parity(m);
    ++m.pc;
    cell(m, dec_hex(m.pc), "");
    display(m, port);
    if (m.hook.recorder) m.hook.recorder->execution_ends(m);
}

} // namespace

void button_run_MouseDown(machine_state& m, panel_port& port)
{
    breakpoint_set none;
    button_run_MouseDown(m, port, none);
}

void button_run_MouseDown(machine_state& m, panel_port& port, breakpoint_set& stops)
{
    if (running(m)) {
        note_key_code_overwrite(m);
        m.key_code = "14";
        m.flag_cy = false;
        return;
    }
    m.stack_pointer = "87FF";
    run_from_current_address(m, port, stops);
}

run_count run_until(machine_state& m, panel_port& port, const run_limits& limits)
{
    run_count count;
    executed_opcodes executed;
    // The run goes in stretches up to the next pause or the budget, counted down by one counter.
    const auto stretch_end = [&](std::int64_t pause) {
        return pause > 0 && pause < limits.max_instructions && limits.paused ? pause : limits.max_instructions;
    };
    std::int64_t stretch = stretch_end(limits.first_pause);
    std::int64_t left = stretch;
    std::string stack_before;
    m.stack_pointer = "87FF";
    enter_run(m);
    if (limits.started) limits.started();
    deferred_panel panel(port);
    count.end = run_end::end_of_memory;
    while (m.pc <= memory_last) {
        if (m.hook.recorder) [[unlikely]] m.hook.recorder->instruction_begins(m, true);
        const std::int32_t address = m.pc;
        // The fetch of execute_at_pc, with its opcode kept for the counts.
        const int opcode = opcode_at_pc(m);
        const auto slot = static_cast<std::size_t>(opcode + 1);
        ++executed.times[slot];
        const watched watch = watched_opcodes[slot];
        if (watch == watched::condition) [[unlikely]]
            stack_before = m.stack_pointer;
        run_handler(m, panel, opcode);
        const bool went_on = after_instruction(m, panel);
        if (watch != watched::nothing) [[unlikely]] {
            if (watch == watched::condition) {
                if (m.stack_pointer == stack_before) ++((opcode & 4) ? executed.calls_not_taken : executed.returns_not_taken);
            } else if (went_on && m.pc == address) {
                count.end = run_end::self_jump;
                break;
            }
        }
        if (!went_on) {
            count.end = run_end::monitor;
            break;
        }
        if (--left == 0 && m.pc <= memory_last) {
            if (stretch == limits.max_instructions) {
                count.end = run_end::budget;
                break;
            }
            const std::int64_t next = limits.paused(stretch);
            const std::int64_t end = stretch_end(next > stretch ? next : 0);
            left = end - stretch;
            stretch = end;
        }
    }
    executed.add_to(count);
    if (count.end == run_end::monitor || count.end == run_end::end_of_memory) {
        close_run(m, port, panel);
    } else {
        panel.hand_over_all(); // frozen between two instructions: the window shows the run's last picture
        if (m.hook.recorder) m.hook.recorder->execution_ends(m);
    }
    return count;
}

void button_step_MouseDown(machine_state& m, panel_port& port)
{
    if (running(m)) {
        note_key_code_overwrite(m);
        m.key_code = "13";
        m.flag_cy = false;
        return;
    }
    if (!m.step_position) return;
    step_at_current_address(m, port);
}

void continue_run(machine_state& m, panel_port& port, breakpoint_set& stops)
{
    if (running(m) || !m.power_on) return;
    run_from_current_address(m, port, stops);
}

void step_over(machine_state& m, panel_port& port, breakpoint_set& stops)
{
    if (running(m) || !m.power_on) return;
    const std::int32_t start = current_address_value(m);
    const int opcode = start >= memory_first && start <= memory_last
                           ? byte_value(m.memory[static_cast<std::size_t>(start - memory_first)])
                           : -1;
    if (is_call(opcode)) {
        stops.set_once(start + 3);
        run_from_current_address(m, port, stops);
    } else {
        step_at_current_address(m, port);
    }
}

void pause_run_at(machine_state& m, panel_port& port, std::int32_t address)
{
    mode(m, board_mode::addr);
    m.pc = address;
    m.current_address = address_text::fitted(hex_width(address, 4));
    show_flag_lamps(m, port);
    display(m, port);
}

} // namespace tavelin
