#include "monitor/keypad.h"

#include <array>
#include <string>

#include "machine/hex_text.h"
#include "machine/memory.h"
#include "machine/registers.h"

namespace tavelin {

namespace {

// Codes posted while a program runs, in the order of command_key. Hex keys post "00".."0F".
constexpr std::array<std::string_view, 8> command_key_codes{"10", "11", "12", "13", "14", "15", "16", "17"};

// The register a hex key selects in "reg" mode; the keys 0..7 select none.
constexpr std::array<std::string_view, 16> hex_key_registers{
    "", "", "", "", "", "", "", "", "H", "L", "A", "B", "C", "D", "E", "F",
};

// NEXT in "reg" mode steps through the registers in this order, back to A after L.
constexpr std::string_view next_register_order = "ABCDEFHL";

constexpr std::string_view reset_address = "8200";

// The characters of text from pos on, at most count of them; empty where the text is too short.
std::string_view chars(std::string_view text, std::size_t pos, std::size_t count = std::string_view::npos)
{
    return pos < text.size() ? text.substr(pos, count) : std::string_view{};
}

// While a program runs a key only leaves its code for the program; the carry tells digits (set) from
// command keys (clear).
void post_key_code(machine& m, std::string_view code, bool carry)
{
    if (!running(m)) return;
    m.key_code = cell_text::fitted(code); // a key code has two digits
    m.flag_cy = carry;
}

// First step of every command key but RST: posts the key's code during a run, and tells whether the
// monitor may act on the key (power on, no program running).
bool monitor_takes(machine& m, command_key key)
{
    post_key_code(m, key_code_of(key), false);
    return condition(m);
}

bool in_memory_modes(const machine_state& m) { return in_mode(m, board_mode::addr) || in_mode(m, board_mode::mem); }

void clear_entries(machine& m)
{
    m.mem_entry_started = false;
    m.addr_entry_started = false;
}

// Opens the cell `offset` away from the open one, wrapping inside 8000..87FF, and starts new entries.
void open_neighbour(machine& m, int offset)
{
    cell(m, hex_width(wrapped_address(hex_dec(current_address(m)) + offset), 4), "");
    clear_entries(m);
}

// "reg" mode: the keys 8..F pick the register to show, as long as none is picked yet.
void select_register(machine& m, panel_port& port, std::string_view name)
{
    if (name.empty() || !register_(m, "", "").empty()) return;
    register_(m, name, "");
    display(m, port);
}

// "mem" mode: the digit enters the open cell from the right; a new entry starts from "0".
void type_into_cell(machine& m, panel_port& port, const std::string& digit)
{
    const std::string open = cell(m, "", "");
    std::string value = m.mem_entry_started ? std::string(chars(open, 5, 1)) : "0";
    value += digit;
    m.mem_entry_started = true;
    cell(m, chars(open, 0, 4), value);
    display(m, port);
}

// "addr" mode: the digit enters the typed address from the right. An address inside memory opens its
// cell; any other shows its digits on the address indicators alone.
void type_address(machine& m, panel_port& port, const std::string& digit)
{
    const std::string_view kept = m.addr_entry_started ? chars(m.typed_address, 1) : "000";
    m.typed_address = address_text::fitted(std::string(kept) + digit);
    m.addr_entry_started = true;
    const int address = hex_dec(m.typed_address);
    if (address >= memory_first && address <= memory_last) {
        cell(m, m.typed_address, "");
        display(m, port);
        return;
    }
    for (std::size_t i = 0; i < 4; ++i) port.show_code(static_cast<int>(i), convert(chars(m.typed_address, i, 1)));
}

} // namespace

std::string_view key_code_of(command_key key) noexcept { return command_key_codes[static_cast<std::size_t>(key)]; }

void button_hex_MouseDown(machine& m, panel_port& port, int digit)
{
    if (digit < 0 || digit > 15) return;
    const std::string d = dec_hex(digit);
    post_key_code(m, "0" + d, true);
    if (!condition(m)) return;
    if (in_mode(m, board_mode::reg))
        select_register(m, port, hex_key_registers[static_cast<std::size_t>(digit)]);
    else if (in_mode(m, board_mode::mem))
        type_into_cell(m, port, d);
    else if (in_mode(m, board_mode::addr))
        type_address(m, port, d);
}

void button_addr_MouseDown(machine& m, panel_port& port)
{
    if (!monitor_takes(m, command_key::addr)) return;
    mode(m, board_mode::addr);
    cell(m, current_address(m), "");
    display(m, port);
    clear_entries(m);
}

void button_mem_MouseDown(machine& m, panel_port& port)
{
    if (!monitor_takes(m, command_key::mem)) return;
    if (!in_mode(m, board_mode::reg) && !in_mode(m, board_mode::mem)) {
        mode(m, board_mode::mem);
        cell(m, current_address(m), "");
    } else if (in_mode(m, board_mode::mem)) {
        open_neighbour(m, -1);
    }
    display(m, port);
}

void button_reg_MouseDown(machine& m, panel_port& port)
{
    if (!monitor_takes(m, command_key::reg)) return;
    mode(m, board_mode::reg);
    register_(m, "NO", "");
    display(m, port);
    clear_entries(m);
}

void button_next_MouseDown(machine& m, panel_port& port)
{
    if (!monitor_takes(m, command_key::next)) return;
    if (in_mode(m, board_mode::reg)) {
        const std::string selected = register_(m, "", "");
        const std::size_t at = selected.empty() ? std::string_view::npos : next_register_order.find(selected[0]);
        if (at != std::string_view::npos)
            register_(m, next_register_order.substr((at + 1) % next_register_order.size(), 1), "");
    }
    if (in_memory_modes(m)) open_neighbour(m, +1);
    display(m, port);
}

void button_clr_MouseDown(machine& m, panel_port& port)
{
    if (!monitor_takes(m, command_key::clr) || !in_memory_modes(m)) return;
    cell(m, current_address(m), "00");
    display(m, port);
    clear_entries(m);
}

void button_brk_MouseDown(machine& m, panel_port&) { post_key_code(m, key_code_of(command_key::brk), false); }

void button_rst_MouseDown(machine& m, panel_port& port)
{
    if (!m.power_on) return;
    mode(m, board_mode::addr); // during a run this is what stops it, after the instruction in progress
    cell(m, reset_address, "");
    display(m, port);
    clear_entries(m);
}

void button_MouseUp(machine& m) { m.key_code = "FF"; }

void switchOFF_MouseDown(machine& m, panel_port& port)
{
    forget_history(m); // steps made with the power off are not stepped back into after power-on
    m.power_on = true;
    port.show_power_switch(true);
    port.show_lamp(lamp::power, true);
    mode(m, board_mode::addr);
    display(m, port);
}

void switchON_MouseDown(machine& m, panel_port& port)
{
    m.power_on = false;
    port.show_power_switch(false);
    for (lamp which : {lamp::power, lamp::carry, lamp::zero}) port.show_lamp(which, false);
    for (int position = 0; position < display_buffer_size; ++position) port.show_code(position, "00");
    // The reset sets the mode to "addr", which also ends a run in progress. The indicators stay dark
    // until the next display.
    cell(m, "INI", "");
}

void edit_MouseDown(machine& m, panel_port& port)
{
    if (!m.power_on) return;
    m.step_position = false;
    port.show_step_switch(false);
}

void run_MouseDown(machine& m, panel_port& port)
{
    if (!m.power_on) return;
    m.step_position = true;
    port.show_step_switch(true);
}

} // namespace tavelin
