#pragma once

// The three ways a result is written: a readable line, one JSON object per line, or a CSV row under one
// header row. Each line ends in '\n'. When an expectation was given, `differences` is what it found
// (empty = met); without one it is nullptr and nothing about expectations is written.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/user_message.h"
#include "run_result.h"

namespace tavelin::runner {

enum class report_format { line, json, csv };

using differences_list = std::vector<user_message>;

// "prog.hex: self-jump at 8212, display "0123456" (3F 06 5B 4F 66 6D 7D 07), A=05, 1234 instructions", then
// ", expectation met" or ", expectation not met: registers.A is 07, not 05"; a text for people, in their
// language once rendered, without the line end. The stop names stay those of --expect. A file that did
// not load: "prog.hex: not loaded", and ", expectation not met" with an expectation.
user_message result_line(const run_result& result, const differences_list* differences);

// The result's JSON object; with an expectation two fields more: "met" (true or false) and
// "differences" (a list of texts); then "warnings" (the assembler's warning lines) and "error" (why the
// file did not load, else null). JSON and CSV are for programs: always in English.
std::string result_json(const run_result& result, const differences_list* differences);

// file,stop,pc,sp,A,B,C,D,E,H,L,F,CY,Z,S,P,display,instructions,states, with an expectation ,met,differences,
// then ,warnings,error, then a column "mem 8302" for each cell it names, in address order.
std::string csv_header(bool with_expectation, const std::vector<int>& memory_cells = {});

// One row: a register never used is an empty cell, the display one cell of eight codes separated by
// spaces, met "yes" or "no", the warnings one cell separated by "; ", then the result's memory cells. A
// file that did not load has empty cells for what only a run shows. Cells holding ',', '"' or a line
// break are quoted.
std::string csv_row(const run_result& result, const differences_list* differences);

// A CSV cell: quoted when it holds ',', '"' or a line break.
std::string csv_cell(std::string_view text);
// The cells of a row from stop to states, and those of met and differences ("no,registers.A is 07, not 05").
std::string csv_run_cells(const run_result& result);
std::string csv_met_cells(const differences_list& differences);
// The cells of warnings and error.
std::string csv_notes_cells(const run_result& result);

// The report of one result in the given format (without the CSV header), the readable line rendered by
// `render`.
std::string report(report_format format, const run_result& result, const differences_list* differences,
                   const std::function<std::string(const user_message&)>& render);

} // namespace tavelin::runner
