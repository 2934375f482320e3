/*
 * Turns the outcome of a run into output: a stop reason becomes its fixed name, and a whole result
 * becomes one JSON object whose fields are appended in the order they are printed. A result that
 * did not load takes an early branch, which gives the same leading fields with nulls and zeros.
 */
#include "run_result.h"

#include "machine/hex_text.h"

namespace tavelin::runner {

std::string_view stop_name(stop_reason stop) noexcept
{
    switch (stop) {
    case stop_reason::monitor: return "monitor";
    case stop_reason::end_of_memory: return "end of memory";
    case stop_reason::self_jump: return "self-jump";
    case stop_reason::budget: return "budget";
    case stop_reason::not_loaded: return "not loaded";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new reason is left without a name.
    return "?";
}

json_value to_json_value(const run_result& result)
{
    if (result.stop == stop_reason::not_loaded) {
        json_object fields{{"file", result.file}};
        if (result.case_name) fields.emplace_back("case", *result.case_name);
        fields.emplace_back("stop", std::string(stop_name(result.stop)));
        // Registers and flags are null as a whole here, not objects full of nulls.
        for (const char* name : {"pc", "sp", "registers", "flags", "display"}) fields.emplace_back(name, nullptr);
        fields.emplace_back("instructions", 0);
        fields.emplace_back("states", 0);
        return fields;
    }
    json_object registers;
    for (std::size_t i = 0; i < result.registers.size(); ++i) {
        const auto& value = result.registers[i];
        // A register without a value becomes null, so it cannot be mistaken for one that holds 00.
        registers.emplace_back(std::string(1, result_register_names[i]), value ? json_value(*value) : json_value());
    }
    // The conversion to int writes each flag as 0 or 1 instead of false or true.
    json_object flags{{"CY", int(result.cy)}, {"Z", int(result.z)}, {"S", int(result.s)}, {"P", int(result.p)}};
    json_array display;
    for (const std::string& code : result.display) display.emplace_back(code);
    json_object fields{{"file", result.file}};
    if (result.case_name) fields.emplace_back("case", *result.case_name);
    fields.emplace_back("stop", std::string(stop_name(result.stop)));
    fields.emplace_back("pc", hex_width(result.pc, 4));
    fields.emplace_back("sp", result.sp);
    fields.emplace_back("registers", std::move(registers));
    fields.emplace_back("flags", std::move(flags));
    fields.emplace_back("display", std::move(display));
    // The field appears only when the result holds cells.
    if (!result.memory.empty()) {
        json_object memory;
        for (const auto& [address, content] : result.memory) memory.emplace_back(address, content);
        fields.emplace_back("memory", std::move(memory));
    }
    fields.emplace_back("instructions", result.instructions);
    fields.emplace_back("states", result.states);
    return fields;
}

} // namespace tavelin::runner
