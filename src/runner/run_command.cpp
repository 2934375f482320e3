/*
 * Carries the command from its arguments to an exit status and spreads the runs over threads.
 * run_command() parses the options, reads the task and then the programs, writes the header and
 * hands the runs to run_all(), whose callback builds and writes one report per result. Workers run
 * programs and file the results; the callback is called on the calling thread, so its variables
 * need no lock. The stop flag ends the runs both on an interrupt and after a failed write, and the
 * checks after the runs tell the two apart.
 */
#include "run_command.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>

#include "machine/hex_text.h"
#include "report_output.h"
#include "run_options.h"
#include "task_file.h"
#include "task_report.h"

namespace tavelin::runner {

namespace {

// A start address record's address, which may have up to eight digits: "9000", "00012345".
std::string address_text(std::int64_t address)
{
    char text[24];
    // Pads to four digits and lets a longer address grow: 0x9000 gives 9000, 0x12345 gives 12345.
    // A 64-bit value takes at most sixteen digits, so the buffer holds it with its end mark.
    std::snprintf(text, sizeof text, "%04llX", static_cast<unsigned long long>(address));
    return text;
}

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
    // Every case shares the stop of the first.
    const std::atomic<bool>& stop = !cases.empty() && cases[0].stop ? *cases[0].stop : never_stopped;
    const auto stopped = [&] { return stop.load(std::memory_order_relaxed); };
    // With 3 programs and 2 cases count is 6, and run 5 is program 5 / 2 = 2 on case 5 % 2 = 1.
    const std::size_t count = programs.size() * cases.size();
    // Run i is the program i / cases, on the case i % cases.
    const auto run = [&](std::size_t i) { return run_input(programs[i / cases.size()], cases[i % cases.size()]); };
    // No more threads than runs, and a jobs value below 1 counts as 1. With no programs or no
    // cases this is 0, which takes the serial path, where the loop body with its division by
    // cases.size() is not entered.
    const std::size_t workers = std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), count);
    // With one job the calling thread runs the programs itself, each report written as its run ends.
    if (workers <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            if (stopped()) return;
            const std::optional<run_result> result = run(i);
            if (!result) return;
            done(*result);
        }
        return;
    }
    // With more the workers take the programs in turn and the calling thread writes the reports. A
    // worker that is stopped leaves its program without a result and takes no other; once every worker
    // is gone, a program without a result will never have one.
    std::vector<std::optional<run_result>> results(count);
    std::mutex guard;
    std::condition_variable finished;
    std::atomic<std::size_t> next{0};
    std::size_t working = workers;
    const auto work = [&] {
        // The stop is tested before an index is claimed. fetch_add gives each index to one worker;
        // the counter may run past count, and such an index is dropped.
        for (std::size_t i; !stopped() && (i = next.fetch_add(1)) < count;) {
            std::optional<run_result> result = run(i);
            if (!result) break;
            const std::lock_guard lock(guard);
            results[i] = std::move(result);
            finished.notify_all();
        }
        const std::lock_guard lock(guard);
        --working;
        finished.notify_all();
    };
    // Declared after the data the workers use, so that on any return the threads are joined before
    // that data is destroyed.
    std::vector<std::jthread> threads;
    for (std::size_t t = 0; t < workers; ++t) threads.emplace_back(work);
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_lock lock(guard);
        // The second condition keeps this from waiting for ever: after a stop slot i may stay
        // empty, and the last worker to leave wakes the wait with working at 0.
        finished.wait(lock, [&] { return results[i].has_value() || working == 0; });
        if (!results[i]) return;
        // Taken out under the lock but reported without it, so a slow write does not hold up the
        // workers.
        const run_result result = std::move(*results[i]);
        lock.unlock();
        done(result);
    }
}

std::string english_text(const user_message& message) { return message.english(); }

