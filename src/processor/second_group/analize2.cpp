// The second opcode group, A0..FF: its families described once and expanded into a dispatch array.

#include <array>
#include <cstdint>
#include <initializer_list>

#include "processor/analize.h"
#include "processor/opcode_families.h"
#include "second_group.h"

namespace tavelin {

namespace {

using namespace second_group;

// Being constexpr, it can serve in the family predicates, which are evaluated while the dispatch
// array is built at compile time.
constexpr bool is_one_of(std::uint8_t opcode, std::initializer_list<int> opcodes)
{
    for (int listed : opcodes)
        if (opcode == listed) return true;
    return false;
}

// Bit patterns: ccc = condition, pp = register pair B D H (PSW apart), ooo = operation, rrr = operand.
constexpr std::array<opcode_family, 26> families{{
    {"ANA XRA ORA r/M (10ooorrr)", [](std::uint8_t op) { return op >= 0xA0 && op <= 0xB7 && (op & 7) != 7; },
     logic_with_operand},
    {"ANA A, ORA A", [](std::uint8_t op) { return op == 0xA7 || op == 0xB7; }, logic_with_a},
    {"XRA A", [](std::uint8_t op) { return op == 0xAF; }, exclusive_or_with_a},
    {"CMP r/M (10111rrr)", [](std::uint8_t op) { return op >= 0xB8 && op <= 0xBE; }, compare_with_operand},
    {"CMP A", [](std::uint8_t op) { return op == 0xBF; }, compare_with_a},

    {"Rcc (11ccc000)", [](std::uint8_t op) { return (op & 0xC7) == 0xC0; }, conditional_return},
    {"RET", [](std::uint8_t op) { return op == 0xC9; }, return_from_call},
    {"Jcc (11ccc010)", [](std::uint8_t op) { return (op & 0xC7) == 0xC2; }, conditional_jump},
    {"JMP", [](std::uint8_t op) { return op == 0xC3; }, jump},
    {"Ccc (11ccc100)", [](std::uint8_t op) { return (op & 0xC7) == 0xC4; }, conditional_call},
    {"CALL", [](std::uint8_t op) { return op == 0xCD; }, call},
    {"PCHL", [](std::uint8_t op) { return op == 0xE9; }, jump_to_hl},

    {"POP B D H (11pp0001)", [](std::uint8_t op) { return (op & 0xCF) == 0xC1 && op != 0xF1; }, pop_pair},
    {"POP PSW", [](std::uint8_t op) { return op == 0xF1; }, pop_flag_word},
    {"PUSH B D H (11pp0101)", [](std::uint8_t op) { return (op & 0xCF) == 0xC5 && op != 0xF5; }, push_pair},
    {"PUSH PSW", [](std::uint8_t op) { return op == 0xF5; }, push_flag_word},
    {"E3: H and L swapped with stack_pointer", [](std::uint8_t op) { return op == 0xE3; },
     exchange_hl_with_stack_pointer},
    {"EB: H and L copied into D and E", [](std::uint8_t op) { return op == 0xEB; }, copy_hl_into_de},
    {"F9: L and H stored direct", [](std::uint8_t op) { return op == 0xF9; }, store_hl_direct},

    {"ADI ACI SUI SBI (110oo110)", [](std::uint8_t op) { return (op & 0xE7) == 0xC6; }, arithmetic_immediate},
    {"ANI XRI ORI", [](std::uint8_t op) { return is_one_of(op, {0xE6, 0xEE, 0xF6}); }, logic_immediate},
    {"CPI", [](std::uint8_t op) { return op == 0xFE; }, compare_immediate},

    {"IN", [](std::uint8_t op) { return op == 0xDB; }, input},
    {"OUT", [](std::uint8_t op) { return op == 0xD3; }, output},
    {"E7: return to the monitor", [](std::uint8_t op) { return op == 0xE7; }, return_to_monitor},

    // Restarts other than E7, DI, EI and the codes of no instruction: nothing happens, no time passes.
    {"unassigned",
     [](std::uint8_t op) {
         // The mask matches 11xxx111, the eight restarts C7, CF up to FF; E7 is taken out because
         // it has a handler of its own. The listed codes fit no common mask (CB & C7 gives C3), so
         // they are named one by one.
         return ((op & 0xC7) == 0xC7 && op != 0xE7) || is_one_of(op, {0xF3, 0xFB, 0xCB, 0xD9, 0xDD, 0xED, 0xFD});
     },
     nullptr},
}};

// Families must not overlap, which is why the wider masks carry exclusions: F1 & CF is C1, so
// without op != 0xF1 POP PSW would also match the register pair family. A code given a new family
// has to leave its old one, "unassigned" included.
static_assert(covers_exactly_once(families, 0xA0, 0xFF));

// Indexed directly by opcode, so no predicate is run when an instruction executes.
constexpr std::array<instruction_handler, 256> dispatch = expand(families);

} // namespace

// Runs one instruction given as its two-digit text. Moving pc past operand bytes and any delay are
// left to the handler; "C3", for example, reaches jump, which leaves pc one below its target.
void analize2(machine_state& m, panel_port& port, std::string_view command)
{
    const int opcode = opcode_value(command); // -1 unless exactly two upper-case hex digits
    // Has to come before the lookup: -1 cast to size_t would index far outside the array.
    if (opcode < 0) return;
    const instruction_handler run = dispatch[static_cast<std::size_t>(opcode)]; // null below A0 too
    // A null handler leaves the machine state untouched. The opcode is passed on because one
    // handler serves several codes and decodes the variant itself: for CA, conditional_jump takes
    // bits 5..3, which are 1, and tests flag_z.
    if (run != nullptr) run(m, port, static_cast<std::uint8_t>(opcode));
}

} // namespace tavelin
