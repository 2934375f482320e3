// Instructions per second of the run loop with a port that does nothing, over a mix of real programs;
// each program once without breakpoints (armed:0) and once with three that the run never reaches
// (armed:1), which costs the run loop its breakpoint check on every instruction, and once recorded for
// stepping back (recording:1). recording_cost/ then sets the speed with recording against the speed
// without, run by run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
using namespace tavelin::bench;

// Three breakpoints on cells no program here fetches an instruction from: far beyond the short
// programs at 8200, and on operand bytes of the first block of the straight-line code at 8000.
breakpoint_set unreached_stops(std::string_view start)
{
    static constexpr int operand_bytes[] = {0x8001, 0x8002, 0x8004};
    static constexpr int far_cells[] = {0x8600, 0x8700, 0x87F0};
    breakpoint_set stops;
    for (int address : start == "8000" ? operand_bytes : far_cells) stops.toggle(address);
    return stops;
}

// A machine set up as a student leaves it, with the image copied in and the current address on start.
struct bench_board {
    machine m;
    counting_port port;

    bench_board() { start_bench_board(m); }
    void load(const std::vector<std::string>& image, std::string_view start, instruction_history* history)
    {
        std::transform(image.begin(), image.end(), m.memory.begin(),
                       cell_text::fitted); // the programs may change themselves
        if (history) history->forget();    // what the copy overwrote is not part of any instruction
        cell(m, start, "");
    }
};

// Runs the memory image from start over and over; the program must end by itself (E7 or past 87FF).
// With `recording`, a history of the default size records every instruction, and the bytes it keeps per
// instruction are reported.
void run_mix(benchmark::State& state, const mix* program)
{
    const std::vector<std::string> image = program->image();
    const bool recording = state.range(0) != 0;
    breakpoint_set stops;
    if (state.range(1) != 0) stops = unreached_stops(program->start);
    bench_board board;
    instruction_history history;
    if (recording) history.attach(board.m);
    for (auto _ : state) {
        state.PauseTiming();
        board.load(image, program->start, &history);
        state.ResumeTiming();
        button_run_MouseDown(board.m, board.port, stops);
    }
    const auto instructions = static_cast<double>(board.port.pumps);
    state.counters["instructions/s"] = benchmark::Counter(instructions, benchmark::Counter::kIsRate);
    state.counters["ns/instruction"] = benchmark::Counter(
        instructions, benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    if (recording && history.step_backs_available() > 0)
        state.counters["history bytes/instruction"] =
            static_cast<double>(history.bytes_in_use()) / static_cast<double>(history.step_backs_available());
}

// What recording costs, measured so that the host's moods fall on both sides alike: every iteration
// runs the program once on a board without a history and once on a board with one, in turns, and the
// speed with recording over the speed without is the median of the iterations' ratios.
void recording_cost(benchmark::State& state, const mix* program)
{
    using clock = std::chrono::steady_clock;
    const std::vector<std::string> image = program->image();
    bench_board plain;
    bench_board recorded;
    instruction_history history;
    history.attach(recorded.m);
    std::vector<double> ratios;
    for (auto _ : state) {
        plain.load(image, program->start, nullptr);
        recorded.load(image, program->start, &history);
        clock::duration times[2]{};
        for (int turn = 0; turn < 2; ++turn) {
            const bool with_history = (turn == 0) == (ratios.size() % 2 == 0);
            bench_board& board = with_history ? recorded : plain;
            const clock::time_point started = clock::now();
            button_run_MouseDown(board.m, board.port);
            times[with_history] += clock::now() - started;
        }
        ratios.push_back(std::chrono::duration<double>(times[0]) / std::chrono::duration<double>(times[1]));
    }
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
    state.counters["speed with recording"] = ratios[ratios.size() / 2];
}

// recording 0: no history attached; 1: every instruction recorded for stepping back. armed 1: three
// breakpoints set that the run never reaches. Then recording_cost/ each mix.
const bool registered = [] {
    for (const mix& each : mixes)
        benchmark::RegisterBenchmark(each.name, run_mix, &each)
            ->ArgNames({"recording", "armed"})
            ->Args({0, 0})
            ->Args({1, 0})
            ->Args({0, 1})
            ->Unit(benchmark::kMillisecond);
    for (const mix& each : mixes)
        benchmark::RegisterBenchmark((std::string("recording_cost/") + each.name).c_str(), recording_cost, &each)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

BENCHMARK_MAIN();
