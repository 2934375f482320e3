/*
 * Grades each result against its case and writes it as a CSV row, a JSON object or part of one
 * summary line for the file. Results are matched to cases by arrival alone, so they must come file
 * by file, in the task's case order, with one result for each case even when the file did not
 * load. JSON and CSV give text for each result at once. The line format gathers outcomes until a
 * file's last case, and only there are the files counted that the closing totals show.
 */
#include "task_report.h"

#include <algorithm>

#include "machine/hex_text.h"

namespace tavelin::runner {

std::string task_csv_header(const std::vector<int>& memory_columns)
{
    // The names must keep the order in which task_csv_row joins its cells. The memory columns come
    // last because their number depends on the task.
    std::string header = "file,case,met,differences,stop,pc,sp,A,B,C,D,E,H,L,F,CY,Z,S,P,display,instructions,states,"
                         "warnings,error";
    for (int address : memory_columns) header += ",mem " + hex_width(address, 4);
    return header + '\n';
}

std::string task_csv_row(const run_result& result, const differences_list& differences,
                         const std::vector<int>& memory_columns)
{
    std::string row = csv_cell(result.file) + ',' + csv_cell(result.case_name.value_or("")) + ',' +
                      csv_met_cells(differences) + ',' + csv_run_cells(result) + ',' + csv_notes_cells(result);
    for (int address : memory_columns) {
        // The comma is written whether or not the cell is found, so a case that did not report
        // this address leaves an empty cell and the columns stay aligned.
        row += ',';
        const std::string wanted = hex_width(address, 4);
        for (const auto& [cell, content] : result.memory)
            if (cell == wanted) row += csv_cell(content);
    }
    return row + '\n';
}

// Each turn wraps the message so far in a larger one, so nothing is rendered until the line is
// whole. With one of two cases met it ends in "1/2". A case not met shows only its first
// difference.
user_message grade_line(const std::string& file, const std::vector<case_outcome>& cases)
{
    user_message line = plain(file);
    int met = 0;
    for (const case_outcome& c : cases) {
        const user_message outcome =
            c.differences.empty()
                ? user_message(TAVELIN_TEXT("task", "%1 met"), {plain(c.name)})
                : user_message(TAVELIN_TEXT("task", "%1 not met (%2)"), {plain(c.name), c.differences.front()});
        line = user_message(TAVELIN_TEXT("task", "%1  %2"), {line, outcome});
        if (c.differences.empty()) ++met;
    }
    return user_message(TAVELIN_TEXT("task", "%1  %2/%3"),
                        {line, plain(std::to_string(met)), plain(std::to_string(cases.size()))});
}

user_message not_loaded_line(const std::string& file, std::size_t cases)
{
    return user_message(TAVELIN_TEXT("task", "%1  not loaded  0/%2"), {plain(file), plain(std::to_string(cases))});
}

user_message class_totals(int met_every_case, int missed_some, int not_loaded)
{
    return user_message(
        TAVELIN_TEXT("task", "%1 file(s) met every case, %2 missed some, %3 did not load"),
        {plain(std::to_string(met_every_case)), plain(std::to_string(missed_some)), plain(std::to_string(not_loaded))});
}

task_reporter::task_reporter(const task& cases, report_format format,
                             std::function<std::string(const user_message&)> render)
    : task_(cases), format_(format), render_(std::move(render))
{
    // Cases may name different cells, so the columns are the union of them all, each once and in
    // address order. They are settled here because the header is written from them.
    for (const task_case& c : task_.cases)
        for (int address : c.settings.reported_cells)
            if (std::find(memory_columns_.begin(), memory_columns_.end(), address) == memory_columns_.end())
                memory_columns_.push_back(address);
    std::sort(memory_columns_.begin(), memory_columns_.end());
}

std::string task_reporter::header() const
{
    return format_ == report_format::csv ? task_csv_header(memory_columns_) : std::string();
}

std::string task_reporter::report(run_result result)
{
    const task_case& c = task_.cases[next_case_];
    // Goes back to 0 after the last case, so with three cases it runs 0, 1, 2, 0. A zero further
    // down therefore means that the file is complete. The task must have at least one case, or
    // this divides by zero.
    next_case_ = (next_case_ + 1) % task_.cases.size();
    result.case_name = c.name;
    const bool loaded = result.stop != stop_reason::not_loaded;
    // A file that did not load meets no case, with an expectation or without.
    const differences_list differences = !loaded    ? differences_list{TAVELIN_TEXT("runner", "the file did not load")}
                                         : c.expect ? c.expect->differences(result)
                                                    : differences_list{};
    unmet_ = unmet_ || !differences.empty();
    // Running out of budget is not noted when the expectation names a stop, since the differences
    // then judge how the run ended. Once set, the flag stays set across files.
    budget_ran_out_ = budget_ran_out_ || (result.stop == stop_reason::budget && !(c.expect && c.expect->names_stop()));
    switch (format_) {
    case report_format::json: return result_json(result, &differences);
    case report_format::csv: return task_csv_row(result, differences, memory_columns_);
    case report_format::line: break;
    }
    file_cases_.push_back({c.name, differences});
    // Until the file's last case has come there is nothing to print, and the caller gets an empty
    // text.
    if (next_case_ != 0) return {};
    const bool all_met = std::all_of(file_cases_.begin(), file_cases_.end(),
                                     [](const case_outcome& o) { return o.differences.empty(); });
    // The last result's loaded speaks for the whole file. The conditional picks one of three
    // counters, and that one is incremented.
    ++(!loaded ? not_loaded_ : all_met ? met_every_case_ : missed_some_);
    std::string line =
        render_(loaded ? grade_line(result.file, file_cases_) : not_loaded_line(result.file, file_cases_.size())) +
        '\n';
    // Emptied for the next file, whose first result starts again at case 0.
    file_cases_.clear();
    return line;
}

std::string task_reporter::closing() const
{
    // The other formats return before the file counters are touched, so they have no totals to
    // show.
    if (format_ != report_format::line) return {};
    const user_message totals = class_totals(met_every_case_, missed_some_, not_loaded_);
    if (task_.title.empty()) return render_(totals) + '\n';
    return render_(user_message(TAVELIN_TEXT("task", "%1: %2"), {plain(task_.title), totals})) + '\n';
}

} // namespace tavelin::runner
