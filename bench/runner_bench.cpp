// tavelin run against the bare run loop, on core_bench's programs: the same program run as
// bench/core_bench runs it (button_run_MouseDown with a port that does nothing), as the run key runs it
// on a board the runner prepared, and as the runner runs it (run_until, and a whole file); then a
// class of files, --jobs 1 against --jobs N (N the cores). After the table it prints the ratios the
// goals are about: the runner's rate over the core loop's (goal: at least 0.95) and the speed-up of N
// jobs (goal: at least 0.8 x N). With --benchmark_repetitions the medians are compared.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "machine/memory.h"
#include "machine/registers.h"
#include "processor/execution.h"
#include "runner/run_command.h"
#include "runner/task_file.h"
#include "support/sample_programs.h"

#include "counting_port.h"

namespace {

using namespace tavelin;
using testing::program_part;

// LXI B,FFFF / loop: DCX B / MOV A,B / ORA C / JNZ loop / E7: 262 thousand instructions
const std::vector<program_part> countdown{{0x8200, {0x01, 0xFF, 0xFF, 0x0B, 0x78, 0xB1, 0xC2, 0x03, 0x82, 0xE7}}};

// MVI D,40 / outer: MVI B,FF / loop: CALL 8300 / DCR B / JNZ loop / DCR D / JNZ outer / E7; at 8300:
// PUSH B / PUSH H / POP H / POP B / RET: core_bench's subroutine calls, 64 times over
const std::vector<program_part> subroutine_mix{
    {0x8200, {0x16, 0x40, 0x06, 0xFF, 0xCD, 0x00, 0x83, 0x05, 0xC2, 0x04, 0x82, 0x15, 0xC2, 0x02, 0x82, 0xE7}},
    {0x8300, {0xC5, 0xE5, 0xE1, 0xC1, 0xC9}}};

// MVI D,FF / outer: LXI H,83F8 / MVI B,08 / inner: MVI M,7F / INX H / DCR B / JNZ inner / DCR D /
// JNZ outer / E7: lights all eight digits again and again
const std::vector<program_part> display_writer{{0x8200,
                                                {0x16, 0xFF, 0x21, 0xF8, 0x83, 0x06, 0x08, 0x36, 0x7F, 0x23, 0x05, 0xC2,
                                                 0x07, 0x82, 0x15, 0xC2, 0x02, 0x82, 0xE7}}};

hex_image image_of(const std::vector<program_part>& parts)
{
    return *parse_intel_hex(testing::intel_hex_of(parts)).image;
}

// The instructions of one run, as the runner counts them: every case runs the same program from the
// same start, so this is their count too.
std::int64_t instructions_of(const hex_image& image)
{
    return runner::run_program("bench.hex", image, runner::board_settings{}).instructions;
}

void instruction_rate(benchmark::State& state, std::int64_t per_run)
{
    state.counters["instructions/s"] = benchmark::Counter(
        static_cast<double>(per_run) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// As core_bench: the image copied in untimed, then the run key.
void core_loop(benchmark::State& state, const std::vector<program_part>& parts)
{
    const hex_image image = image_of(parts);
    const std::int64_t per_run = instructions_of(image);
    machine m;
    counting_port port;
    start_bench_board(m);
    std::vector<std::string> memory;
    load_image(m, image);
    memory.assign(m.memory.begin(), m.memory.end());
    for (auto _ : state) {
        state.PauseTiming();
        std::transform(memory.begin(), memory.end(), m.memory.begin(), cell_text::fitted);
        cell(m, "8200", "");
        state.ResumeTiming();
        button_run_MouseDown(m, port);
    }
    if (port.pumps != (per_run - 1) * state.iterations())
        state.SkipWithError("the core loop ran another number of instructions than the runner counts");
    instruction_rate(state, per_run);
}

// A board prepared as the runner prepares a file, the preparation untimed as core_loop's copy, then the
// run key's loop or the runner's: what the runner's loop adds per instruction, and nothing else.
template <typename Run>
void on_prepared_board(benchmark::State& state, const std::vector<program_part>& parts, Run run)
{
    const hex_image image = image_of(parts);
    const runner::board_settings settings;
    const std::int64_t per_run = instructions_of(image);
    for (auto _ : state) {
        state.PauseTiming();
        machine m;
        runner::quiet_port port;
        runner::prepare_board(m, port, image, settings);
        state.ResumeTiming();
        run(m, port, settings);
    }
    instruction_rate(state, per_run);
}

void key_loop(benchmark::State& state, const std::vector<program_part>& parts)
{
    on_prepared_board(state, parts, [](machine& m, panel_port& port, const runner::board_settings&) {
        button_run_MouseDown(m, port);
    });
}

void runner_loop(benchmark::State& state, const std::vector<program_part>& parts)
{
    on_prepared_board(state, parts, [](machine& m, panel_port& port, const runner::board_settings& settings) {
        benchmark::DoNotOptimize(runner::run_prepared("bench.hex", m, port, settings));
    });
}

// As tavelin run runs a file: a fresh board each time, prepared by the keys, timed whole.
void runner_file(benchmark::State& state, const std::vector<program_part>& parts)
{
    const hex_image image = image_of(parts);
    const runner::board_settings settings;
    std::int64_t per_run = 0;
    for (auto _ : state) per_run = runner::run_program("bench.hex", image, settings).instructions;
    instruction_rate(state, per_run);
}

#define TAVELIN_RUNNER_CASES(program)                                                                                  \
    BENCHMARK_CAPTURE(core_loop, program, program)->Unit(benchmark::kMillisecond);                                     \
    BENCHMARK_CAPTURE(key_loop, program, program)->Unit(benchmark::kMillisecond);                                      \
    BENCHMARK_CAPTURE(runner_loop, program, program)->Unit(benchmark::kMillisecond);                                   \
    BENCHMARK_CAPTURE(runner_file, program, program)->Unit(benchmark::kMillisecond)

TAVELIN_RUNNER_CASES(countdown);
TAVELIN_RUNNER_CASES(subroutine_mix);
TAVELIN_RUNNER_CASES(display_writer);

int cores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

// A class's worth of files, four per core, each the subroutine mix; the argument is --jobs. Wall time:
// files per second at --jobs N over files per second at --jobs 1 is the speed-up.
void class_of_files(benchmark::State& state)
{
    const int jobs = static_cast<int>(state.range(0));
    std::vector<runner::program_input> files(static_cast<std::size_t>(4 * cores()));
    for (auto& file : files) {
        file.file = "student.hex";
        file.name = "student.hex";
        file.image = image_of(subroutine_mix);
    }
    const runner::board_settings settings;
    double instructions = 0;
    for (auto _ : state)
        runner::run_all(files, settings, jobs,
                        [&](const runner::run_result& r) { instructions += static_cast<double>(r.instructions); });
    state.counters["files/s"] = benchmark::Counter(
        static_cast<double>(files.size() * static_cast<std::size_t>(state.iterations())), benchmark::Counter::kIsRate);
    state.counters["instructions/s"] = benchmark::Counter(instructions, benchmark::Counter::kIsRate);
}

// The cost of a file beyond its instructions: a fresh board, its fill, the load and the keys.
const std::vector<program_part> just_e7{{0x8200, {0xE7}}};
BENCHMARK_CAPTURE(runner_file, just_e7, just_e7)->Unit(benchmark::kMicrosecond);

// LDA 8300 / MOV D,A / outer: LXI B,FFFF / loop: DCX B / MOV A,B / ORA C / JNZ loop / DCR D / JNZ outer /
// MOV A,D / STA 8301 / E7: with 04 at 8300, about a million instructions.
const std::vector<program_part> counted_loops{
    {0x8200, {0x3A, 0x00, 0x83, 0x57, 0x01, 0xFF, 0xFF, 0x0B, 0x78, 0xB1, 0xC2,
              0x07, 0x82, 0x15, 0xC2, 0x04, 0x82, 0x7A, 0x32, 0x01, 0x83, 0xE7}}};

// A task's three cases as a teacher writes them: memory typed in, a cell expected, one with a key
// pressed and let go of, one with a key held.
runner::task task_of_three()
{
    const runner::task_read read = runner::parse_task(R"({"cases": [
        {"name": "plain", "memory": {"8300": "04"}, "expect": {"stop": "monitor", "memory": {"8301": "00"}}},
        {"name": "pressed", "memory": {"8300": "04", "8310": "12 34"}, "keys": [{"key": "5", "at": 10, "until": 5000}],
         "expect": {"memory": {"8301": "00", "8310": "12"}}},
        {"name": "held", "memory": {"8300": "04"}, "hold": "NEXT", "expect": {"registers": {"A": "00"}}}]})",
                                                      "bench.json");
    return *read.value;
}

