#pragma once

// The programs of core_bench's mixes, as memory images, for the benches that run them.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "machine/machine_state.h"

namespace tavelin::bench {

struct program {
    int address;
    std::initializer_list<std::string_view> bytes;
};

// A program of the mix: its memory image and where it starts.
struct mix {
    const char* name;
    std::vector<std::string> (*image)();
    std::string_view start;
};

inline std::vector<std::string> image_of(std::initializer_list<program> parts)
{
    std::vector<std::string> image(memory_size, "00");
    for (const program& part : parts) {
        int address = part.address;
        for (std::string_view byte : part.bytes) image[static_cast<std::size_t>(address++ - memory_first)] = byte;
    }
    return image;
}

// LXI B,FFFF / loop: DCX B / MOV A,B / ORA C / JNZ loop / E7
inline std::vector<std::string> countdown()
{
    return image_of({{0x8200, {"01", "FF", "FF", "0B", "78", "B1", "C2", "03", "82", "E7"}}});
}

// MVI D,FF / outer: LXI H,83F8 / MVI B,08 / inner: MVI M,7F / INX H / DCR B / JNZ inner / DCR D /
// JNZ outer / E7: lights all eight digits again and again.
inline std::vector<std::string> display_writer()
{
    return image_of({{0x8200,
                      {"16", "FF", "21", "F8", "83", "06", "08", "36", "7F", "23", "05", "C2", "07", "82", "15", "C2",
                       "02", "82", "E7"}}});
}

// MVI B,FF / loop: CALL 8300 / DCR B / JNZ loop / E7; at 8300: PUSH B / PUSH H / POP H / POP B / RET
inline std::vector<std::string> subroutine_calls()
{
    return image_of({{0x8200, {"06", "FF", "CD", "00", "83", "05", "C2", "02", "82", "E7"}},
                     {0x8300, {"C5", "E5", "E1", "C1", "C9"}}});
}

// MVI B,00 / loop: INR B / MOV A,B / ADI 07 / DAA / RLC / CMP B / MOV A,B / CPI FF / JNZ loop / E7:
// arithmetic, rotates and compares, 255 passes.
inline std::vector<std::string> arithmetic_mix()
{
    return image_of(
        {{0x8200, {"06", "00", "04", "78", "C6", "07", "27", "07", "B8", "78", "FE", "FF", "C2", "02", "82", "E7"}}});
}

// Straight-line code without jumps over the whole memory, from 8000 until the run passes 87FF: register
// moves, arithmetic, the cell at HL, register pairs and the accumulator operations. BC and HL are set
// afresh in every block, so every access stays inside memory and nothing writes into the program.
inline std::vector<std::string> straight_line_mix()
{
    using instruction = std::vector<std::string_view>;
    // clang-format off
    static const std::vector<instruction> block{
        {"21", "FF", "87"}, {"01", "00", "83"},                         // LXI H,87FF  LXI B,8300
        {"78"}, {"81"}, {"14"}, {"1D"}, {"47"}, {"91"}, {"07"}, {"03"}, // MOV A,B ADD C INR D DCR E MOV B,A SUB C RLC INX B
        {"7E"}, {"0A"}, {"3E", "5A"}, {"36", "00"}, {"86"}, {"27"},    // MOV A,M LDAX B MVI A,5A MVI M,00 ADD M DAA
        {"2F"}, {"13"}, {"1B"}, {"3F"}, {"00"}, {"1F"}, {"50"}, {"5A"}, // CMA INX D DCX D CMC NOP RAR MOV D,B MOV E,D
        {"8A"}, {"9B"}, {"34"}, {"35"}, {"4F"}, {"5D"}, {"6B"}, {"29"}, // ADC D SBB E INR M DCR M MOV C,A MOV E,L MOV L,E DAD H
    };
    // clang-format on
    std::vector<std::string> image(memory_size, "00"); // the cells the blocks leave, 87FF among them, are NOPs
    for (std::size_t next = 0;;) {
        for (const instruction& each : block) {
            if (next + each.size() > memory_size - 1) return image;
            for (std::string_view byte : each) image[next++] = std::string(byte);
        }
    }
}

inline const mix mixes[] = {
    {"straight_line_mix", straight_line_mix, "8000"}, {"countdown", countdown, "8200"},
    {"display_writer", display_writer, "8200"},       {"subroutine_calls", subroutine_calls, "8200"},
    {"arithmetic_mix", arithmetic_mix, "8200"},
};

} // namespace tavelin::bench
