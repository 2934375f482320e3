#pragma once

// The instruction set as tables of 16 x 16, row = high digit of the opcode, column = low digit.

#include <array>
#include <cstdint>
#include <string_view>

namespace tavelin {

// Machine states of every opcode as the board paces it (8080 data sheet timing; F9 takes 17 here).
// Conditional jumps, calls and returns: the taken count; the not-taken counts are below. 0 = no delay.
inline constexpr std::array<std::uint8_t, 256> state_counts{
//  x0  x1  x2  x3  x4  x5  x6  x7  x8  x9  xA  xB  xC  xD  xE  xF
     4, 10,  7,  5,  5,  5,  7,  4,  0, 10,  7,  5,  5,  5,  7,  4, // 0x
     0, 10,  7,  5,  5,  5,  7,  4,  0, 10,  7,  5,  5,  5,  7,  4, // 1x
     0, 10, 16,  5,  5,  5,  7,  4,  0, 10, 16,  5,  5,  5,  7,  4, // 2x
     0, 10, 13,  5, 10, 10, 10,  4,  0, 10, 13,  5,  5,  5,  7,  4, // 3x
     5,  5,  5,  5,  5,  5,  7,  5,  5,  5,  5,  5,  5,  5,  7,  5, // 4x
     5,  5,  5,  5,  5,  5,  7,  5,  5,  5,  5,  5,  5,  5,  7,  5, // 5x
     5,  5,  5,  5,  5,  5,  7,  5,  5,  5,  5,  5,  5,  5,  7,  5, // 6x
     7,  7,  7,  7,  7,  7,  0,  7,  5,  5,  5,  5,  5,  5,  7,  5, // 7x
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4, // 8x
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4, // 9x
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4, // Ax
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4, // Bx
    11, 10, 10, 10, 17, 11,  7,  0, 11, 10, 10,  0, 17, 17,  7,  0, // Cx
    11, 10, 10, 10, 17, 11,  7,  0, 11,  0, 10, 10, 17,  0,  7,  0, // Dx
    11, 10, 10, 18, 17, 11,  7,  0, 11,  5, 10,  4, 17,  0,  7,  0, // Ex
    11, 10, 10,  0, 17, 11,  7,  0, 11, 17, 10,  0, 17,  0,  7,  0, // Fx
};

// States of a conditional instruction whose condition is false.
inline constexpr int return_not_taken_states = 5;
inline constexpr int call_not_taken_states = 11;
inline constexpr int jump_not_taken_states = 10;

// Intel 8080 mnemonics, empty where the opcode names no instruction. Painted as the panel's grid.
inline constexpr std::array<std::string_view, 256> mnemonics{
// x0        x1         x2         x3        x4        x5        x6         x7
// x8        x9         xA         xB        xC        xD        xE         xF
   "NOP",    "LXI B",   "STAX B",  "INX B",  "INR B",  "DCR B",  "MVI B",   "RLC",     // 0x
   "",       "DAD B",   "LDAX B",  "DCX B",  "INR C",  "DCR C",  "MVI C",   "RRC",
   "",       "LXI D",   "STAX D",  "INX D",  "INR D",  "DCR D",  "MVI D",   "RAL",     // 1x
   "",       "DAD D",   "LDAX D",  "DCX D",  "INR E",  "DCR E",  "MVI E",   "RAR",
   "",       "LXI H",   "SHLD",    "INX H",  "INR H",  "DCR H",  "MVI H",   "DAA",     // 2x
   "",       "DAD H",   "LHLD",    "DCX H",  "INR L",  "DCR L",  "MVI L",   "CMA",
   "",       "LXI SP",  "STA",     "INX SP", "INR M",  "DCR M",  "MVI M",   "STC",     // 3x
   "",       "DAD SP",  "LDA",     "DCX SP", "INR A",  "DCR A",  "MVI A",   "CMC",
   "MOV B,B", "MOV B,C", "MOV B,D", "MOV B,E", "MOV B,H", "MOV B,L", "MOV B,M", "MOV B,A", // 4x
   "MOV C,B", "MOV C,C", "MOV C,D", "MOV C,E", "MOV C,H", "MOV C,L", "MOV C,M", "MOV C,A",
   "MOV D,B", "MOV D,C", "MOV D,D", "MOV D,E", "MOV D,H", "MOV D,L", "MOV D,M", "MOV D,A", // 5x
   "MOV E,B", "MOV E,C", "MOV E,D", "MOV E,E", "MOV E,H", "MOV E,L", "MOV E,M", "MOV E,A",
   "MOV H,B", "MOV H,C", "MOV H,D", "MOV H,E", "MOV H,H", "MOV H,L", "MOV H,M", "MOV H,A", // 6x
   "MOV L,B", "MOV L,C", "MOV L,D", "MOV L,E", "MOV L,H", "MOV L,L", "MOV L,M", "MOV L,A",
   "MOV M,B", "MOV M,C", "MOV M,D", "MOV M,E", "MOV M,H", "MOV M,L", "HLT",     "MOV M,A", // 7x
   "MOV A,B", "MOV A,C", "MOV A,D", "MOV A,E", "MOV A,H", "MOV A,L", "MOV A,M", "MOV A,A",
   "ADD B",  "ADD C",   "ADD D",   "ADD E",  "ADD H",  "ADD L",  "ADD M",   "ADD A",   // 8x
   "ADC B",  "ADC C",   "ADC D",   "ADC E",  "ADC H",  "ADC L",  "ADC M",   "ADC A",
   "SUB B",  "SUB C",   "SUB D",   "SUB E",  "SUB H",  "SUB L",  "SUB M",   "SUB A",   // 9x
   "SBB B",  "SBB C",   "SBB D",   "SBB E",  "SBB H",  "SBB L",  "SBB M",   "SBB A",
   "ANA B",  "ANA C",   "ANA D",   "ANA E",  "ANA H",  "ANA L",  "ANA M",   "ANA A",   // Ax
   "XRA B",  "XRA C",   "XRA D",   "XRA E",  "XRA H",  "XRA L",  "XRA M",   "XRA A",
   "ORA B",  "ORA C",   "ORA D",   "ORA E",  "ORA H",  "ORA L",  "ORA M",   "ORA A",   // Bx
   "CMP B",  "CMP C",   "CMP D",   "CMP E",  "CMP H",  "CMP L",  "CMP M",   "CMP A",
   "RNZ",    "POP B",   "JNZ",     "JMP",    "CNZ",    "PUSH B", "ADI",     "RST 0",   // Cx
   "RZ",     "RET",     "JZ",      "",       "CZ",     "CALL",   "ACI",     "RST 1",
   "RNC",    "POP D",   "JNC",     "OUT",    "CNC",    "PUSH D", "SUI",     "RST 2",   // Dx
   "RC",     "",        "JC",      "IN",     "CC",     "",       "SBI",     "RST 3",
   "RPO",    "POP H",   "JPO",     "XTHL",   "CPO",    "PUSH H", "ANI",     "RST 4",   // Ex
   "RPE",    "PCHL",    "JPE",     "XCHG",   "CPE",    "",       "XRI",     "RST 5",
   "RP",     "POP PSW", "JP",      "DI",     "CP",     "PUSH PSW", "ORI",   "RST 6",   // Fx
   "RM",     "SPHL",    "JM",      "EI",     "CM",     "",       "CPI",     "RST 7",
};

} // namespace tavelin
