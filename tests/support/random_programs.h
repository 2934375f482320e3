#pragma once

// Runs random memory images from random addresses and checks the machine's invariants after every
// instruction. Shared by the robustness test (thousands of programs) and its larger benchmark twin.

#include <random>
#include <string>
#include <string_view>

#include "machine/hex_text.h"
#include "machine/memory.h"
#include "machine/registers.h"
#include "processor/execution.h"

namespace tavelin::testing {

// Hex digits of the given count. The lower-case "d" of the segment code of B counts too: the display
// echo stores that code, and a program may copy it from the buffer into a register or elsewhere.
inline bool is_hex_text(std::string_view text, std::size_t length)
{
    if (text.size() != length) return false;
    for (char c : text)
        if (hex_digit_value(c) < 0 && c != 'd') return false;
    return true;
}

// A port that presses RST after a number of pumps, a hex key now and then, and checks the machine at
// every pump and whenever the carry lamp changes (a run hands the lamps over at its pumps, changed ones
// only).
class invariant_port : public panel_port {
public:
    machine& m;
    long pumps = 0;
    long instructions = 0;
    long reset_after_pumps = 0;
    std::string violation; // first broken invariant, empty while all hold

    explicit invariant_port(machine& watched) : m(watched) {}

    void show_code(int, std::string_view) override {}
    void show_lamp(lamp which, bool) override
    {
        if (which != lamp::carry) return;
        ++instructions;
        if (violation.empty()) violation = check();
    }
    void pump_events() override
    {
        ++pumps;
        if (violation.empty()) violation = check();
        if (pumps % 97 == 0) m.key_code = (pumps / 97) % 2 ? "05" : "FF"; // a key held and released
        if (pumps == reset_after_pumps) {
            mode(m, "addr"); // the reset key
            cell(m, "8200", "");
        }
    }
    void start_calibration_timer(int) override {}
    bool calibration_timer_running() override { return false; }
    void append_caption(std::string_view) override {}
    void show_power_switch(bool) override {}
    void show_step_switch(bool) override {}

    std::string check() const
    {
        static constexpr std::string_view names = "?ABCDEFLH";
        for (std::size_t i = 1; i < m.registers.size(); ++i)
            if (!m.registers[i].empty() && !is_hex_text(m.registers[i], 2))
                return std::string("register ") + names[i] + " holds \"" + m.registers[i] + "\"";
        if (!is_hex_text(m.stack_pointer, 4)) return "stack pointer holds \"" + m.stack_pointer + "\"";
        if (!is_hex_text(m.current_address, 4)) return "current address holds \"" + m.current_address + "\"";
        return {};
    }
};

// One random program: a random memory image run from a random address until RST. Returns the first
// broken invariant, or an empty text.
// The machine at start-up with a random memory image, opened at a random address.
inline void load_random_program(machine& m, std::mt19937& random)
{
    cell(m, "INI", "");
    register_(m, "A", "");
    m.pump_count = 100000;
    std::uniform_int_distribution<int> byte(0, 255);
    for (auto& content : m.memory) content = cell_text::fitted(hex_width(byte(random), 2));
    std::uniform_int_distribution<int> start(memory_first, memory_last);
    cell(m, hex_width(start(random), 4), "");
}

inline std::string run_random_program(std::mt19937& random, long reset_after_pumps)
{
    machine m;
    invariant_port port(m);
    load_random_program(m, random);
    port.reset_after_pumps = reset_after_pumps;
    button_run_MouseDown(m, port);
    if (!port.violation.empty()) return port.violation;
    if (m.current_mode != board_mode::addr)
        return "the run ended in mode \"" + std::string(mode_text(m.current_mode)) + "\"";
    for (int i = 0; i < memory_size; ++i)
        if (!is_hex_text(m.memory[static_cast<std::size_t>(i)], 2))
            return "cell " + dec_hex(memory_first + i) + " holds \"" + m.memory[static_cast<std::size_t>(i)] + "\"";
    return port.check();
}

} // namespace tavelin::testing
