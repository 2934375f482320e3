#include "execution.h"

#include <cstdint>

#include "analize.h"
#include "conventions.h"
#include "deferred_panel.h"
#include "machine/hex_text.h"
#include "machine/memory.h"
#include "machine/registers.h"
#include "opcode_table.h"

namespace tavelin {

namespace {

constexpr std::int32_t caption_numerator = 5000000;

std::int32_t current_address_value(machine_state& m)
{
    return hex_dec(current_address(m));
}

void dispatch(machine_state& m, panel_port& port, std::string_view opcode_text)
{
    if (hex_dec(opcode_text) <= first_group_last_opcode)
        analize1(m, port, opcode_text);
    else
        analize2(m, port, opcode_text);
}

// Fetch and dispatch of the instruction at pc: the last two characters of the cell's result. The usual
// cell of two characters goes straight to the opcode table: the two groups take exactly the texts of
// two upper-case hex digits, each the opcodes of its own half, and every other text of two characters
// names nothing. A shorter or longer cell's text is built as the cell's result gives it.
[[gnu::noinline]] void execute_text_at_pc(machine_state& m, panel_port& port, std::string_view content)
{
    dispatch(m, port, last_two(dec_hex(m.pc) + std::string(content)));
}

inline void execute_at_pc(machine_state& m, panel_port& port)
{
    const std::string_view content = cell_at(m, m.pc, "");
    if (content.size() != 2 || text_paths_only) [[unlikely]]
        return execute_text_at_pc(m, port, content);
    const int opcode = byte_value(content);
    if (opcode < 0) return;
    if (const instruction_handler run = opcode_handlers[static_cast<std::size_t>(opcode)])
        run(m, port, static_cast<std::uint8_t>(opcode));
}

void show_flag_lamps(const machine_state& m, panel_port& port)
{
    port.show_lamp(lamp::carry, m.flag_cy);
    port.show_lamp(lamp::zero, m.flag_z);
}

// flag_p follows the current register's value: true when the value is even. With no current register
// (none selected on the keypad) there is nothing to derive it from and it keeps its value.
[[gnu::noinline]] void derive_parity_from_text(machine_state& m, const std::string& value)
{
    m.flag_p = hex_dec(last_two(m.current_register_name + value)) % 2 == 0; // register_'s whole result
}

inline void derive_parity(machine_state& m)
{
    const int current = m.current_register_index;
    if (current < 1 || current > 8) return; // what register_("", "") reports as an empty text
    const std::string& value = m.registers[static_cast<std::size_t>(current)];
    // The value's last two digits; register_ would prefix the name, which matters only to a shorter text.
    if (value.size() < 2 || text_paths_only) [[unlikely]]
        return derive_parity_from_text(m, value);
    m.flag_p = last_two_digits_even(value[value.size() - 2], value[value.size() - 1]);
}

} // namespace

std::string caption_suffix(int pump_count)
{
    return "         1 такт = " + std::to_string(caption_numerator / (pump_count > 0 ? pump_count : 1)) + "мкс.";
}

void Form_Load(machine_state& m, panel_port& port)
{
    cell(m, "INI", "");
    register_(m, "A", "");
    port.start_calibration_timer(calibration_interval_ms);
    m.pump_count = 0;
    while (port.calibration_timer_running()) {
        port.pump_events();
        ++m.pump_count;
    }
    // A timer that has already ticked leaves no pump counted; one pump per interval keeps delay sane.
    if (m.pump_count < 1) m.pump_count = 1;
    port.append_caption(caption_suffix(m.pump_count));
}

namespace {

// The run loop from the current address, the mode already anything but "run". It ends as the run key's
// run ends, or pauses at a stop; a stop at the start address is passed, since the check comes after
// each instruction for the next one.
void run_from_current_address(machine_state& m, panel_port& port, breakpoint_set& stops)
{
    const std::int32_t start = current_address_value(m);
    mode(m, "run");
    m.pc = start;
    // The lamps and the display of every instruction reach the window at its pumps; the run's last
    // picture reaches it when the run ends or pauses, whatever a key's handler has shown meanwhile.
    deferred_panel panel(port);
    bool paused = false;
    while (m.pc <= memory_last) {
        if (m.hook.recorder) [[unlikely]] m.hook.recorder->instruction_begins(m, true);
        execute_at_pc(m, panel);
        panel.hold_flag_lamps(m.flag_cy, m.flag_z);
        derive_parity(m);
        panel.hold_display(m);
        if (!running(m)) break;
        ++m.pc;
        if (stops.armed() && stops.stops_at(m.pc)) {
            paused = true;
            break;
        }
    }
    stops.clear_once();
    panel.hand_over_all();
    if (paused) {
        pause_run_at(m, port, m.pc);
        if (m.hook.recorder) m.hook.recorder->execution_ends(m);
        return;
    }
    mode(m, "addr");
    const std::string address = current_address(m);
    cell(m, address, "");
    display(m, port);
    if (m.hook.recorder) m.hook.recorder->execution_ends(m);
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
        m.key_code = "14";
        m.flag_cy = false;
        return;
    }
    m.stack_pointer = "87FF";
    run_from_current_address(m, port, stops);
}

void button_step_MouseDown(machine_state& m, panel_port& port)
{
    if (running(m)) {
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
    mode(m, "addr");
    m.pc = address;
    m.current_address = hex_width(address, 4);
    show_flag_lamps(m, port);
    display(m, port);
}

} // namespace tavelin
