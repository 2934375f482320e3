#pragma once

// Programs of the board as Intel HEX texts, with their assembly, for tests and benchmarks that run whole
// programs: each ends in one of the ways a run can end (E7, past 87FF, a jump to itself, never).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tavelin::testing {

// A block of bytes from an address on.
struct program_part {
    int address;
    std::vector<std::uint8_t> bytes;
};

struct sample_program {
    std::string_view name;
    std::vector<program_part> parts;
};

// One data record per part (up to 16 bytes each), then the end record.
inline std::string intel_hex_of(const std::vector<program_part>& parts)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    const auto put = [&](unsigned value) {
        text += digits[(value >> 4) & 15];
        text += digits[value & 15];
    };
    for (const program_part& part : parts) {
        for (std::size_t at = 0; at < part.bytes.size(); at += 16) {
            const std::size_t count = std::min<std::size_t>(16, part.bytes.size() - at);
            const unsigned address = static_cast<unsigned>(part.address) + static_cast<unsigned>(at);
            unsigned sum = static_cast<unsigned>(count) + (address >> 8) + (address & 0xFF);
            text += ':';
            put(static_cast<unsigned>(count));
            put(address >> 8);
            put(address & 0xFF);
            put(0);
            for (std::size_t i = 0; i < count; ++i) {
                put(part.bytes[at + i]);
                sum += part.bytes[at + i];
            }
            put((0x100 - (sum & 0xFF)) & 0xFF);
            text += '\n';
        }
    }
    return text + ":00000001FF\n";
}

inline const std::vector<sample_program>& sample_programs()
{
    static const std::vector<sample_program> programs{
        // MVI A,05 / E7
        {"load_and_return", {{0x8200, {0x3E, 0x05, 0xE7}}}},
        // LXI H,83F8 / MVI M,3F / INX H / MVI M,06 / ... eight codes "0".."7" / JMP self
        {"digits_then_self_jump",
         {{0x8200, {0x21, 0xF8, 0x83, 0x36, 0x3F, 0x23, 0x36, 0x06, 0x23, 0x36, 0x5B, 0x23, 0x36, 0x4F, 0x23,
                    0x36, 0x66, 0x23, 0x36, 0x6D, 0x23, 0x36, 0x7D, 0x23, 0x36, 0x07, 0xC3, 0x1A, 0x82}}}},
        // LXI B,0400 / loop: DCX B / MOV A,B / ORA C / JNZ loop / E7
        {"countdown", {{0x8200, {0x01, 0x00, 0x04, 0x0B, 0x78, 0xB1, 0xC2, 0x03, 0x82, 0xE7}}}},
        // MVI B,20 / loop: CALL 8300 / DCR B / JNZ loop / E7; at 8300: PUSH B / PUSH H / POP H / POP B / RET
        {"subroutine_calls",
         {{0x8200, {0x06, 0x20, 0xCD, 0x00, 0x83, 0x05, 0xC2, 0x02, 0x82, 0xE7}},
          {0x8300, {0xC5, 0xE5, 0xE1, 0xC1, 0xC9}}}},
        // MVI A,03 / loop: CPI 02 / CZ 8300 / CNZ 8310 / DCR A / JNZ loop / E7; 8300: RNC / RET; 8310: RC / STC / RC
        {"conditional_calls_and_returns",
         {{0x8200, {0x3E, 0x03, 0xFE, 0x02, 0xCC, 0x00, 0x83, 0xC4, 0x10, 0x83, 0x3D, 0xC2, 0x02, 0x82, 0xE7}},
          {0x8300, {0xD0, 0xC9}},
          {0x8310, {0xD8, 0x37, 0xD8}}}},
        // MVI B,00 / loop: INR B / MOV A,B / ADI 07 / DAA / RLC / CMP B / MOV A,B / CPI 40 / JNZ loop / E7
        {"arithmetic_mix",
         {{0x8200, {0x06, 0x00, 0x04, 0x78, 0xC6, 0x07, 0x27, 0x07, 0xB8, 0x78, 0xFE, 0x40, 0xC2, 0x02, 0x82, 0xE7}}}},
        // NOP ... up to 87FF: the run passes the end of memory at 8800
        {"nops_to_the_end", {{0x87F0, std::vector<std::uint8_t>(16, 0x00)}}},
        // MVI A at 87FF: its operand is the floating bus beyond memory, pc ends at 8801
        {"two_bytes_at_the_end", {{0x87FE, {0x00, 0x3E}}}},
        // JMP 9000
        {"jump_above_memory", {{0x8200, {0xC3, 0x00, 0x90}}}},
        // JMP 7FF0: sixteen FF of the floating bus, then the random memory from 8000 on
        {"jump_below_memory", {{0x8200, {0xC3, 0xF0, 0x7F}}}},
        // IN 00 / MOV B,A / IN 01 / E7: no key held
        {"reads_the_keypad", {{0x8200, {0xDB, 0x00, 0x47, 0xDB, 0x01, 0xE7}}}},
        // digits as above, OUT 02 with A=00 (dark), OUT 02 with A=01 (back), JMP self
        {"display_dark_and_back",
         {{0x8200,
           {0x21, 0xF8, 0x83, 0x36, 0x3F, 0x23, 0x36, 0x06, 0x3E, 0x00, 0xD3, 0x02, 0x3E, 0x01, 0xD3, 0x02, 0xC3, 0x10,
            0x82}}}},
        // NOP / JMP 8200: never ends by itself
        {"loops_forever", {{0x8200, {0x00, 0xC3, 0x00, 0x82}}}},
        // LXI H,8200 / PCHL: jumps to itself through HL, which is no self-jump
        {"pchl_to_itself", {{0x8200, {0x21, 0x03, 0x82, 0xE9}}}},
        // XRA A / JZ self: a conditional jump to itself, which is no self-jump
        {"conditional_jump_to_itself", {{0x8200, {0xAF, 0xCA, 0x01, 0x82}}}},
        // LXI SP,8400 / PUSH PSW / POP B / XCHG / XTHL / SPHL / E7: where the run goes from SPHL on is
        // the board's own business
        {"stack_and_exchanges", {{0x8200, {0x31, 0x00, 0x84, 0xF5, 0xC1, 0xEB, 0xE3, 0xF9, 0xE7}}}},
        // MVI A,07 / STA 8300 / LDA 8300 / LHLD 8300 / SHLD 8302 / E7, started at 8210 by a start address
        {"away_from_8200",
         {{0x8210, {0x3E, 0x07, 0x32, 0x00, 0x83, 0x3A, 0x00, 0x83, 0x2A, 0x00, 0x83, 0x22, 0x02, 0x83, 0xE7}}}},
    };
    return programs;
}

} // namespace tavelin::testing
