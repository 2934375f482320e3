// tavelin run against the bare run loop: instructions per second of one run, the same programs run as
// bench/core_bench runs them (button_run_MouseDown with a port that does nothing) and as the runner
// runs a file (a fresh board, the keys, run_until); then many files at once, --jobs 1 against --jobs N
// in one run of this benchmark.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "machine/memory.h"
#include "machine/registers.h"
#include "processor/execution.h"
#include "runner/run_command.h"
#include "support/sample_programs.h"

namespace {

using namespace tavelin;
using testing::program_part;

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

// LXI B,FFFF / loop: DCX B / MOV A,B / ORA C / JNZ loop / E7: 262 thousand instructions
const std::vector<program_part> countdown{{0x8200, {0x01, 0xFF, 0xFF, 0x0B, 0x78, 0xB1, 0xC2, 0x03, 0x82, 0xE7}}};

// MVI D,40 / outer: MVI B,FF / loop: CALL 8300 / DCR B / JNZ loop / DCR D / JNZ outer / E7; at 8300:
// PUSH B / PUSH H / POP H / POP B / RET: core_bench's subroutine mix, 64 times over
const std::vector<program_part> subroutine_mix{
    {0x8200, {0x16, 0x40, 0x06, 0xFF, 0xCD, 0x00, 0x83, 0x05, 0xC2, 0x04, 0x82, 0x15, 0xC2, 0x02, 0x82, 0xE7}},
    {0x8300, {0xC5, 0xE5, 0xE1, 0xC1, 0xC9}}};

// MVI D,FF / outer: LXI H,83F8 / MVI B,08 / inner: MVI M,7F / INX H / DCR B / JNZ inner / DCR D /
// JNZ outer / E7: lights all eight digits again and again
const std::vector<program_part> display_writer{
    {0x8200, {0x16, 0xFF, 0x21, 0xF8, 0x83, 0x06, 0x08, 0x36, 0x7F, 0x23, 0x05, 0xC2, 0x07, 0x82, 0x15, 0xC2, 0x02,
              0x82, 0xE7}}};

hex_image image_of(const std::vector<program_part>& parts)
{
    return *parse_intel_hex(testing::intel_hex_of(parts)).image;
}

void instruction_rate(benchmark::State& state, double instructions)
{
    state.counters["instructions/s"] = benchmark::Counter(instructions, benchmark::Counter::kIsRate);
}

// As core_bench: the image copied in untimed, then the run key.
void core_loop(benchmark::State& state, const std::vector<program_part>& parts)
{
    const hex_image image = image_of(parts);
    machine_state m;
    null_port port;
    cell(m, "INI", "");
    register_(m, "A", "");
    m.pump_count = 1;
    std::vector<std::string> memory;
    load_image(m, image);
    memory.assign(m.memory.begin(), m.memory.end());
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(memory.begin(), memory.end(), m.memory.begin());
        cell(m, "8200", "");
        state.ResumeTiming();
        button_run_MouseDown(m, port);
    }
    instruction_rate(state, static_cast<double>(port.instructions));
}

// The runner's run loop on a board prepared as for a file, the preparation untimed as core_loop's copy:
// what the runner adds per instruction.
void runner_loop(benchmark::State& state, const std::vector<program_part>& parts)
{
    const hex_image image = image_of(parts);
    runner::board_settings settings;
    double instructions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        machine_state m;
        runner::quiet_port port;
        runner::prepare_board(m, port, image, settings);
        state.ResumeTiming();
        instructions += static_cast<double>(runner::run_prepared("bench.hex", m, port, settings).instructions);
    }
    instruction_rate(state, instructions);
}

// As tavelin run runs a file: a fresh board each time, prepared by the keys, timed whole.
void runner_file(benchmark::State& state, const std::vector<program_part>& parts)
{
    const hex_image image = image_of(parts);
    runner::board_settings settings;
    double instructions = 0;
    for (auto _ : state) {
        const runner::run_result result = runner::run_program("bench.hex", image, settings);
        instructions += static_cast<double>(result.instructions);
    }
    instruction_rate(state, instructions);
}

BENCHMARK_CAPTURE(core_loop, countdown, countdown)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runner_loop, countdown, countdown)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runner_file, countdown, countdown)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(core_loop, subroutine_mix, subroutine_mix)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runner_loop, subroutine_mix, subroutine_mix)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runner_file, subroutine_mix, subroutine_mix)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(core_loop, display_writer, display_writer)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runner_loop, display_writer, display_writer)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runner_file, display_writer, display_writer)->Unit(benchmark::kMillisecond);

int cores()
{
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// A class's worth of files, four per core, each the subroutine mix; the argument is --jobs. Wall time:
// files per second at --jobs N over files per second at --jobs 1 is the speed-up.
void class_of_files(benchmark::State& state)
{
    const int jobs = static_cast<int>(state.range(0));
    std::vector<runner::program_input> files(static_cast<std::size_t>(4 * cores()));
    for (auto& file : files) {
        file.file = "student.hex";
        file.image = image_of(subroutine_mix);
    }
    runner::board_settings settings;
    double instructions = 0;
    for (auto _ : state)
        runner::run_all(files, settings, jobs, [&](const runner::run_result& r) { instructions += static_cast<double>(r.instructions); });
    state.counters["files/s"] =
        benchmark::Counter(static_cast<double>(files.size() * static_cast<std::size_t>(state.iterations())),
                           benchmark::Counter::kIsRate);
    state.counters["instructions/s"] = benchmark::Counter(instructions, benchmark::Counter::kIsRate);
}

// The cost of a file beyond its instructions: a fresh board, its fill, the load and the keys.
const std::vector<program_part> just_e7{{0x8200, {0xE7}}};
BENCHMARK_CAPTURE(runner_file, just_e7, just_e7)->Unit(benchmark::kMicrosecond);

BENCHMARK(class_of_files)->Arg(1)->Arg(cores())->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
