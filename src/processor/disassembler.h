#pragma once

// The code as a student reads it: the bytes of one instruction at an address to Intel-syntax text and
// its length, from the same opcode table the processor runs. Where the board does something else than
// an 8080 with that text, the result carries the opcode table's board difference as its note.

#include <cstdint>
#include <string>
#include <string_view>

#include "instructions/board_difference.h"
#include "machine/machine_state.h"
#include "machine/user_message.h"

namespace tavelin {

struct disassembly {
    int length = 1;   // bytes, the opcode included: 1..3
    std::string text; // "MVI B,07H", "DB 08H"
    board_difference note = board_difference::none;
    std::string_view intel_name; // a passed-over opcode's 8080 name ("HLT", "RST 0"), else empty
    std::int32_t operand = -1;   // the byte or word after the opcode, -1 when there is none
};

// The instruction made of an opcode and the two bytes after it (those it does not use are ignored).
disassembly disassemble(std::uint8_t opcode, std::uint8_t byte2, std::uint8_t byte3);

// The instruction at an address of the board's memory, read from machine_state directly (nothing is
// accessed through cell). Cells past 87FF read as FF, as the run loop reads them; a cell whose text is
// no byte is shown as ?? and, as an opcode, is passed over.
disassembly disassemble_at(const machine_state& m, std::int32_t address);

// The note as a message for the user, with the operand where it names one: "stores L at 83F0H, H at
// 83F1H"; empty when the board does what an 8080 does. note_text is its English.
user_message note_message(const disassembly& instruction);
std::string note_text(const disassembly& instruction);

// A line of the code view: address, the instruction's cells as the memory holds them and the text,
// "8202  06 07     MVI B,07H". The note is not part of it.
std::string code_line(const machine_state& m, std::int32_t address, const disassembly& instruction);

// A byte or word in Intel syntax: "07H", "0FFH", "83F0H", "0C000H".
std::string intel_hex(std::int32_t value, int digits);

} // namespace tavelin