// The per-run cost a case adds beyond its instructions: just_e7 with each case's settings.
void runner_case(benchmark::State& state)
{
    const hex_image image = image_of(just_e7);
    const runner::task cases = task_of_three();
    std::size_t next = 0;
    for (auto _ : state) {
        const runner::task_case& c = cases.cases[next++ % cases.cases.size()];
        benchmark::DoNotOptimize(c.expect->differences(runner::run_program("bench.hex", image, c.settings)));
    }
}
BENCHMARK(runner_case)->Unit(benchmark::kMicrosecond);

// 300 files of about a million instructions each, once per case of a task on all cores; the argument is
// the number of cases (1: the first case alone). Three cases should take at most 3.3 times one case.
void class_with_task(benchmark::State& state)
{
    const runner::task all = task_of_three();
    std::vector<runner::board_settings> cases;
    for (std::int64_t i = 0; i < state.range(0); ++i) cases.push_back(all.cases[static_cast<std::size_t>(i)].settings);
    std::vector<runner::program_input> files(300);
    for (auto& file : files) {
        file.file = "student.hex";
        file.image = image_of(counted_loops);
    }
    double instructions = 0;
    for (auto _ : state)
        runner::run_all(files, cases, cores(),
                        [&](const runner::run_result& r) { instructions += static_cast<double>(r.instructions); });
    state.counters["instructions/s"] = benchmark::Counter(instructions, benchmark::Counter::kIsRate);
}
// By the wall clock, what a teacher waits; and by the processor time of all threads, which the load of
// other programs on the machine moves least.
BENCHMARK(class_with_task)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(class_with_task)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

