#pragma once

// The first opcode group as families: which opcodes each one takes and its handler. Every opcode from
// 00 to 9F belongs to exactly one family; the unassigned ones form a family without a handler.

#include <array>
#include <cstdint>

#include "handlers.h"
#include "processor/opcode_families.h"

namespace tavelin::first_group {

// Opcodes whose bits under mask equal value.
template <std::uint8_t mask, std::uint8_t value>
constexpr bool bits(std::uint8_t opcode) noexcept { return (opcode & mask) == value; }

// Exactly the opcodes listed.
template <std::uint8_t... listed>
constexpr bool one_of(std::uint8_t opcode) noexcept { return ((opcode == listed) || ...); }

constexpr bool moves(std::uint8_t opcode) noexcept { return bits<0xC0, 0x40>(opcode) && opcode != 0x76; }

inline constexpr std::array<opcode_family, 28> families{{
    {"NOP",      one_of<0x00>,                               nop},
    {"(none)",   one_of<0x08, 0x10, 0x18, 0x20, 0x28, 0x30, 0x38, 0x76>, nullptr},
    {"LXI rp",   one_of<0x01, 0x11, 0x21>,                   lxi_pair},
    {"LXI SP",   one_of<0x31>,                               lxi_sp},
    {"STAX",     one_of<0x02, 0x12>,                         stax},
    {"LDAX",     one_of<0x0A, 0x1A>,                         ldax},
    {"INX rp",   one_of<0x03, 0x13, 0x23>,                   inx_pair},
    {"INX SP",   one_of<0x33>,                               inx_sp},
    {"DCX rp",   one_of<0x0B, 0x1B, 0x2B>,                   dcx_pair},
    {"DCX SP",   one_of<0x3B>,                               dcx_sp},
    {"DAD",      bits<0xCF, 0x09>,                           dad},
    {"SHLD",     one_of<0x22>,                               shld},
    {"LHLD",     one_of<0x2A>,                               lhld},
    {"STA",      one_of<0x32>,                               sta},
    {"LDA",      one_of<0x3A>,                               lda},
    {"INR",      bits<0xC7, 0x04>,                           inr},
    {"DCR",      bits<0xC7, 0x05>,                           dcr},
    {"MVI",      bits<0xC7, 0x06>,                           mvi},
    {"RLC RRC RAL RAR", bits<0xE7, 0x07>,                    rotate},
    {"DAA",      one_of<0x27>,                               daa},
    {"CMA",      one_of<0x2F>,                               cma},
    {"STC",      one_of<0x37>,                               stc},
    {"CMC",      one_of<0x3F>,                               cmc},
    {"MOV",      moves,                                      mov},
    {"ADD",      bits<0xF8, 0x80>,                           add},
    {"ADC",      bits<0xF8, 0x88>,                           adc},
    {"SUB",      bits<0xF8, 0x90>,                           sub},
    {"SBB",      bits<0xF8, 0x98>,                           sbb},
}};

static_assert(covers_exactly_once(families, 0x00, 0x9F));

} // namespace tavelin::first_group
