/*
 * Turns one finished run into text: a translatable line for people, or a JSON object or CSV row in
 * English for programs. report() picks the form, and of the three only the line passes through the
 * caller's render function. A CSV row is strung together by csv_row() from groups of cells, whose
 * order must match the column names in csv_header(). The pointer to the differences carries two
 * facts: null leaves expectations out, while an empty list means met.
 */
#include "report.h"

#include "machine/hex_text.h"
#include "segment_text.h"

namespace tavelin::runner {

namespace {

std::string display_text(const run_result& result)
{
    std::string text;
    for (const std::string& code : result.display) {
        if (!text.empty()) text += ' ';
        text += code;
    }
    return text;
}

// The English counterpart of joined(), for the CSV cell, whose text must not change with the
// reader's language.
std::string joined_english(const differences_list& differences)
{
    std::string text;
    for (const user_message& difference : differences) {
        if (!text.empty()) text += "; ";
        text += difference.english();
    }
    return text;
}

// The differences as one message: "a; b; c".
user_message joined(const differences_list& differences)
{
    // Messages are nested, not concatenated, so that each part can still be rendered in the
    // reader's language: a, b, c becomes "%1; %2" of ("%1; %2" of a and b) and c.
    user_message all = plain("");
    for (const user_message& difference : differences)
        all = all.empty() ? difference : user_message(TAVELIN_TEXT("runner", "%1; %2"), {all, difference});
    return all;
}

} // namespace

std::string csv_cell(std::string_view text)
{
    // An empty text also leaves here and stays an empty cell, not a pair of quotes.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        // A quote inside the cell is doubled: a"b comes out as "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

namespace {

std::string joined_lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += "; ";
        text += line;
    }
    return text;
}

} // namespace

user_message result_line(const run_result& result, const differences_list* differences)
{
    if (result.stop == stop_reason::not_loaded) {
        // Why went to stderr as the files were read.
        const user_message line(TAVELIN_TEXT("runner", "%1: not loaded"), {plain(result.file)});
        return differences ? user_message(TAVELIN_TEXT("runner", "%1, expectation not met"), {line}) : line;
    }
    // Index 0 is A, the first register column of the CSV; without a value it shows as "--".
    const std::optional<std::string>& a = result.registers[0];
    // The singular text has no %7, though the count is still passed; %1 to %6 must mean the same
    // in both.
    const user_message line(
        result.instructions == 1 ? TAVELIN_TEXT("runner", "%1: %2 at %3, display \"%4\" (%5), A=%6, 1 instruction")
                                 : TAVELIN_TEXT("runner", "%1: %2 at %3, display \"%4\" (%5), A=%6, %7 instructions"),
        {plain(result.file), plain(std::string(stop_name(result.stop))), plain(hex_width(result.pc, 4)),
         plain(display_characters(result.display)), plain(display_text(result)), plain(a ? *a : "--"),
         plain(std::to_string(result.instructions))});
    if (!differences) return line;
    if (differences->empty()) return user_message(TAVELIN_TEXT("runner", "%1, expectation met"), {line});
    return user_message(TAVELIN_TEXT("runner", "%1, expectation not met: %2"), {line, joined(*differences)});
}

std::string result_json(const run_result& result, const differences_list* differences)
{
    json_value value = to_json_value(result);
    if (differences) {
        json_array listed;
        for (const user_message& difference : *differences) listed.emplace_back(difference.english());
        // The object is extended in place, so to_json_value() must have given a json_object:
        // std::get throws for any other kind.
        auto& fields = std::get<json_object>(value.data);
        fields.emplace_back("met", differences->empty());
        fields.emplace_back("differences", std::move(listed));
    }
    json_array warnings;
    for (const std::string& warning : result.warnings) warnings.emplace_back(warning);
    auto& fields = std::get<json_object>(value.data);
    fields.emplace_back("warnings", std::move(warnings));
    fields.emplace_back("error", result.stop == stop_reason::not_loaded ? json_value(result.error) : json_value());
    return to_json(value) + '\n';
}

std::string csv_header(bool with_expectation, const std::vector<int>& memory_cells)
{
    std::string header = "file,stop,pc,sp,A,B,C,D,E,H,L,F,CY,Z,S,P,display,instructions,states";
    if (with_expectation) header += ",met,differences";
    header += ",warnings,error";
    for (int address : memory_cells) header += ",mem " + hex_width(address, 4);
    return header + '\n';
}

std::string csv_run_cells(const run_result& result)
{
    std::string row = std::string(stop_name(result.stop));
    // Fifteen commas open fifteen empty cells (2 + 8 + 4 + 1), then come 0 instructions and 0
    // states, so the row stays as wide as that of a run. A column added before display in
    // csv_header() changes this number.
    if (result.stop == stop_reason::not_loaded)
        return row + std::string(15, ',') + ",0,0"; // pc, sp, the eight registers, the four flags and the display empty
    row += ',' + hex_width(result.pc, 4) + ',' + csv_cell(result.sp);
    for (const auto& value : result.registers) row += ',' + (value ? csv_cell(*value) : std::string());
    for (bool flag : {result.cy, result.z, result.s, result.p}) row += flag ? ",1" : ",0";
    row += ',' + csv_cell(display_text(result)) + ',' + std::to_string(result.instructions) + ',' +
           std::to_string(result.states);
    return row;
}

std::string csv_met_cells(const differences_list& differences)
{
    return std::string(differences.empty() ? "yes," : "no,") + csv_cell(joined_english(differences));
}

std::string csv_notes_cells(const run_result& result)
{
    return csv_cell(joined_lines(result.warnings)) + ',' + csv_cell(result.error);
}

std::string csv_row(const run_result& result, const differences_list* differences)
{
    std::string row = csv_cell(result.file) + ',' + csv_run_cells(result);
    if (differences) row += ',' + csv_met_cells(*differences);
    row += ',' + csv_notes_cells(result);
    // The cells carry no address, so they fall under the right headings only when these entries
    // are the cells given to csv_header(), in the same order.
    for (const auto& [address, content] : result.memory) row += ',' + csv_cell(content);
    return row + '\n';
}

std::string report(report_format format, const run_result& result, const differences_list* differences,
                   const std::function<std::string(const user_message&)>& render)
{
    switch (format) {
    case report_format::line: return render(result_line(result, differences)) + '\n';
    case report_format::json: return result_json(result, differences);
    case report_format::csv: return csv_row(result, differences);
    }
    return {};
}

} // namespace tavelin::runner