int run_command(std::span<const std::string_view> arguments, report_output& out, std::ostream& err,
                const message_renderer& render, const source_assembler* assembler, std::atomic<bool>* stop)
{
    bool output_lost = false;
    const auto write = [&](std::string_view text) {
        // Once a write has failed no other is tried, although run_all() may still hand on results
        // that were already finished; the output thus ends at the failure, without a gap.
        if (!output_lost && !out.write(text)) output_lost = true;
        return !output_lost;
    };
    const auto output_failure = [&] {
        err << "tavelin run: "
            << render(user_message(TAVELIN_TEXT("runner", "cannot write the results: %1"), {out.failure()})) << "\n";
        return exit_bad_input;
    };

    const options_result parsed = parse_run_options(arguments);
    if (!parsed.options) {
        err << "tavelin run: " << render(parsed.error) << "\n"
            << render(TAVELIN_TEXT("runner", "Try 'tavelin run --help'.")) << "\n";
        return exit_bad_input;
    }
    const run_options& options = *parsed.options;
    if (options.help) {
        if (!write(render(usage_text())) || !out.close()) return output_failure();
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

    // Every file is read before any runs; one that does not load gets its row, and the others run.
    std::vector<program_input> programs;
    programs.reserve(options.files.size());
    bool all_loaded = true;
    for (const std::string& file : options.files) {
        const program_input& input = programs.emplace_back(read_program(file, assembler));
        for (const std::string& line : input.lines) err << line << "\n";
        if (!input.image) {
            err << "tavelin run: " << render(input.error) << "\n";
            // The program stays in the list, so it still gets its row; the flag is for the exit
            // status.
            all_loaded = false;
        } else if (input.image->start_outside_memory() && !options.from) {
            err << "tavelin run: "
                << render(user_message(
                       TAVELIN_TEXT("runner",
                                    "%1: the start address %2 lies outside memory 8000..87FF and is ignored; the "
                                    "run starts at %3"),
                       {plain(input.name), plain(address_text(*input.image->start_address)),
                        plain(hex_width(input.image->open_address(), 4))}))
                << "\n";
        }
    }

    // Gives the callback and the check after the runs a flag to use when the caller passed none.
    std::atomic<bool> own_stop{false};
    if (!stop) stop = &own_stop;
    board_settings settings;
    settings.from = options.from;
    settings.max_instructions = options.max_instructions;
    settings.seed = options.seed;
    settings.hold = options.hold;
    settings.stop = stop;
    // The same list names the memory columns of the CSV header below, which ties the header to the
    // cells asked for.
    if (options.expect) settings.reported_cells = options.expect->memory_cells();
    // With a task each file runs once per case, on the case's settings and the command line's seed.
    std::vector<board_settings> each;
    if (cases) {
        for (const task_case& c : cases->cases) {
            each.push_back(c.settings);
            each.back().seed = options.seed;
            // run_all() watches the flag of the first case for all of them, so they must share
            // one.
            each.back().stop = stop;
        }
    } else {
        each.push_back(settings);
    }
    std::optional<task_reporter> graded;
    if (cases) graded.emplace(*cases, options.format, render);

    bool unmet = false;
    bool budget_ran_out = false;
    std::size_t reported = 0;
    const std::string header = graded ? graded->header()
                               : options.format == report_format::csv
                                   ? csv_header(options.expect.has_value(), settings.reported_cells)
                                   : "";
    if (!write(header)) return output_failure();
    run_all(programs, each, options.jobs > 0 ? options.jobs : default_jobs(), [&](const run_result& result) {
        std::string text;
        if (graded) {
            text = graded->report(result);
        } else {
            std::optional<differences_list> differences;
            if (options.expect) {
                differences = options.expect->differences(result);
                unmet = unmet || !differences->empty();
            }
            // A budget that ran out where an expectation names stop is judged by the expectation alone.
            const bool judged = options.expect && options.expect->names_stop();
            // A run that ends on its budget, where stop "budget" is expected and nothing else
            // differs, leaves both flags down and the status at 0.
            budget_ran_out = budget_ran_out || (result.stop == stop_reason::budget && !judged);
            text = report(options.format, result, differences ? &*differences : nullptr, render);
        }
        // A report that cannot be written ends the runs: the rest would be lost as well.
        if (write(text))
            ++reported;
        else
            stop->store(true);
    });
    const std::size_t rows = programs.size() * each.size();
    if (graded && reported == rows) write(graded->closing());
    // A lost output is not closed, so failure() still holds the reason of the write. This comes
    // before the interrupt check because a failed write sets the stop flag too.
    if (output_lost || !out.close()) return output_failure();
    // A stop that arrives after the last report changes nothing. Whole files are counted: with 2
    // cases, 5 reports make 5 / 2 = 2 files. Since reported < rows, there is at least one case and
    // the divisor is not 0.
    if (stop->load() && reported < rows) {
        err << "tavelin run: "
            << render(user_message(
                   TAVELIN_TEXT("runner", "interrupted: the results of the first %1 of %2 files are written"),
                   {plain(std::to_string(reported / each.size())), plain(std::to_string(programs.size()))}))
            << "\n";
        return exit_interrupted;
    }
    // The order of these returns is the precedence of the statuses: a file that did not load
    // outweighs an unmet expectation, and that outweighs a spent budget.
    if (!all_loaded) return exit_bad_input;
    if (graded) {
        unmet = graded->unmet();
        budget_ran_out = graded->budget_ran_out();
    }
    if (unmet) return exit_expectation_not_met;
    if (budget_ran_out) return exit_budget_ran_out;
    return exit_all_ran;
}

int run_command(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err,
                const message_renderer& render, const source_assembler* assembler)
{
    stream_output output(out);
    return run_command(arguments, output, err, render, assembler);
}

} // namespace tavelin::runner
