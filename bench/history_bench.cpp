// Reverse stepping: a million instructions stepped back one call at a time, and replayed, after runs of
// the countdown filled the history; and each of core_bench's mixes run over and over until the history
// keeps a million instructions, its default capacity, with the bytes it keeps per instruction then and
// the speed of runs that forget the oldest instruction at every new one. What recording costs against
// no recording is core_bench's recording_cost.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "history/instruction_history.h"
#include "machine/memory.h"
#include "machine/registers.h"
#include "processor/execution.h"

#include "core_mixes.h"
#include "counting_port.h"

namespace {

using namespace tavelin;

constexpr std::size_t million = 1000000;

// LXI B,FFFF / loop: DCX B / MOV A,B / ORA C / JNZ loop / E7, run until a million instructions are kept.
void fill(machine& m, counting_port& port, instruction_history& history)
{
    start_bench_board(m);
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
    state.counters["ns/step back"] = benchmark::Counter(
        static_cast<double>(million), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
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

// The mix's image copied in once (the programs leave the cells they change as they found them, so they
// run again as they are), the history started, and runs made until a million instructions are kept;
// then every iteration is one more run with the history full.
void kept_a_million(benchmark::State& state, const bench::mix* program)
{
    const std::vector<std::string> image = program->image();
    machine m;
    counting_port port;
    start_bench_board(m);
    std::transform(image.begin(), image.end(), m.memory.begin(), cell_text::fitted);
    instruction_history history;
    history.attach(m);
    while (history.step_backs_available() < instruction_history::default_capacity) {
        cell(m, program->start, "");
        button_run_MouseDown(m, port);
    }
    const std::int64_t pumps_before = port.pumps;
    for (auto _ : state) {
        cell(m, program->start, "");
        button_run_MouseDown(m, port);
    }
    const auto instructions = static_cast<double>(port.pumps - pumps_before);
    state.counters["ns/instruction"] = benchmark::Counter(
        instructions, benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    state.counters["kept"] = static_cast<double>(history.step_backs_available());
    state.counters["bytes/instruction"] =
        static_cast<double>(history.bytes_in_use()) / static_cast<double>(history.step_backs_available());
    state.counters["storage/instruction"] =
        static_cast<double>(history.storage_bytes()) / static_cast<double>(history.step_backs_available());
}

BENCHMARK(step_back_a_million)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(replay_a_million)->Unit(benchmark::kMillisecond)->Iterations(3);

const bool registered = [] {
    for (const bench::mix& each : bench::mixes)
        benchmark::RegisterBenchmark((std::string("kept_a_million/") + each.name).c_str(), kept_a_million, &each)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

BENCHMARK_MAIN();
