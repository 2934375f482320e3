/*
 * Writes the board's state, an assembly result and a user message as JSON, appended piece by piece
 * to one string. Text values pass through json_string, which adds the quotes and escapes, while
 * numbers and booleans are written bare. Nothing here checks the finished text, so commas and
 * brackets must be kept balanced by hand.
 */
#include "board_json.h"

#include <cstdio>

namespace tavelin::web {

std::string json_string(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte above 7F would be negative and pass the test for
        // control characters below; as unsigned it is copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string state_json(const machine_state& m)
{
    std::string out = "{\"mode\":" + json_string(mode_text(m.current_mode));
    out += ",\"registers\":[";
    // Slot 0 is left out, so element 0 of the JSON array is slot 1.
    for (int slot = 1; slot < register_slots; ++slot) {
        if (slot > 1) out += ',';
        out += json_string(m.registers[static_cast<std::size_t>(slot)]);
    }
    out += "],\"register\":" + json_string(register_text(m.current_register));
    out += ",\"address\":" + json_string(m.current_address);
    out += ",\"sp\":" + json_string(m.stack_pointer);
    out += ",\"pc\":" + std::to_string(m.pc);
    out += ",\"keyCode\":" + json_string(m.key_code);
    out += ",\"flags\":{\"cy\":" + std::string(m.flag_cy ? "true" : "false") +
           ",\"z\":" + (m.flag_z ? "true" : "false") + ",\"s\":" + (m.flag_s ? "true" : "false") +
           ",\"p\":" + (m.flag_p ? "true" : "false") + "}";
    out += ",\"power\":" + std::string(m.power_on ? "true" : "false");
    out += ",\"step\":" + std::string(m.step_position ? "true" : "false");
    out += ",\"pumpCount\":" + std::to_string(m.pump_count);
    out += ",\"memory\":[";
    // Cells carry no address: a reader finds one by its position alone, so the order must stay.
    for (std::size_t i = 0; i < m.memory.size(); ++i) {
        if (i > 0) out += ',';
        out += json_string(m.memory[i]);
    }
    return out + "]}";
}

std::string assembly_json(const assembler::assembly& result)
{
    std::string out = "{\"bytes\":[";
    bool first = true;
    for (const auto& [address, byte] : result.bytes()) {
        if (!first) out += ',';
        first = false;
        out += '[' + std::to_string(address) + ',' + std::to_string(byte) + ']';
    }
    out += "],\"first\":" + std::to_string(result.first_address());
    out += ",\"errors\":" + std::to_string(result.count(assembler::severity::error));
    out += ",\"lines\":[";
    for (std::size_t i = 0; i < result.lines.size(); ++i) {
        const assembler::line_result& line = result.lines[i];
        if (i > 0) out += ',';
        // Other lines get -1 instead of being dropped, which keeps element i in step with
        // result.lines[i].
        const bool writes = line.shows == assembler::line_result::shown::address && !line.bytes.empty();
        out += std::to_string(writes ? line.number : -1);
    }
    out += ']';
    out += ",\"diagnostics\":[";
    // Still false after any byte above; without the reset a comma would precede the first
    // diagnostic.
    first = true;
    for (const assembler::diagnostic& d : result.diagnostics) {
        if (!first) out += ',';
        first = false;
        out += "{\"error\":" + std::string(d.level == assembler::severity::error ? "true" : "false");
        out += ",\"line\":" + std::to_string(d.line) + ",\"column\":" + std::to_string(d.column);
        out += ",\"id\":" + std::to_string(static_cast<int>(d.id)) + ",\"arguments\":[";
        for (std::size_t i = 0; i < d.arguments.size(); ++i) {
            if (i > 0) out += ',';
            out += json_string(d.arguments[i]);
        }
        out += "]}";
    }
    return out + "]}";
}

// Arguments are messages themselves, so this recurses until one has no args.
std::string message_json(const user_message& message)
{
    // A null context or text becomes "", since a string_view must not be built from a null
    // pointer.
    std::string out = "{\"context\":" + json_string(message.context ? message.context : "");
    out += ",\"text\":" + json_string(message.text ? message.text : "");
    out += ",\"value\":" + json_string(message.value) + ",\"args\":[";
    for (std::size_t i = 0; i < message.args.size(); ++i) {
        if (i > 0) out += ',';
        out += message_json(message.args[i]);
    }
    return out + "]}";
}

} // namespace tavelin::web
