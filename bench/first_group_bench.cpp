// Speed of the run loop over first-group instructions with a window that does nothing: memory 8000 to
// 87FF holds a mix of 00..9F instructions without jumps, so one run executes them all and stops after
// 87FF. The loop has to manage 10 million instructions per second.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "machine/memory.h"
#include "machine/registers.h"
#include "processor/execution.h"

namespace tavelin {
namespace {

// A window that does nothing but count its pumps: with a pump count of 1 every instruction's delay
// pumps exactly once, so the pumps are the instructions executed.
class silent_port : public panel_port {
public:
    long pumps = 0;
    void show_code(int, std::string_view) override {}
    void show_lamp(lamp, bool) override {}
    void pump_events() override { ++pumps; }
    void start_calibration_timer(int) override {}
    bool calibration_timer_running() override { return false; }
    void append_caption(std::string_view) override {}
};

// One instruction: its bytes.
using instruction = std::vector<std::string_view>;

// Register moves and arithmetic, the cell at HL (87FF, the last cell, which the block leaves a NOP),
// register pairs and the accumulator operations. BC and HL are set afresh in every block, so every
// access stays inside memory and no instruction writes into the program.
const std::vector<instruction> block{
    {"21", "FF", "87"}, {"01", "00", "83"},                                  // LXI H,87FF  LXI B,8300
    {"78"}, {"81"}, {"14"}, {"1D"}, {"47"}, {"91"}, {"07"}, {"03"},          // MOV A,B ADD C INR D DCR E MOV B,A SUB C RLC INX B
    {"7E"}, {"0A"}, {"3E", "5A"}, {"36", "00"}, {"86"}, {"27"},             // MOV A,M LDAX B MVI A,5A MVI M,00 ADD M DAA
    {"2F"}, {"13"}, {"1B"}, {"3F"}, {"00"}, {"1F"}, {"50"}, {"5A"},          // CMA INX D DCX D CMC NOP RAR MOV D,B MOV E,D
    {"8A"}, {"9B"}, {"34"}, {"35"}, {"4F"}, {"5D"}, {"6B"}, {"29"},          // ADC D SBB E INR M DCR M MOV C,A MOV E,L MOV L,E DAD H
};

// The block over and over from 8000; the cells it does not fill, 87FF among them, stay NOPs.
std::vector<std::string> fill_memory()
{
    std::vector<std::string> memory(memory_size, "00");
    std::size_t next = 0;
    while (true) {
        for (const instruction& i : block) {
            if (next + i.size() > memory_size - 1) return memory;
            for (std::string_view byte : i) memory[next++] = std::string(byte);
        }
    }
}

void BM_run_first_group(benchmark::State& state)
{
    const std::vector<std::string> program = fill_memory();
    machine_state m;
    silent_port port;
    cell(m, "INI", "");
    register_(m, "A", "");
    m.pump_count = 1;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < memory_size; ++i) m.memory[static_cast<std::size_t>(i)] = program[static_cast<std::size_t>(i)];
        m.current_address = "8000";
        state.ResumeTiming();
        button_run_MouseDown(m, port);
    }
    state.SetItemsProcessed(port.pumps);
}
BENCHMARK(BM_run_first_group)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
} // namespace tavelin

BENCHMARK_MAIN();
