/*
 * Builds the mnemonic table at compile time from the opcode table's families and answers lookups
 * in it by linear search. A family counts only if its operands are all placeholders; one whose
 * name ends in "cc" is spread into eight rows, one per condition. The spelled names of those rows
 * live in an array of their own, which the rows' views point into. Small name tests for registers,
 * pairs, directives and Z80 mnemonics complete it.
 */
#include "instruction_set.h"

#include <algorithm>

#include "instructions/opcode_table.h"

namespace tavelin::assembler {

namespace {

using enum operand_kind;

constexpr bool is_placeholder(std::string_view operand)
{
    for (std::string_view field : {"d", "s", "rp", "n", "d8", "d16", "a16"})
        if (operand == field) return true;
    return false;
}

// The family's operands as the 8080 writes them, all placeholders; false for a family with a fixed
// register (LXI SP, ANA A, POP PSW, RST 4), which the family of its mnemonic with fields covers.
constexpr bool general_form(const instruction_family& family)
{
    // A mnemonic without operands counts as general too: the flag starts true for a form with text
    // and no operand is there to clear it.
    bool general = !family.form.empty();
    instruction_table_detail::for_each_operand(
        family.form, [&](std::string_view operand) { general = general && is_placeholder(operand); });
    return general;
}

constexpr std::string_view name_of(const instruction_family& family)
{
    // Without a space, find gives npos and substr then returns the whole form.
    return family.form.substr(0, family.form.find(' '));
}

// A negative condition accepts any opcode of the family; otherwise bits 5..3 must hold the
// condition. Searching upward finds the opcode whose other fields are zero: for the conditional
// jump and condition 1 (Z) that is CAH.
constexpr int lowest_opcode(const instruction_family& family, int condition)
{
    for (int opcode = 0; opcode < 256; ++opcode)
        if (family.matches(static_cast<std::uint8_t>(opcode)) && (condition < 0 || ((opcode >> 3) & 7) == condition))
            return opcode;
    return 0;
}

// The kind of a register pair field: B D (STAX, LDAX), B D H PSW (PUSH, POP), else B D H SP.
constexpr operand_kind pair_kind(const instruction_family& family)
{
    const std::string_view name = name_of(family);
    if (name == "PUSH" || name == "POP") return stack_pair;
    // Setting bit 5 turns pair B into pair H. LXI's 01H becomes 21H, still LXI, so all four pairs
    // exist; STAX's 02H becomes 22H, which is SHLD, so only B and D do.
    return family.matches(static_cast<std::uint8_t>(lowest_opcode(family, -1) | 0x20)) ? pair : pointer;
}

constexpr std::array<operand_kind, 2> operands_of(const instruction_family& family)
{
    std::array<operand_kind, 2> kinds{none, none};
    // F9 reads an address after it on the board; the 8080's SPHL, which the assembler writes, takes none.
    if (family.difference == board_difference::store_hl_direct) return kinds;
    // There is room for two operands; a form with a third would index past the array and stop the
    // compilation.
    std::size_t k = 0;
    instruction_table_detail::for_each_operand(family.form, [&](std::string_view operand) {
        // The last branch covers d16 and a16, the only placeholders left, so this relies on
        // general_form having accepted the family.
        kinds[k++] = operand == "d"    ? destination
                     : operand == "s"  ? source
                     : operand == "rp" ? pair_kind(family)
                     : operand == "n"  ? restart
                     : operand == "d8" ? byte
                                       : word;
    });
    return kinds;
}

// The order is that of the condition codes: the index is the value in bits 5..3 of the opcode, NZ
// 0 to M 7.
constexpr std::array<std::string_view, 8> condition_names{"NZ", "Z", "NC", "C", "PO", "PE", "P", "M"};

// A conditional family's eight mnemonics, spelled once at compile time: "J" + "NZ".
struct spelled_conditions {
    // The characters have no terminator, so a name must be read with its size: "JNZ" has 3, "JZ"
    // has 2.
    std::array<std::array<char, 4>, 8> chars{};
    std::array<std::size_t, 8> sizes{};
};

constexpr std::size_t row_count()
{
    // Must select families exactly as the table's initializer does, since this count sizes the
    // array it fills.
    std::size_t rows = 0;
    for (const instruction_family& family : instruction_families)
        if (general_form(family)) rows += name_of(family).ends_with("cc") ? 8 : 1;
    return rows;
}

// The conditional families' mnemonics, in the order of the families.
constexpr std::size_t conditional_families()
{
    std::size_t count = 0;
    for (const instruction_family& family : instruction_families)
        if (general_form(family) && name_of(family).ends_with("cc")) ++count;
    return count;
}

// Has to be a named constant of static lifetime, because the table keeps views into these
// characters rather than copies.
constexpr std::array<spelled_conditions, conditional_families()> conditional_names = [] {
    std::array<spelled_conditions, conditional_families()> names{};
    std::size_t next = 0;
    for (const instruction_family& family : instruction_families) {
        if (!general_form(family) || !name_of(family).ends_with("cc")) continue;
        const std::string_view prefix = name_of(family).substr(0, name_of(family).size() - 2);
        for (std::size_t c = 0; c < 8; ++c) {
            std::size_t size = 0;
            for (char ch : prefix) names[next].chars[c][size++] = ch;
            for (char ch : condition_names[c]) names[next].chars[c][size++] = ch;
            names[next].sizes[c] = size;
        }
        // Advances for conditional families only, so the table can find its names by counting
        // those families in the same order.
        ++next;
    }
    return names;
}();

constexpr std::array<instruction, row_count()> table = [] {
    std::array<instruction, row_count()> rows{};
    std::size_t next = 0;
    // Index into conditional_names, moved on once per conditional family and not once per row.
    std::size_t conditional = 0;
    for (const instruction_family& family : instruction_families) {
        if (!general_form(family)) continue;
        if (name_of(family).ends_with("cc")) {
            for (int c = 0; c < 8; ++c) {
                const auto& spelled = conditional_names[conditional];
                rows[next++] = {std::string_view(spelled.chars[static_cast<std::size_t>(c)].data(),
                                                 spelled.sizes[static_cast<std::size_t>(c)]),
                                static_cast<std::uint8_t>(lowest_opcode(family, c)), operands_of(family)};
            }
            ++conditional;
        } else {
            rows[next++] = {name_of(family), static_cast<std::uint8_t>(lowest_opcode(family, -1)), operands_of(family)};
        }
    }
    return rows;
}();

// A change to the families that adds or loses a mnemonic stops the build here.
static_assert(table.size() == 78, "the 8080's 78 mnemonics");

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

// Register, pair and restart fields lie inside the opcode and add nothing: MOV is 1 byte, MVI 2
// and JMP 3.
int instruction::length() const noexcept
{
    int bytes = 1;
    for (operand_kind k : operands) bytes += k == byte ? 1 : k == word ? 2 : 0;
    return bytes;
}

std::span<const instruction> instructions() { return table; }

// The comparison is exact, so lower case finds nothing. The pointer leads into the constant table
// and stays valid for the whole run.
const instruction* find_instruction(std::string_view mnemonic) noexcept
{
    for (const auto& row : table)
        if (row.mnemonic == mnemonic) return &row;
    return nullptr;
}

std::optional<std::string_view> z80_equivalent(std::string_view mnemonic) noexcept
{
    if (find_instruction(mnemonic) != nullptr) return std::nullopt;
    for (const auto& row : z80_table)
        if (row.mnemonic == mnemonic) return row.equivalent;
    return std::nullopt;
}

int register_code(std::string_view name) noexcept
{
    // The position is the code, with M at 6 between L and A, as the opcode fields number them.
    constexpr std::array<std::string_view, 8> names{"B", "C", "D", "E", "H", "L", "M", "A"};
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

int pair_code(std::string_view name, operand_kind kind) noexcept
{
    if (name == "B") return 0;
    if (name == "D") return 1;
    // Pointer instructions know only B and D, so H and code 3 must be cut off before they are
    // tried.
    if (kind == pointer) return -1;
    if (name == "H") return 2;
    // Code 3 means PSW for PUSH and POP but SP for the other pair instructions, so each kind
    // refuses the other's name.
    if (name == (kind == stack_pair ? "PSW" : "SP")) return 3;
    return -1;
}

bool is_register_name(std::string_view name) noexcept
{
    // The pairs B, D and H need no test of their own, as their names are register names already.
    return register_code(name) >= 0 || name == "SP" || name == "PSW";
}

bool is_directive_name(std::string_view name) noexcept
{
    return name == "ORG" || name == "DB" || name == "DW" || name == "DS" || name == "END" || name == "EQU";
}

} // namespace tavelin::assembler
