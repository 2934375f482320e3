#pragma once

// The whole of `tavelin run`: the command line read, every file read and checked before any runs, the
// files run at once on several threads, and the reports written in the order of the files as soon as
// each is known.

#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <span>
#include <string_view>
#include <vector>

#include "board_run.h"
#include "machine/user_message.h"
#include "program_input.h"
#include "report_output.h"
#include "run_result.h"

namespace tavelin::runner {

// Exit statuses, in the order they win: a bad command line, a file that did not load or results that
// could not be written; an expectation not met; a budget run out where no expectation names stop.
inline constexpr int exit_all_ran = 0;
inline constexpr int exit_expectation_not_met = 1;
inline constexpr int exit_bad_input = 2;
inline constexpr int exit_budget_ran_out = 3;
// A run stopped by settings' stop flag, as a shell reports a Ctrl+C; the program itself dies of the
// signal instead.
inline constexpr int exit_interrupted = 130;

// Runs every program on `jobs` threads (at least 1) and hands each result to `done` in the order of
// the programs, from the calling thread, as soon as it and all before it are finished. Once
// settings.stop is set, the runs in progress end at their next instruction, no other starts, and no
// result is handed on after the first program that did not finish.
void run_all(const std::vector<program_input>& programs, const board_settings& settings, int jobs,
             const std::function<void(const run_result&)>& done);
// The same with every program run once per case: the results in the order of the programs, and of the
// cases for each program.
void run_all(const std::vector<program_input>& programs, std::span<const board_settings> cases, int jobs,
             const std::function<void(const run_result&)>& done);

// How a message becomes text for people: its English, or the window's translation of it.
using message_renderer = std::function<std::string(const user_message&)>;
std::string english_text(const user_message& message);

// Runs `tavelin run` with the arguments after "run"; reports go to out, messages to err, both rendered
// by `render` (JSON and CSV stay English). Source files are assembled by `assembler`, whose lines go to
// err as they are; without one they are refused. Returns the exit status. With a bad command line
// nothing is written to out and nothing runs; a file that does not load gets a "not loaded" row and the
// others run. A write to out that fails stops the runs, with exit status 2. Once
// `stop` is set (an interrupt) the runs stop and the reports of the files before the first unfinished
// one are all that is written, with exit_interrupted.
int run_command(std::span<const std::string_view> arguments, report_output& out, std::ostream& err,
                const message_renderer& render = english_text, const source_assembler* assembler = nullptr,
                std::atomic<bool>* stop = nullptr);

// The same with the reports written into a stream.
int run_command(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err,
                const message_renderer& render = english_text, const source_assembler* assembler = nullptr);

} // namespace tavelin::runner
