#pragma once

// The reports of a run with a task: one row per file and case in JSON and CSV, and for people one grade
// line per file and a closing line with the class's totals.

#include <functional>
#include <string>
#include <vector>

#include "machine/user_message.h"
#include "report.h"
#include "run_result.h"
#include "task_file.h"

namespace tavelin::runner {

// file,case,met,differences,stop,...,states,warnings,error, then "mem 8302" for each cell some case
// expects, in address order.
std::string task_csv_header(const std::vector<int>& memory_columns);

// One row under that header: a cell no expectation of its case names stays empty.
std::string task_csv_row(const run_result& result, const differences_list& differences,
                         const std::vector<int>& memory_columns);

// How one file did on one case.
struct case_outcome {
    std::string name;
    differences_list differences; // empty: met
};

// "anna.asm  small met  overflow not met (memory.8302 is 00, not 46)  1/2": each case with the first
// difference when it was not met, then how many were met.
user_message grade_line(const std::string& file, const std::vector<case_outcome>& cases);

// "oleg.asm  not loaded  0/2": a file that did not load, whose error stderr has.
user_message not_loaded_line(const std::string& file, std::size_t cases);

// How the class did, counted in files: "3 file(s) met every case, 2 missed some, 1 did not load".
user_message class_totals(int met_every_case, int missed_some, int not_loaded);

// The reports of a class's results as they come, in file order and then case order: each row as it
// comes, or each file's grade line once its last case is in, and the totals at the end.
class task_reporter {
public:
    task_reporter(const task& cases, report_format format, std::function<std::string(const user_message&)> render);

    std::string header() const;            // the CSV header; nothing for the other formats
    std::string report(run_result result); // what this result adds to the output, the case named in it
    std::string closing() const;           // the readable totals after the task's title; nothing for
                                           // the other formats

    bool unmet() const noexcept { return unmet_; }
    // A budget ran out on a case whose expectation does not name the stop.
    bool budget_ran_out() const noexcept { return budget_ran_out_; }

private:
    const task& task_;
    report_format format_;
    std::function<std::string(const user_message&)> render_;
    std::vector<int> memory_columns_;
    std::vector<case_outcome> file_cases_; // the cases of the file in progress
    std::size_t next_case_ = 0;
    int met_every_case_ = 0;
    int missed_some_ = 0;
    int not_loaded_ = 0;
    bool unmet_ = false;
    bool budget_ran_out_ = false;
};

} // namespace tavelin::runner
