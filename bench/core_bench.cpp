// Instructions per second of the run loop with a port that does nothing, over a mix of real programs.

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string_view>

#include "machine/memory.h"
#include "machine/registers.h"
#include "processor/execution.h"

namespace {

using namespace tavelin;

// A window that costs nothing: pumps and paints are free, instructions are counted by the carry lamp,
// which the run loop sets once after every instruction.
class null_port : public panel_port {
public:
    long instructions = 0;
    void show_code(int, std::string_view) override {}
    void show_lamp(lamp which, bool) override
    {
        if (which == lamp::carry) ++instructions;
    }
    void pump_events() override {}
    void start_calibration_timer(int) override {}
    bool calibration_timer_running() override { return false; }
    void append_caption(std::string_view) override {}
    void show_power_switch(bool) override {}
    void show_step_switch(bool) override {}
};

struct program {
    int address;
    std::initializer_list<std::string_view> bytes;
};

void load(machine_state& m, std::initializer_list<program> parts)
{
    for (const program& part : parts) {
        int address = part.address;
        for (std::string_view byte : part.bytes) m.memory[static_cast<std::size_t>(address++ - memory_first)] = byte;
    }
}

void run_program(benchmark::State& state, std::initializer_list<program> parts)
{
    machine_state m;
    null_port port;
    cell(m, "INI", "");
    register_(m, "A", "");
    m.pump_count = 1; // one pump per instruction, as on a fast host
    load(m, parts);
    for (auto _ : state) {
        cell(m, "8200", "");
        button_run_MouseDown(m, port);
    }
    state.counters["instructions/s"] = benchmark::Counter(static_cast<double>(port.instructions), benchmark::Counter::kIsRate);
    state.counters["ns/instruction"] = benchmark::Counter(static_cast<double>(port.instructions),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                          benchmark::Counter::kIs1000);
}

// LXI B,FFFF / loop: DCX B / MOV A,B / ORA C / JNZ loop / E7
void countdown(benchmark::State& state)
{
    run_program(state, {{0x8200, {"01", "FF", "FF", "0B", "78", "B1", "C2", "03", "82", "E7"}}});
}

// MVI D,FF / outer: LXI H,83F8 / MVI B,08 / inner: MVI M,7F / INX H / DCR B / JNZ inner / DCR D /
// JNZ outer / E7: lights all eight digits again and again.
void display_writer(benchmark::State& state)
{
    run_program(state, {{0x8200, {"16", "FF", "21", "F8", "83", "06", "08", "36", "7F", "23", "05", "C2", "07",
                                  "82", "15", "C2", "02", "82", "E7"}}});
}

// MVI B,FF / loop: CALL 8300 / DCR B / JNZ loop / E7; at 8300: PUSH B / PUSH H / POP H / POP B / RET
void subroutine_calls(benchmark::State& state)
{
    run_program(state, {{0x8200, {"06", "FF", "CD", "00", "83", "05", "C2", "02", "82", "E7"}},
                        {0x8300, {"C5", "E5", "E1", "C1", "C9"}}});
}

// MVI B,00 / loop: INR B / MOV A,B / ADI 07 / DAA / RLC / CMP B / MOV A,B / CPI FF / JNZ loop / E7:
// arithmetic, rotates and compares, 255 passes.
void arithmetic_mix(benchmark::State& state)
{
    run_program(state, {{0x8200, {"06", "00", "04", "78", "C6", "07", "27", "07", "B8", "78", "FE", "FF", "C2", "02",
                                  "82", "E7"}}});
}

BENCHMARK(countdown)->Unit(benchmark::kMillisecond);
BENCHMARK(display_writer)->Unit(benchmark::kMillisecond);
BENCHMARK(subroutine_calls)->Unit(benchmark::kMillisecond);
BENCHMARK(arithmetic_mix)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
