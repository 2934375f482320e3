#include "execution.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "batching_port.h"
#include "machine/hex_text.h"
#include "machine/memory.h"
#include "machine/registers.h"
#include "opcode_table.h"
#include "operands.h"
#include "pacing.h"

namespace tavelin {

namespace {

constexpr std::int32_t caption_numerator = 5000000;

std::int32_t current_address_value(machine& m) { return hex_dec(current_address(m)); }

// Fetch, for the run loop and the step key alike: the access to the cell at pc, which makes it the
// current address (and echoes outside "run" mode), and the opcode its result ends in, or -1 for a result
// that names none: the two groups take exactly the texts of two upper-case hex digits.
inline int fetch(machine& m) { return byte_value(read_memory_at(m, m.pc)); }

// The same in the run loop, where the mode is "run" and pc at most 87FF: a cell of memory is read in
// place with one test less.
[[gnu::always_inline]] inline int fetch_in_run(machine& m)
{
    const std::int32_t pc = m.pc;
    if (pc < memory_first) [[unlikely]]
        return fetch(m);
    m.current_address = memory_address_text(pc);
    const cell_text content = m.memory[static_cast<std::size_t>(pc - memory_first)];
    // Two upper-case hex digits are a cell of two characters, whose result is the cell itself: the
    // length needs no test of its own. Any other cell (a shorter one among them) takes the long way.
    const int value = upper_high_digits[static_cast<unsigned char>(content[0])] |
                      upper_low_digits[static_cast<unsigned char>(content[1])];
    if (!(value & digit_pairs::not_a_digit)) [[likely]]
        return value;
    return byte_value(result_byte(pc, content));
}

// Dispatch, for the run loop and the step key alike: the opcode's handler, paced through the port given,
// as analize1 and analize2 execute their groups' opcodes; a result that names no opcode executes nothing
// and takes no time.
template <typename Port>
[[gnu::always_inline]] inline branch dispatch(machine& m, Port& port, int opcode)
{
    if (opcode < 0) return unconditional;
    return execute_instruction(m, port, static_cast<std::uint8_t>(opcode));
}

void show_flag_lamps(const machine_state& m, panel_port& port)
{
    port.show_lamp(lamp::carry, m.flag_cy);
    port.show_lamp(lamp::zero, m.flag_z);
}

// flag_p follows the current register's value: true when the value is even. With no current register
// (none selected on the keypad) there is nothing to derive it from and it keeps its value.
inline void derive_parity(machine& m)
{
    const register_name current = m.current_register;
    // none and NO, at both ends of the names, by one comparison: register_("", "") is empty then.
    if (static_cast<unsigned>(current) - 1 >= static_cast<unsigned>(register_name::NO) - 1) return;
    const cell_text& value = m.registers[static_cast<std::size_t>(current)];
    // The last two characters of register_'s result: the value's, or for a register never used the
    // name's letter alone, whose hex_dec is even unless it is an odd hex digit.
    // A hex digit second is a value of two characters: the length needs no test of its own then.
    if (hex_digit_kinds[static_cast<unsigned char>(value[1])] & hex_digit_bit || value.size() == 2) [[likely]]
        m.flag_p = last_two_digits_even(value[0], value[1]);
    else
        m.flag_p = last_two_digits_even('0', value.empty() ? register_text(current)[0] : value[0]);
}

// Into the run from the current address: mode "run", pc on it.
void enter_run(machine& m)
{
    const std::int32_t start = current_address_value(m);
    mode(m, board_mode::run);
    m.pc = start;
}

// The steps after each instruction of a run; false when the mode left "run", with pc left on it. The
// lamps and the display of every instruction reach the window at its pumps, through the run's batching
// port. In line, so that each instantiation of the run loop lays its common path out straight.
[[gnu::always_inline]] inline bool after_instruction(machine& m, batching_port& panel)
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
void close_run(machine& m, panel_port& port, batching_port& panel)
{
    panel.hand_over_all();
    mode(m, board_mode::addr);
    const std::string address = current_address(m);
    cell(m, address, "");
    display(m, port);
    if (m.hook.recorder) m.hook.recorder->execution_ends(m);
}

} // namespace

std::string caption_suffix(int pump_count)
{
    return "         1 такт = " + std::to_string(caption_numerator / (pump_count > 0 ? pump_count : 1)) + "мкс.";
}

namespace {

// One calibration interval as the clock saw it.
struct counted_interval {
    std::int64_t pumps = 0;      // pumps while the timer ran
    std::int64_t elapsed_ns = 0; // from the timer's start to the pump that found it stopped
    std::int64_t held_pumps = 0; // pumps whose gap the host took for other programs
    std::int64_t held_ns = 0;    // and those gaps together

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

counted_interval count_interval(batching_port& panel)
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

std::string whole_ms(std::int64_t ns) { return std::to_string((ns + 500'000) / 1'000'000); }

// Why an interval is measured again, or nothing when it counts as it is.
user_message retry_reason(const counted_interval& counted)
{
    constexpr std::int64_t interval_ns = std::int64_t{calibration_interval_ms} * 1'000'000;
    if (counted.elapsed_ns > interval_ns + interval_ns / 5)
        return user_message(
            TAVELIN_TEXT("calibration", "The speed calibration's interval of %1 ms took %2 ms: measuring again."),
            {plain(std::to_string(calibration_interval_ms)), plain(whole_ms(counted.elapsed_ns))});
    if (counted.held_ns * 4 > counted.elapsed_ns * 3)
        return user_message(
            TAVELIN_TEXT("calibration",
                         "The host held the speed calibration up for %1 ms of its %2 ms: measuring again."),
            {plain(whole_ms(counted.held_ns)), plain(whole_ms(counted.elapsed_ns))});
    return {};
}

} // namespace

std::int32_t calibrate(machine& m, panel_port& port)
{
    // The pumps reach the window as a run's do, through the panel a run holds its codes in, so that a
    // pump of the calibration costs what a pump of a run costs.
    batching_port panel(port);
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

void Form_Load(machine& m, panel_port& port)
{
    cell(m, "INI", "");
    register_(m, "A", "");
    calibrate(m, port);
    port.append_caption(caption_suffix(m.pump_count));
}

namespace {

// How the instructions of a run ended: the mode left "run", the run passed 87FF, the run's policy
// stopped it between two instructions, or a recorder came or went, which the loop for the other case
// takes over.
enum class loop_end { monitor, end_of_memory, stopped, recorder_changed };

// The one run loop: fetch, dispatch and the steps after each instruction, while pc is at most 87FF.
// What a run does besides is its policy's: `executed` sees every instruction's opcode (-1 for a text
// that names none) and whether its branch was taken, `stops_after` may stop the run before the next
// fetch, once the mode is known to stay "run". One instantiation for a machine with a recorder and one
// for a machine without, so that each lays its common path out straight: with a recorder the run's own
// bookkeeping of each instruction's beginning, without one a single test.
template <bool recording, typename Policy>
loop_end run_instructions(machine& m, batching_port& panel, Policy& policy)
{
    while (m.pc <= memory_last) {
        if constexpr (recording) {
            if (!note_run_instruction_begins(m)) [[unlikely]]
                return loop_end::recorder_changed;
        } else if (m.hook.recorder) [[unlikely]] {
            return loop_end::recorder_changed;
        }
        const std::int32_t address = m.pc;
        const int opcode = fetch_in_run(m);
        const branch taken = dispatch(m, panel, opcode);
        policy.executed(opcode, taken);
        if (!after_instruction(m, panel)) return loop_end::monitor;
        if (policy.stops_after(m, opcode, address)) [[unlikely]]
            return loop_end::stopped;
    }
    return loop_end::end_of_memory;
}

template <typename Policy>
loop_end run_instructions(machine& m, batching_port& panel, Policy& policy)
{
    loop_end end;
    do end = m.hook.recorder ? run_instructions<true>(m, panel, policy) : run_instructions<false>(m, panel, policy);
    while (end == loop_end::recorder_changed);
    return end;
}

// The run key's and Continue's policy: no counts, a pause before fetching at one of the stops.
struct breakpoint_policy {
    breakpoint_set& stops;

    void executed(int, branch) noexcept {}
    bool stops_after(const machine_state& m, int, std::int32_t) const { return stops.armed() && stops.stops_at(m.pc); }
};

// run_until's policy: every instruction counted by opcode, the budget and the pauses counted down by
// one counter over stretches up to the next of them, and the self-jump stop.
class limits_policy {
public:
    explicit limits_policy(const run_limits& limits)
        : limits_(limits), stretch_(stretch_end(limits.first_pause)), left_(stretch_)
    {
    }

    void executed(int opcode, branch taken) noexcept
    {
        const auto slot = static_cast<std::size_t>(opcode + 1);
        ++times_[slot];
        if (taken == branch::not_taken) [[unlikely]]
            ++not_taken_[slot];
    }

    bool stops_after(machine& m, int opcode, std::int32_t address)
    {
        if (opcode == unconditional_jump && m.pc == address) [[unlikely]] {
            self_jump_ = true;
            return true;
        }
        if (--left_ != 0 || m.pc > memory_last) [[likely]]
            return false;
        if (stretch_ == limits_.max_instructions) return true;
        const std::int64_t next = limits_.paused(stretch_);
        const std::int64_t end = stretch_end(next > stretch_ ? next : 0);
        left_ = end - stretch_;
        stretch_ = end;
        return false;
    }

    // The count of a run that ended as `end`: the instructions, and the states delay was asked for.
    run_count count(loop_end end) const
    {
        run_count count;
        count.end = end == loop_end::monitor         ? run_end::monitor
                    : end == loop_end::end_of_memory ? run_end::end_of_memory
                    : self_jump_                     ? run_end::self_jump
                                                     : run_end::budget;
        count.instructions = times_[0]; // the texts that name no opcode take no states
        for (std::size_t opcode = 0; opcode < opcode_dispatch.size(); ++opcode) {
            const auto& entry = opcode_dispatch[opcode];
            const std::int64_t times = times_[opcode + 1];
            count.instructions += times;
            const std::int64_t taken_states = entry.states[static_cast<int>(branch::taken)];
            const std::int64_t not_taken_states = entry.states[static_cast<int>(branch::not_taken)];
            count.states += times * taken_states - not_taken_[opcode + 1] * (taken_states - not_taken_states);
        }
        return count;
    }

private:
    static constexpr int unconditional_jump = 0xC3;

    std::int64_t stretch_end(std::int64_t pause) const
    {
        return pause > 0 && pause < limits_.max_instructions && limits_.paused ? pause : limits_.max_instructions;
    }

    const run_limits& limits_;
    std::int64_t stretch_; // the count at which the current stretch ends
    std::int64_t left_;    // instructions left in it
    bool self_jump_ = false;
    // By slot: 0 for the texts that name no opcode, opcode + 1 for the rest, so that counting needs no test.
    std::array<std::int64_t, 257> times_{};
    std::array<std::int64_t, 257> not_taken_{};
};

// The run loop from the current address, the mode already anything but "run". It ends as the run key's
// run ends, or pauses at a stop; a stop at the start address is passed, since the check comes after
// each instruction for the next one.
void run_from_current_address(machine& m, panel_port& port, breakpoint_set& stops)
{
    enter_run(m);
    batching_port panel(port);
    breakpoint_policy policy{stops};
    const loop_end end = run_instructions(m, panel, policy);
    stops.clear_once();
    if (end == loop_end::stopped) {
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
void step_at_current_address(machine& m, panel_port& port)
{
    const std::int32_t start = current_address_value(m);
    // The refusal is decided from a display read, which changes nothing, so that a recorder sees
    // only steps that execute; both ways then make the same accesses as before.
    const std::string start_text = dec_hex(start);
    const bool refused = last_two(start_text + cell(m, start_text, "DIS")) == "E7";
    if (!refused && m.hook.recorder) m.hook.recorder->instruction_begins(m);
    m.pc = start;
    cell(m, start_text, "");
    if (refused) return;
    dispatch(m, port, fetch(m)); // the window's own port: a step's writes reach it at once
    show_flag_lamps(m, port);
    derive_parity(m);
    ++m.pc;
    cell(m, dec_hex(m.pc), "");
    display(m, port);
    if (m.hook.recorder) m.hook.recorder->execution_ends(m);
}

} // namespace

void button_run_MouseDown(machine& m, panel_port& port)
{
    breakpoint_set none;
    button_run_MouseDown(m, port, none);
}

void button_run_MouseDown(machine& m, panel_port& port, breakpoint_set& stops)
{
    if (running(m)) {
        m.key_code = "14";
        m.flag_cy = false;
        return;
    }
    m.stack_pointer = "87FF";
    run_from_current_address(m, port, stops);
}

run_count run_until(machine& m, panel_port& port, const run_limits& limits)
{
    m.stack_pointer = "87FF";
    enter_run(m);
    if (limits.started) limits.started();
    batching_port panel(port);
    limits_policy policy(limits);
    const loop_end end = run_instructions(m, panel, policy);
    if (end == loop_end::stopped) {
        panel.hand_over_all(); // frozen between two instructions: the window shows the run's last picture
        if (m.hook.recorder) m.hook.recorder->execution_ends(m);
    } else {
        close_run(m, port, panel);
    }
    return policy.count(end);
}

void button_step_MouseDown(machine& m, panel_port& port)
{
    if (running(m)) {
        m.key_code = "13";
        m.flag_cy = false;
        return;
    }
    if (!m.step_position) return;
    step_at_current_address(m, port);
}

void continue_run(machine& m, panel_port& port, breakpoint_set& stops)
{
    if (running(m) || !m.power_on) return;
    run_from_current_address(m, port, stops);
}

void step_over(machine& m, panel_port& port, breakpoint_set& stops)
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

void pause_run_at(machine& m, panel_port& port, std::int32_t address)
{
    mode(m, board_mode::addr);
    m.pc = address;
    set_current_address(m, address);
    show_flag_lamps(m, port);
    display(m, port);
}

} // namespace tavelin
