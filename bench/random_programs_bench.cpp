// The robustness run at full size, on demand: a million random memory images, each run until the reset
// key stops it, with the machine's invariants checked after every instruction.

#include <benchmark/benchmark.h>

#include "support/random_programs.h"

namespace {

void random_programs(benchmark::State& state)
{
    std::mt19937 random(1);
    long programs = 0;
    for (auto _ : state) {
        const std::string violation = tavelin::testing::run_random_program(random, 200);
        if (!violation.empty()) {
            state.SkipWithError(("program " + std::to_string(programs) + ": " + violation).c_str());
            break;
        }
        ++programs;
    }
    state.counters["programs"] = static_cast<double>(programs);
}

BENCHMARK(random_programs)->Iterations(1000000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
