/*
 * Answers exact, upper-case lookups in two constexpr tables, one of 8080 opcodes and one of Z80
 * names. find_instruction hands back a pointer to a mnemonic's row, whose operand kinds then give
 * its operand count and its length in bytes. register_code and pair_code turn operand names into
 * the field values those kinds describe. The tables are fixed at compile time, so no order of
 * calls is needed, and the pointers and views returned stay valid for the whole run.
 */
#include "instruction_set.h"

#include <algorithm>

namespace tavelin::assembler {

namespace {

using enum operand_kind;
using enum board_difference;

// Rows without operands must still spell out the pair when they set a difference, since that
// member comes after the operands in the aggregate.
constexpr std::array<operand_kind, 2> none_{none, none};

// Standard Intel 8080 encodings (the data sheet's instruction set summary).
constexpr std::array<instruction, 78> table{{
    // Moves, loads and stores
    {"MOV", 0x40, {destination, source}},
    {"MVI", 0x06, {destination, byte}},
    {"LXI", 0x01, {pair, word}},
    {"STAX", 0x02, {pointer, none}},
    {"LDAX", 0x0A, {pointer, none}},
    {"STA", 0x32, {word, none}},
    {"LDA", 0x3A, {word, none}},
    {"SHLD", 0x22, {word, none}},
    {"LHLD", 0x2A, {word, none}},
    {"XCHG", 0xEB, none_, xchg},
    // Stack
    {"PUSH", 0xC5, {stack_pair, none}},
    {"POP", 0xC1, {stack_pair, none}},
    {"XTHL", 0xE3, none_, xthl},
    {"SPHL", 0xF9, none_, sphl},
    // Increments, decrements, double add
    {"INR", 0x04, {destination, none}},
    {"DCR", 0x05, {destination, none}},
    {"INX", 0x03, {pair, none}},
    {"DCX", 0x0B, {pair, none}},
    {"DAD", 0x09, {pair, none}},
    // Arithmetic and logic with a register
    {"ADD", 0x80, {source, none}},
    {"ADC", 0x88, {source, none}},
    {"SUB", 0x90, {source, none}},
    {"SBB", 0x98, {source, none}},
    {"ANA", 0xA0, {source, none}},
    {"XRA", 0xA8, {source, none}},
    {"ORA", 0xB0, {source, none}},
    {"CMP", 0xB8, {source, none}},
    // ... and with an immediate byte
    {"ADI", 0xC6, {byte, none}},
    {"ACI", 0xCE, {byte, none}},
    {"SUI", 0xD6, {byte, none}},
    {"SBI", 0xDE, {byte, none}},
    {"ANI", 0xE6, {byte, none}},
    {"XRI", 0xEE, {byte, none}},
    {"ORI", 0xF6, {byte, none}},
    {"CPI", 0xFE, {byte, none}},
    // Accumulator and carry
    {"RLC", 0x07, none_},
    {"RRC", 0x0F, none_},
    {"RAL", 0x17, none_},
    {"RAR", 0x1F, none_},
    {"DAA", 0x27, none_, daa},
    {"CMA", 0x2F, none_},
    {"STC", 0x37, none_},
    {"CMC", 0x3F, none_},
    // Jumps
    {"JMP", 0xC3, {word, none}},
    {"JNZ", 0xC2, {word, none}},
    {"JZ", 0xCA, {word, none}},
    {"JNC", 0xD2, {word, none}},
    {"JC", 0xDA, {word, none}},
    {"JPO", 0xE2, {word, none}, parity_condition},
    {"JPE", 0xEA, {word, none}, parity_condition},
    {"JP", 0xF2, {word, none}, sign_condition},
    {"JM", 0xFA, {word, none}, sign_condition},
    {"PCHL", 0xE9, none_},
    // Calls
    {"CALL", 0xCD, {word, none}},
    {"CNZ", 0xC4, {word, none}},
    {"CZ", 0xCC, {word, none}},
    {"CNC", 0xD4, {word, none}},
    {"CC", 0xDC, {word, none}},
    {"CPO", 0xE4, {word, none}, parity_condition},
    {"CPE", 0xEC, {word, none}, parity_condition},
    {"CP", 0xF4, {word, none}, sign_condition},
    {"CM", 0xFC, {word, none}, sign_condition},
    // Returns
    {"RET", 0xC9, none_},
    {"RNZ", 0xC0, none_},
    {"RZ", 0xC8, none_},
    {"RNC", 0xD0, none_},
    {"RC", 0xD8, none_},
    {"RPO", 0xE0, none_, parity_condition},
    {"RPE", 0xE8, none_, parity_condition},
    {"RP", 0xF0, none_, sign_condition},
    {"RM", 0xF8, none_, sign_condition},
    {"RST", 0xC7, {restart, none}}, // RST 4 (E7) is the return to the monitor; the others have no handler
    // Input, output, control
    {"IN", 0xDB, {byte, none}},
    {"OUT", 0xD3, {byte, none}},
    {"EI", 0xFB, none_, no_handler},
    {"DI", 0xF3, none_, no_handler},
    {"HLT", 0x76, none_, no_handler},
    {"NOP", 0x00, none_},
}};

// An empty equivalent means the name is known as Z80 but no 8080 mnemonic is offered for it.
struct z80_row {
    std::string_view mnemonic;
    std::string_view equivalent;
};

// Z80 mnemonics a student may bring from another course; those the 8080 shares (ADD, SUB, CP, JP, IN,
// OUT, CALL, RET, PUSH, POP, NOP...) are not here.
constexpr std::array<z80_row, 37> z80_table{{
    {"LD", "MOV, MVI, LXI, LDA, STA, LDAX, STAX, LHLD, SHLD, SPHL"},
    {"INC", "INR, INX"},
    {"DEC", "DCR, DCX"},
    {"AND", "ANA, ANI"},
    {"OR", "ORA, ORI"},
    {"XOR", "XRA, XRI"},
    {"JR", "JMP, JZ, JNZ, JC, JNC"},
    {"DJNZ", "DCR B, JNZ"},
    {"EX", "XCHG, XTHL"},
    {"HALT", "HLT"},
    {"NEG", "CMA, INR A"},
    {"CPL", "CMA"},
    {"SCF", "STC"},
    {"CCF", "CMC"},
    {"RLCA", "RLC"},
    {"RRCA", "RRC"},
    {"RLA", "RAL"},
    {"RRA", "RAR"},
    {"EXX", ""},
    {"IM", ""},
    {"RETI", ""},
    {"RETN", ""},
    {"LDI", ""},
    {"LDIR", ""},
    {"LDD", ""},
    {"LDDR", ""},
    {"CPIR", ""},
    {"CPD", ""},
    {"CPDR", ""},
    {"BIT", ""},
    {"SET", ""},
    {"RES", ""},
    {"RL", ""},
    {"RR", ""},
    {"SLA", ""},
    {"SRA", ""},
    {"SRL", ""},
}};

} // namespace

int instruction::operand_count() const noexcept
{
    return static_cast<int>(std::count_if(operands.begin(), operands.end(), [](operand_kind k) { return k != none; }));
}

// Only byte and word operands add to the opcode's one byte; registers, pairs and restart numbers
// sit inside the opcode. So MOV is 1 byte, MVI 1 + 0 + 1 = 2 and LXI 1 + 0 + 2 = 3.
int instruction::length() const noexcept
{
    int bytes = 1;
    for (operand_kind k : operands) bytes += k == byte ? 1 : k == word ? 2 : 0;
    return bytes;
}

std::span<const instruction> instructions()
{
    return table;
}

// A linear scan that compares case as well, so "mov" gives null. The pointer leads into the static
// table; the caller must not free it.
const instruction* find_instruction(std::string_view mnemonic) noexcept
{
    for (const auto& row : table)
        if (row.mnemonic == mnemonic) return &row;
    return nullptr;
}

// Callers must tell no value from an empty one: "EXX" gives "", while "CP" and an unknown name
// give no value.
std::optional<std::string_view> z80_equivalent(std::string_view mnemonic) noexcept
{
    // The 8080 meaning wins. The two tables share no name now, so this matters once a shared one
    // is added to z80_table.
    if (find_instruction(mnemonic) != nullptr) return std::nullopt;
    for (const auto& row : z80_table)
        if (row.mnemonic == mnemonic) return row.equivalent;
    return std::nullopt;
}

int register_code(std::string_view name) noexcept
{
    // The position is the field value, so the order must stay. M is 6 and A is 7: ADD M is 80 + 6
    // = 86, and MVI A is 06 + (7 << 3) = 3E.
    constexpr std::array<std::string_view, 8> names{"B", "C", "D", "E", "H", "L", "M", "A"};
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

int pair_code(std::string_view name, operand_kind kind) noexcept
{
    if (name == "B") return 0;
    if (name == "D") return 1;
    // Only B and D fit a pointer. With field value 2, STAX would become 02 + 20 = 22, which is
    // SHLD, and with 3 it would become 32, which is STA.
    if (kind == pointer) return -1;
    if (name == "H") return 2;
    // Value 3 means PSW for PUSH and POP but SP elsewhere: PUSH PSW is C5 + 30 = F5, LXI SP is 01
    // + 30 = 31. The other name of the two gives -1.
    if (name == (kind == stack_pair ? "PSW" : "SP")) return 3;
    return -1;
}

bool is_register_name(std::string_view name) noexcept
{
    // The pairs B, D and H need no test of their own, as register_code already knows these
    // letters.
    return register_code(name) >= 0 || name == "SP" || name == "PSW";
}

bool is_directive_name(std::string_view name) noexcept
{
    return name == "ORG" || name == "DB" || name == "DW" || name == "DS" || name == "END" || name == "EQU";
}

} // namespace tavelin::assembler
