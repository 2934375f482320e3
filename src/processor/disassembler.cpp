#include "disassembler.h"

#include <array>

#include "instructions/opcode_table.h"
#include "machine/hex_text.h"

namespace tavelin {

namespace {

constexpr std::string_view unknown_byte = "??";

bool is_data_placeholder(std::string_view operand) { return operand == "d8" || operand == "d16" || operand == "a16"; }

// The instruction of an opcode; byte2 and byte3 are -1 where the cell holds no byte.
disassembly disassemble_known(std::uint8_t opcode, int byte2, int byte3)
{
    const instruction_entry& entry = instruction_table[opcode];
    disassembly result;
    result.note = entry.difference;
    if (entry.difference == board_difference::passed_over) {
        result.text = "DB " + intel_hex(opcode, 2);
        result.intel_name = mnemonics[opcode];
        return result;
    }
    result.length = entry.length;
    const std::string_view form = instruction_forms[opcode]; // "MVI B,d8"
    const std::size_t cut = form.find_last_of(" ,");
    if (cut == std::string_view::npos || !is_data_placeholder(form.substr(cut + 1))) {
        result.text = std::string(form);
        return result;
    }
    result.text = std::string(form.substr(0, cut + 1));
    const bool known = byte2 >= 0 && (entry.length < 3 || byte3 >= 0);
    if (!known) {
        result.text +=
            entry.length == 3 ? std::string(unknown_byte) + std::string(unknown_byte) : std::string(unknown_byte);
        return result;
    }
    result.operand = entry.length == 3 ? (byte3 << 8) | byte2 : byte2;
    result.text += intel_hex(result.operand, entry.length == 3 ? 4 : 2);
    return result;
}

// The byte of a cell as the run loop fetches it: FF outside memory, -1 for a text that is no byte.
int byte_at(const machine_state& m, std::int32_t address)
{
    if (address < memory_first || address > memory_last) return 0xFF;
    return byte_value(m.memory[static_cast<std::size_t>(address - memory_first)]);
}

std::string_view byte_shown(const machine_state& m, std::int32_t address)
{
    if (address < memory_first || address > memory_last) return "FF";
    const cell_text& text = m.memory[static_cast<std::size_t>(address - memory_first)];
    return text.size() == 2 ? text.view() : unknown_byte;
}

} // namespace

std::string intel_hex(std::int32_t value, int digits)
{
    std::string text = hex_width(value, digits);
    if (text.front() >= 'A') text.insert(text.begin(), '0'); // a number must not start with a letter
    return text + "H";
}

disassembly disassemble(std::uint8_t opcode, std::uint8_t byte2, std::uint8_t byte3)
{
    return disassemble_known(opcode, byte2, byte3);
}

disassembly disassemble_at(const machine_state& m, std::int32_t address)
{
    const int opcode = byte_at(m, address);
    if (opcode < 0) {
        disassembly result;
        result.text = "DB " + std::string(unknown_byte);
        result.note = board_difference::not_a_byte;
        return result;
    }
    return disassemble_known(static_cast<std::uint8_t>(opcode), byte_at(m, address + 1), byte_at(m, address + 2));
}

user_message note_message(const disassembly& instruction)
{
    switch (instruction.note) {
    case board_difference::none: return {};
    case board_difference::store_hl_direct:
        if (instruction.operand < 0) return TAVELIN_TEXT("inspector_notes", "stores L and H at the address after it");
        return {TAVELIN_TEXT("inspector_notes", "stores L at %1, H at %2"),
                {plain(intel_hex(instruction.operand, 4)), plain(intel_hex((instruction.operand + 1) & 0xFFFF, 4))}};
    case board_difference::exchange_hl_sp:
        return TAVELIN_TEXT("inspector_notes", "swaps H,L with SP itself, no memory");
    case board_difference::copy_hl_into_de: return TAVELIN_TEXT("inspector_notes", "copies H,L into D,E; H,L kept");
    case board_difference::return_to_monitor:
        return TAVELIN_TEXT("inspector_notes", "return to the monitor: the run ends here");
    case board_difference::decimal_digits:
        return TAVELIN_TEXT("inspector_notes", "A := decimal digits of A, CY = hundreds");
    case board_difference::parity_odd: return TAVELIN_TEXT("inspector_notes", "taken when A is odd");
    case board_difference::parity_even: return TAVELIN_TEXT("inspector_notes", "taken when A is even");
    case board_difference::sign_from_compare:
        return TAVELIN_TEXT("inspector_notes", "S is set only by a compare or POP PSW");
    case board_difference::passed_over:
        if (instruction.intel_name.empty())
            return TAVELIN_TEXT("inspector_notes", "no instruction: passed over in no time");
        return {TAVELIN_TEXT("inspector_notes", "%1 has no handler here: passed over in no time"),
                {plain(std::string(instruction.intel_name))}};
    case board_difference::not_a_byte: return TAVELIN_TEXT("inspector_notes", "not a byte: passed over");
    }
    return {};
}

std::string note_text(const disassembly& instruction) { return note_message(instruction).english(); }

std::string code_line(const machine_state& m, std::int32_t address, const disassembly& instruction)
{
    std::string line = hex_width(address, 4) + "  ";
    std::string bytes;
    for (int i = 0; i < instruction.length; ++i) {
        if (i > 0) bytes += ' ';
        bytes += byte_shown(m, address + i);
    }
    bytes.resize(8, ' ');
    return line + bytes + "  " + instruction.text;
}

} // namespace tavelin
