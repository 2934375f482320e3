#pragma once

// The 8080 instruction set as the assembler writes it: one row per mnemonic with its first opcode and
// the kinds of its operands, whose values are put into the opcode's fields or the bytes after it. The
// rows are built from the opcode table's families; what the board does differently with an opcode is
// the table's board_difference of that opcode.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tavelin::assembler {

enum class operand_kind : std::uint8_t {
    none,
    destination, // B C D E H L M A in bits 5..3
    source,      // B C D E H L M A in bits 2..0
    pair,        // B D H SP in bits 5..4
    stack_pair,  // B D H PSW in bits 5..4
    pointer,     // B D in bits 5..4 (STAX, LDAX)
    byte,        // one byte after the opcode
    word,        // two bytes after the opcode, low byte first
    restart,     // 0..7 in bits 5..3
};

struct instruction {
    std::string_view mnemonic;
    std::uint8_t opcode; // with all fields zero
    std::array<operand_kind, 2> operands{operand_kind::none, operand_kind::none};

    int operand_count() const noexcept;
    int length() const noexcept; // bytes: the opcode and its data
};

std::span<const instruction> instructions();

// The row of a mnemonic (upper case), if the 8080 has it.
const instruction* find_instruction(std::string_view mnemonic) noexcept;

// For a Z80 mnemonic (upper case): the 8080 mnemonics that do its work, "" when there are none. No value
// when the name is no Z80 mnemonic, or is an 8080 one as well.
std::optional<std::string_view> z80_equivalent(std::string_view mnemonic) noexcept;

// Register and pair names with their field values; -1 when the name is none of them.
int register_code(std::string_view name) noexcept;                // B C D E H L M A -> 0..7
int pair_code(std::string_view name, operand_kind kind) noexcept; // per kind: B D H SP / B D H PSW / B D

// True for any name the operands use as a register or pair (B..A, M, SP, PSW).
bool is_register_name(std::string_view name) noexcept;

// True for the directives ORG, DB, DW, DS, END and EQU.
bool is_directive_name(std::string_view name) noexcept;

} // namespace tavelin::assembler
