// Reverse stepping: a million instructions stepped back one call at a time, and replayed, after runs of
// the countdown filled the history. The bytes kept per instruction of each mix, and what recording
// costs, are core_bench's recording:1 rows.

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string_view>

#include "history/instruction_history.h"
#include "machine/memory.h"
#include "machine/registers.h"
#include "processor/execution.h"

#include "counting_port.h"

namespace {

using namespace tavelin;

constexpr std::size_t million = 1000000;

// LXI B,FFFF / loop: DCX B / MOV A,B / ORA C / JNZ loop / E7, run until a million instructions are kept.
void fill(machine& m, counting_port& port, instruction_history& history)
{
    cell(m, "INI", "");
    register_(m, "A", "");
    m.pump_count = 1;
    history.attach(m);
    int address = 0x8200;
    for (std::string_view byte : {"01", "FF", "FF", "0B", "78", "B1", "C2", "03", "82", "E7"})
        cell(m, hex_width(address++, 4), byte); // typed: the history starts after it
    while (history.step_backs_available() < million) {
        cell(m, "8200", "");
        button_run_MouseDown(m, port);
    }
}

void step_back_a_million(benchmark::State& state)
{
    machine m;
    counting_port port;
    instruction_history history;
    fill(m, port, history);
    for (auto _ : state) {
        for (std::size_t i = 0; i < million; ++i) history.step_back(m);
        state.PauseTiming();
        while (history.replays_available() > 0) history.replay(m);
        state.ResumeTiming();
    }
    state.counters["ns/step back"] = benchmark::Counter(static_cast<double>(million), benchmark::Counter::kIsIterationInvariantRate |
                                                                                  benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    state.counters["bytes/instruction"] = static_cast<double>(history.bytes_in_use()) / static_cast<double>(million);
}

void replay_a_million(benchmark::State& state)
{
    machine m;
    counting_port port;
    instruction_history history;
    fill(m, port, history);
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < million; ++i) history.step_back(m);
        state.ResumeTiming();
        while (history.replays_available() > 0) history.replay(m);
    }
}

BENCHMARK(step_back_a_million)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(replay_a_million)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
