#include "report.h"

#include "machine/hex_text.h"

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

std::string joined(const differences_list& differences, std::string_view separator)
{
    std::string text;
    for (const std::string& difference : differences) {
        if (!text.empty()) text += separator;
        text += difference;
    }
    return text;
}

std::string csv_cell(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

std::string result_line(const run_result& result, const differences_list* differences)
{
    std::string line = result.file + ": " + std::string(stop_name(result.stop)) + " at " + hex_width(result.pc, 4) +
                       ", display " + display_text(result) + ", " + std::to_string(result.instructions) +
                       (result.instructions == 1 ? " instruction" : " instructions");
    if (differences) {
        if (differences->empty())
            line += ", expectation met";
        else
            line += ", expectation not met: " + joined(*differences, "; ");
    }
    return line + '\n';
}

std::string result_json(const run_result& result, const differences_list* differences)
{
    json_value value = to_json_value(result);
    if (differences) {
        json_array listed(differences->begin(), differences->end());
        auto& fields = std::get<json_object>(value.data);
        fields.emplace_back("met", differences->empty());
        fields.emplace_back("differences", std::move(listed));
    }
    return to_json(value) + '\n';
}

std::string csv_header(bool with_expectation)
{
    std::string header = "file,stop,pc,sp,A,B,C,D,E,H,L,F,CY,Z,S,P,display,instructions,states";
    if (with_expectation) header += ",met,differences";
    return header + '\n';
}

std::string csv_row(const run_result& result, const differences_list* differences)
{
    std::string row = csv_cell(result.file) + ',' + std::string(stop_name(result.stop)) + ',' + hex_width(result.pc, 4) +
                      ',' + csv_cell(result.sp);
    for (const auto& value : result.registers) row += ',' + (value ? csv_cell(*value) : std::string());
    for (bool flag : {result.cy, result.z, result.s, result.p}) row += flag ? ",1" : ",0";
    row += ',' + csv_cell(display_text(result)) + ',' + std::to_string(result.instructions) + ',' +
           std::to_string(result.states);
    if (differences) row += std::string(differences->empty() ? ",yes," : ",no,") + csv_cell(joined(*differences, "; "));
    return row + '\n';
}

std::string report(report_format format, const run_result& result, const differences_list* differences)
{
    switch (format) {
    case report_format::line: return result_line(result, differences);
    case report_format::json: return result_json(result, differences);
    case report_format::csv: return csv_row(result, differences);
    }
    return {};
}

} // namespace tavelin::runner
