#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "machine/hex_text.h"
#include "machine/memory.h"
#include "machine/registers.h"
#include "processor/execution.h"

namespace tavelin::testing {
namespace {

// What a window shows at every pump of a run: the eight codes and the carry and zero lamps, as the
// widgets hold them when the events are processed. The sequence is folded into a digest (FNV-1a) with
// the number of pumps, so a run of thousands of pumps compares in one line.
class pump_recorder : public panel_port {
public:
    machine& m;
    std::array<std::string, 8> codes{"00", "00", "00", "00", "00", "00", "00", "00"};
    bool carry = false;
    bool zero = false;
    long pumps = 0;
    long power_off_at = 0; // the pump at which the power switch goes off, as the window would do it
    long reset_at = 0;     // the pump at which RST is pressed
    std::uint64_t digest = 14695981039346656037ull;

    explicit pump_recorder(machine& watched) : m(watched) {}

    void fold(std::string_view text)
    {
        for (char c : text) {
            digest ^= static_cast<unsigned char>(c);
            digest *= 1099511628211ull;
        }
        digest ^= 0xFF;
        digest *= 1099511628211ull;
    }
    void fold_shown()
    {
        for (const std::string& code : codes) fold(code);
        fold(carry ? "C" : "c");
        fold(zero ? "Z" : "z");
    }

    void show_code(int position, std::string_view code) override
    {
        codes.at(static_cast<std::size_t>(position)) = code;
    }
    void show_lamp(lamp which, bool lit) override
    {
        if (which == lamp::carry) carry = lit;
        if (which == lamp::zero) zero = lit;
    }
    void pump_events() override
    {
        ++pumps;
        fold_shown();
        if (pumps % 89 == 0) m.key_code = (pumps / 89) % 2 ? "0A" : "FF"; // a key held and released
        if (pumps == power_off_at) {
            // The power switch's handler writes to the panel directly, then resets the board.
            m.power_on = false;
            carry = zero = false;
            for (std::string& code : codes) code = "00";
            cell(m, "INI", "");
            // The board's new random contents, fixed here so that the digest repeats; the display buffer
            // keeps what the reset wrote into it.
            for (int i = 0; i < memory_size; ++i)
                if (i < display_buffer_first - memory_first ||
                    i >= display_buffer_first - memory_first + display_buffer_size)
                    m.memory[static_cast<std::size_t>(i)] = cell_text::fitted(hex_width(i * 7 % 256, 2));
        }
        if (pumps == reset_at) {
            // RST as the window runs it: the mode goes back to "addr", the reset address opens and shows.
            mode(m, "addr");
            cell(m, "8200", "");
            display(m, *this);
        }
    }
    void start_calibration_timer(int) override {}
    bool calibration_timer_running() override { return false; }
    void append_caption(std::string_view) override {}
    void show_power_switch(bool) override {}
    void show_step_switch(bool) override {}
};

struct run_record {
    long pumps;
    std::uint64_t digest;
};

// A random memory image run from a random address; pumps cost nothing, pump_count 1 paces every
// instruction with one pump. The reset key stops the run after a while, or the power switch does.
// With writer set, the program at 8200 lights the eight digits again and again (MVI D,FF / LXI H,83F8
// / MVI B,08 / MVI M,7F / INX H / DCR B / JNZ / DCR D / JNZ / E7), so the codes change during the run.
run_record run_recorded(std::mt19937& random, bool power_off, bool writer)
{
    machine m;
    pump_recorder port(m);
    cell(m, "INI", "");
    register_(m, "A", "");
    m.power_on = true;
    m.pump_count = 1;
    std::uniform_int_distribution<int> byte(0, 255);
    for (auto& content : m.memory) content = cell_text::fitted(hex_width(byte(random), 2));
    std::uniform_int_distribution<int> start(memory_first, memory_last);
    int entry = start(random);
    if (writer) {
        static constexpr std::string_view program[] = {"16", "FF", "21", "F8", "83", "06", "08", "36", "7F", "23",
                                                       "05", "C2", "07", "82", "15", "C2", "02", "82", "E7"};
        entry = 0x8200;
        for (std::string_view byte_text : program)
            m.memory[static_cast<std::size_t>(entry++ - memory_first)] = cell_text::fitted(byte_text);
        entry = 0x8200;
    }
    cell(m, hex_width(entry, 4), "");
    const long stop_at = 300 + (entry % 7) * 50;
    if (power_off)
        port.power_off_at = stop_at;
    else
        port.reset_at = stop_at;
    button_run_MouseDown(m, port);
    port.fold_shown(); // what the panel shows once the run has ended
    return {port.pumps, port.digest};
}

// Digests of the pump sequences of the run loop as it was before its codes and lamps were held back
// until the pumps: every later run loop must show the panel the same codes and lamps at every pump.
TEST(PumpSequence, PanelSeesTheSameCodesAndLampsAtEveryPump)
{
    std::mt19937 random(17);
    std::uint64_t all = 0;
    long pumps = 0;
    for (int program = 0; program < 120; ++program) {
        const run_record record = run_recorded(random, program % 5 == 4, program % 10 < 2);
        all = all * 31 + record.digest;
        pumps += record.pumps;
    }
    EXPECT_EQ(pumps, 14321);
    EXPECT_EQ(all, 4749754708770572372u);
}

} // namespace
} // namespace tavelin::testing
