#include "inspector/view/named_code.h"

#include "machine/hex_text.h"

namespace tavelin::inspector {

std::string named_code_line(const machine_state& m, std::int32_t address, const disassembly& instruction,
                            const assembler::line_map& program)
{
    std::string line = code_line(m, address, instruction);
    // code_line ends with the instruction's text; the label goes in front of it.
    std::string text = line.substr(line.size() - instruction.text.size());
    line.resize(line.size() - instruction.text.size());
    if (const std::size_t width = program.longest_label(); width > 0) {
        std::string label(program.label_at(address));
        if (!label.empty()) label += ':';
        label.resize(width + 3, ' ');
        line += label;
    }
    // A word operand is the text's last part, as intel_hex writes it.
    const std::string word =
        instruction.length == 3 && instruction.operand >= 0 ? intel_hex(instruction.operand, 4) : "";
    const std::string_view name = word.empty() ? std::string_view() : program.name_of(instruction.operand);
    if (!name.empty() && text.size() >= word.size() &&
        text.compare(text.size() - word.size(), word.size(), word) == 0) {
        text.resize(text.size() - word.size());
        text += std::string(name) + " (" + hex_width(instruction.operand, 4) + ")";
    }
    return line + text;
}

} // namespace tavelin::inspector
