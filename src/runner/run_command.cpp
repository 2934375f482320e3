#include "run_command.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>

#include "run_options.h"
#include "task_file.h"
#include "task_report.h"

namespace tavelin::runner {

namespace {

int default_jobs()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(std::min<unsigned>(cores, most_jobs));
}

} // namespace

void run_all(const std::vector<program_input>& programs, const board_settings& settings, int jobs,
             const std::function<void(const run_result&)>& done)
{
    run_all(programs, std::span(&settings, 1), jobs, done);
}

void run_all(const std::vector<program_input>& programs, std::span<const board_settings> cases, int jobs,
             const std::function<void(const run_result&)>& done)
{
    const std::size_t count = programs.size() * cases.size();
    std::vector<std::optional<run_result>> results(count);
    std::mutex guard;
    std::condition_variable finished;
    std::atomic<std::size_t> next{0};

    const auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) {
            const program_input& program = programs[i / cases.size()];
            run_result result = run_program(program.file, *program.image, cases[i % cases.size()]);
            const std::lock_guard lock(guard);
            results[i] = std::move(result);
            finished.notify_all();
        }
    };
    const std::size_t workers = std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), count);
    // With one job the calling thread runs the programs itself; with more it only writes the reports.
    if (workers <= 1) {
        work();
        for (const auto& result : results) done(*result);
        return;
    }
    std::vector<std::jthread> threads;
    for (std::size_t t = 0; t < workers; ++t) threads.emplace_back(work);
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_lock lock(guard);
        finished.wait(lock, [&] { return results[i].has_value(); });
        const run_result result = std::move(*results[i]);
        lock.unlock();
        done(result);
    }
}

std::string english_text(const user_message& message)
{
    return message.english();
}

int run_command(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err,
                const message_renderer& render, const source_assembler* assembler)
{
    const options_result parsed = parse_run_options(arguments);
    if (!parsed.options) {
        err << "tavelin run: " << render(parsed.error) << "\n"
            << render(TAVELIN_TEXT("runner", "Try 'tavelin run --help'.")) << "\n";
        return exit_bad_input;
    }
    const run_options& options = *parsed.options;
    if (options.help) {
        out << render(usage_text());
        return exit_all_ran;
    }
    std::optional<task> cases;
    if (options.task) {
        task_read read = read_task(*options.task);
        if (!read.value) {
            err << "tavelin run: " << render(read.error) << "\n";
            return exit_bad_input;
        }
        cases = std::move(read.value);
    }

    std::vector<program_input> programs;
    programs.reserve(options.files.size());
    bool all_sound = true;
    for (const std::string& file : options.files) {
        programs.push_back(read_program(file, assembler));
        for (const std::string& line : programs.back().lines) err << line << "\n";
        if (!programs.back().image) {
            err << "tavelin run: " << render(programs.back().error) << "\n";
            all_sound = false;
        }
    }
    if (!all_sound) return exit_bad_input;

    board_settings settings;
    settings.from = options.from;
    settings.max_instructions = options.max_instructions;
    settings.seed = options.seed;
    settings.hold = options.hold;
    if (options.expect) settings.reported_cells = options.expect->memory_cells();
    const int jobs = options.jobs > 0 ? options.jobs : default_jobs();

    if (cases) {
        std::vector<board_settings> each;
        for (const task_case& c : cases->cases) {
            each.push_back(c.settings);
            each.back().seed = options.seed;
        }
        task_reporter reporter(*cases, options.format, render);
        out << reporter.header();
        run_all(programs, each, jobs, [&](const run_result& result) {
            out << reporter.report(result);
            out.flush();
        });
        out << reporter.closing();
        if (reporter.unmet()) return exit_expectation_not_met;
        if (reporter.budget_ran_out()) return exit_budget_ran_out;
        return exit_all_ran;
    }

    bool unmet = false;
    bool budget_ran_out = false;
    if (options.format == report_format::csv) out << csv_header(options.expect.has_value());
    run_all(programs, settings, jobs, [&](const run_result& result) {
        std::optional<differences_list> differences;
        if (options.expect) {
            differences = options.expect->differences(result);
            unmet = unmet || !differences->empty();
        }
        budget_ran_out = budget_ran_out || result.stop == stop_reason::budget;
        out << report(options.format, result, differences ? &*differences : nullptr, render);
        out.flush();
    });
    if (unmet) return exit_expectation_not_met;
    if (budget_ran_out && !options.expect) return exit_budget_ran_out;
    return exit_all_ran;
}

} // namespace tavelin::runner
