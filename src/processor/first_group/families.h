/*
 * Describes the lower opcodes as one constant table, so that giving an opcode to another handler
 * is a change of data and not of control flow. The table is expanded at compile time into a
 * 256-entry array indexed by opcode, where a null handler makes the instruction change nothing. A
 * handler gets the opcode itself and decodes its register fields, which is why one row can cover
 * many opcodes. The pc mark of a row has to agree with what its handler does to pc.
 */
#pragma once

// The first opcode group, 00..9F, as families: pattern, length, which opcodes each one takes and its
// handler, and what happens around its delay. Every opcode from 00 to 9F belongs to exactly one family of
// this list (opcode_table.h checks it); the ones the board does not execute belong to families without
// a handler.

#include <array>

#include "handlers.h"
#include "processor/opcode_families.h"

namespace tavelin::first_group {

using enum around_delay;

inline constexpr std::array<opcode_family, 32> families{{
    {"NOP",        1, one_of<0x00>,                                     nop},
    {"",           1, one_of<0x08, 0x10, 0x18, 0x20, 0x28, 0x30, 0x38>, nullptr},
    {"HLT",        1, one_of<0x76>,                                     nullptr},
    {"LXI rp,d16", 3, one_of<0x01, 0x11, 0x21>,                         lxi_pair, pc_after_delay},
    {"LXI SP,d16", 3, one_of<0x31>,                                     lxi_sp, pc_after_delay},
    {"STAX rp",    1, one_of<0x02, 0x12>,                               stax},
    {"LDAX rp",    1, one_of<0x0A, 0x1A>,                               ldax},
    {"INX rp",     1, one_of<0x03, 0x13, 0x23>,                         inx_pair},
    {"INX SP",     1, one_of<0x33>,                                     inx_sp},
    {"DCX rp",     1, one_of<0x0B, 0x1B, 0x2B>,                         dcx_pair},
    {"DCX SP",     1, one_of<0x3B>,                                     dcx_sp},
    {"DAD rp",     1, bits<0xCF, 0x09>,                                 dad},
    {"SHLD a16",   3, one_of<0x22>,                                     shld},
    {"LHLD a16",   3, one_of<0x2A>,                                     lhld, pc_after_delay},
    {"STA a16",    3, one_of<0x32>,                                     sta, pc_after_delay},
    {"LDA a16",    3, one_of<0x3A>,                                     lda, pc_after_delay},
    {"INR d",      1, bits<0xC7, 0x04>,                                 inr},
    {"DCR d",      1, bits<0xC7, 0x05>,                                 dcr},
    {"MVI d,d8",   2, bits<0xC7, 0x06>,                                 mvi, pc_after_delay},
    {"RLC",        1, one_of<0x07>,                                     rotate},
    {"RRC",        1, one_of<0x0F>,                                     rotate},
    {"RAL",        1, one_of<0x17>,                                     rotate},
    {"RAR",        1, one_of<0x1F>,                                     rotate},
    {"DAA",        1, one_of<0x27>,                                     daa},
    {"CMA",        1, one_of<0x2F>,                                     cma},
    {"STC",        1, one_of<0x37>,                                     stc},
    {"CMC",        1, one_of<0x3F>,                                     cmc},
    {"MOV d,s",    1, bits<0xC0, 0x40, 0x76>,                           mov},
    {"ADD s",      1, bits<0xF8, 0x80>,                                 add},
    {"ADC s",      1, bits<0xF8, 0x88>,                                 adc},
    {"SUB s",      1, bits<0xF8, 0x90>,                                 sub},
    {"SBB s",      1, bits<0xF8, 0x98>,                                 sbb},
}};

} // namespace tavelin::first_group
