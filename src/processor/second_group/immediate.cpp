// ADI ACI SUI SBI, ANI XRI ORI and CPI: A with the byte after the opcode. All are two bytes long.

#include <array>
#include <string>

#include "logic_compare.h"
#include "machine/hex_text.h"
#include "processor/conventions.h"
#include "second_group.h"

namespace tavelin::second_group {

namespace {

struct arithmetic_rule {
    std::int32_t (*apply)(machine_state& m, std::int32_t a, std::int32_t v);
    bool subtracts; // reads A before byte 2 and moves pc itself; the additions the other way round, and
                    // their pc moves on after the delay (the table says so)
};

// By bits 5..3 of the opcode (0 to 3 here): ADI, ACI, SUI, SBI. The carry is cleared first and never
// taken in.
constexpr std::array<arithmetic_rule, 4> arithmetic_rules{{
    {[](machine_state& m, std::int32_t a, std::int32_t v) { return byte_sum(m, a, v); }, false},
    {[](machine_state& m, std::int32_t a, std::int32_t v) { return byte_sum_carry_out(m, a, v); }, false},
    {[](machine_state& m, std::int32_t a, std::int32_t v) {
         m.flag_cy = false;
         return byte_difference(m, a, v);
     },
     true},
    {[](machine_state& m, std::int32_t a, std::int32_t v) {
         m.flag_cy = false;
         return byte_difference_floor(m, a, v);
     },
     true},
}};

} // namespace

branch arithmetic_immediate(machine_state& m, std::uint8_t opcode)
{
    const arithmetic_rule& rule = arithmetic_rules[(opcode >> 3) & 3];
    std::int32_t a = 0;
    std::int32_t v = 0;
    if (rule.subtracts) {
        a = hex_dec(read_register(m, 'A'));
        v = hex_dec(operand_byte(m, 1));
    } else {
        v = hex_dec(operand_byte(m, 1));
        a = hex_dec(read_register(m, 'A'));
    }
    write_register(m, 'A', byte_digits(rule.apply(m, a, v)));
    if (rule.subtracts) ++m.pc;
    return unconditional;
}

branch logic_immediate(machine_state& m, std::uint8_t opcode)
{
    const std::string address = dec_hex(m.pc + 1);
    bitwise_into_a(m, bitwise_op_of(opcode), operand{0, address});
    ++m.pc;
    return unconditional;
}

branch compare_immediate(machine_state& m, std::uint8_t opcode)
{
    const std::string address = dec_hex(m.pc + 1);
    compare(m, operand{0, address});
    ++m.pc;
    return unconditional;
}

} // namespace tavelin::second_group