BENCHMARK(class_of_files)->Arg(1)->Arg(cores())->Unit(benchmark::kMillisecond)->UseRealTime();

// The console table as usual, and each case's times kept for the ratios printed after it.
class ratio_reporter : public benchmark::ConsoleReporter {
public:
    // In colour on a terminal only, so that a pipe or a file gets plain text.
    ratio_reporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // One thread's cases by its processor time, which other programs' load moves least; the
            // class of files by the wall clock, since its threads are the point. An aggregate's times
            // are scaled so that this is its value too.
            const double time =
                (run.run_name.time_type.empty() ? run.cpu_accumulated_time : run.real_accumulated_time) /
                static_cast<double>(run.iterations);
            if (run.run_type == Run::RT_Iteration) times_[run.run_name.str()].push_back(time);
            // With --benchmark_report_aggregates_only only the aggregates come here.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[run.run_name.str()] = time;
        }
    }

    // The median time of one iteration of a case, 0 when it did not run.
    double median(const std::string& name) const
    {
        if (const auto found = medians_.find(name); found != medians_.end()) return found->second;
        const auto found = times_.find(name);
        if (found == times_.end()) return 0;
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

private:
    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, double> medians_;
};

// "over / under" of two median times, or "-" when either case did not run (a filter left it out).
std::string ratio(double over, double under)
{
    if (over <= 0 || under <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", over / under);
    return text;
}

void print_ratios(const ratio_reporter& times)
{
    bool header = false;
    for (const char* program : {"countdown", "subroutine_mix", "display_writer"}) {
        const std::string name = program;
        const double core = times.median("core_loop/" + name);
        const double key = times.median("key_loop/" + name);
        const double loop = times.median("runner_loop/" + name);
        const double file = times.median("runner_file/" + name);
        if (loop <= 0 && file <= 0) continue;
        if (!header) {
            std::printf(
                "\nRates of the same program against each other, by processor time (goal: runner/core at least 0.95):\n"
                "%-16s %12s %12s %12s\n",
                "program", "runner/core", "runner/key", "file/core");
            header = true;
        }
        std::printf("%-16s %12s %12s %12s\n", program, ratio(core, loop).c_str(), ratio(key, loop).c_str(),
                    ratio(core, file).c_str());
    }
    const int n = cores();
    const double one = times.median("class_of_files/1/real_time");
    const double many = times.median("class_of_files/" + std::to_string(n) + "/real_time");
    if (one > 0 && many > 0)
        std::printf("\n%d files: --jobs %d is %.2f x as fast as --jobs 1 (goal: at least 0.8 x %d = %.1f)\n", 4 * n, n,
                    one / many, n, 0.8 * n);
    for (const char* clock : {"real_time", "process_time"}) {
        const double one_case = times.median(std::string("class_with_task/1/") + clock);
        const double three_cases = times.median(std::string("class_with_task/3/") + clock);
        if (one_case > 0 && three_cases > 0)
            std::printf("300 files with a task, by %s: 3 cases take %.2f x the time of 1 (goal: at most 3.3)\n", clock,
                        three_cases / one_case);
    }
    const double per_case = times.median("runner_case");
    if (per_case > 0) std::printf("a case's run of just_e7: %.1f us (goal: under 50 us)\n", per_case * 1e6);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ratio_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print_ratios(reporter);
    benchmark::Shutdown();
    return 0;
}
