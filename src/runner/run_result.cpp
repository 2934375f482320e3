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
    return "?";
}

json_value to_json_value(const run_result& result)
{
    if (result.stop == stop_reason::not_loaded)
        return json_object{
            {"file", result.file}, {"stop", std::string(stop_name(result.stop))}, {"pc", nullptr}, {"sp", nullptr},
            {"registers", nullptr}, {"flags", nullptr}, {"display", nullptr}, {"instructions", 0}, {"states", 0},
        };
    json_object registers;
    for (std::size_t i = 0; i < result.registers.size(); ++i) {
        const auto& value = result.registers[i];
        registers.emplace_back(std::string(1, result_register_names[i]), value ? json_value(*value) : json_value());
    }
    json_object flags{{"CY", int(result.cy)}, {"Z", int(result.z)}, {"S", int(result.s)}, {"P", int(result.p)}};
    json_array display;
    for (const std::string& code : result.display) display.emplace_back(code);
    return json_object{
        {"file", result.file},
        {"stop", std::string(stop_name(result.stop))},
        {"pc", hex_width(result.pc, 4)},
        {"sp", result.sp},
        {"registers", std::move(registers)},
        {"flags", std::move(flags)},
        {"display", std::move(display)},
        {"instructions", result.instructions},
        {"states", result.states},
    };
}

} // namespace tavelin::runner
