#pragma once

// A small machine for processor tests: initialised as at start-up with every cell "00", a pump count
// that makes the pumps of a delay easy to count, and helpers to load bytes and run one instruction.

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "fake_port.h"
#include "machine_text.h"
#include "machine/hex_text.h"
#include "machine/machine_state.h"
#include "machine/memory.h"
#include "machine/registers.h"
#include "processor/analize.h"

namespace tavelin {

// Prints the processor's side of a state (not the 2 KB of memory) when a whole-state comparison fails.
inline void PrintTo(const machine_state& m, std::ostream* os)
{
    static constexpr const char* names[] = {"", "A", "B", "C", "D", "E", "F", "L", "H"};
    *os << "{mode " << m.current_mode << ", pc " << dec_hex(m.pc) << ", sp " << m.stack_pointer;
    for (int i = 1; i <= 8; ++i) *os << ", " << names[i] << "=" << m.registers[static_cast<std::size_t>(i)];
    *os << ", cy " << m.flag_cy << " z " << m.flag_z << " s " << m.flag_s << " p " << m.flag_p << ", current "
        << m.current_register << " @" << m.current_address << ", key " << m.key_code << "}";
}

namespace testing {

// 100000 pumps per 500 ms: delay(n) pumps n / 10 + 1 times (4 -> 1, 10 -> 2, 18 -> 2).
inline constexpr int test_pump_count = 100000;
inline long pumps_for(int states) { return static_cast<long>(test_pump_count) * states / 1000000 + 1; }

struct machine_fixture {
    machine m;
    fake_port port;

    machine_fixture()
    {
        cell(m, "INI", "");
        register_(m, "A", "");
        for (auto& content : m.memory) content = "00";
        m.pump_count = test_pump_count;
        m.power_on = true;
    }
    // A fixture handed on takes the board's state; its machine keeps a run record of its own.
    machine_fixture(machine_fixture&& other) : m(other.m.state()), port(std::move(other.port)) {}

    // Writes bytes from an address on, without echo.
    void load(int address, std::initializer_list<std::string_view> bytes)
    {
        for (std::string_view byte : bytes)
            m.memory.at(static_cast<std::size_t>(address++ - memory_first)) = tavelin::cell_text::fitted(byte);
    }

    tavelin::cell_text& at(int address) { return cell_text(m, address); }

    // Sets a register without naming it current.
    void set(char name, std::string_view value)
    {
        m.registers.at(register_index(name)) = tavelin::cell_text::fitted(value);
    }
    std::string get(char name) const { return std::string(m.registers.at(register_index(name))); }

    // Executes the instruction at address as the run loop does (mode "run", so nothing echoes) and
    // returns the number of pumps it made.
    long execute(int address)
    {
        mode(m, "run");
        m.pc = address;
        const std::string opcode(m.memory.at(static_cast<std::size_t>(address - memory_first)));
        const long before = port.pumps;
        if (hex_dec(opcode) <= 0x9F)
            analize1(m, port, opcode);
        else
            analize2(m, port, opcode);
        return port.pumps - before;
    }
};

} // namespace testing
} // namespace tavelin
