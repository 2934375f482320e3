#pragma once

// Handlers of the first opcode group (00..9F), one per opcode family. Each gets the opcode's value,
// decodes its register fields itself, leaves pc on the instruction's last byte and paces itself once.

#include <cstdint>

#include "machine/machine_state.h"
#include "machine/panel_port.h"
#include "processor/pacing.h"

namespace tavelin::first_group {

// Register pairs, the stack pointer and the direct-address transfers.
void lxi_pair(machine_state& m, panel_port& port, std::uint8_t opcode);
void lxi_sp(machine_state& m, panel_port& port, std::uint8_t opcode);
void stax(machine_state& m, panel_port& port, std::uint8_t opcode);
void ldax(machine_state& m, panel_port& port, std::uint8_t opcode);
void inx_pair(machine_state& m, panel_port& port, std::uint8_t opcode);
void dcx_pair(machine_state& m, panel_port& port, std::uint8_t opcode);
void inx_sp(machine_state& m, panel_port& port, std::uint8_t opcode);
void dcx_sp(machine_state& m, panel_port& port, std::uint8_t opcode);
void dad(machine_state& m, panel_port& port, std::uint8_t opcode);
void shld(machine_state& m, panel_port& port, std::uint8_t opcode);
void lhld(machine_state& m, panel_port& port, std::uint8_t opcode);
void sta(machine_state& m, panel_port& port, std::uint8_t opcode);
void lda(machine_state& m, panel_port& port, std::uint8_t opcode);

// One register or the cell at HL.
void inr(machine_state& m, panel_port& port, std::uint8_t opcode);
void dcr(machine_state& m, panel_port& port, std::uint8_t opcode);
void mvi(machine_state& m, panel_port& port, std::uint8_t opcode);

// The accumulator and the carry.
void rotate(machine_state& m, panel_port& port, std::uint8_t opcode);
void daa(machine_state& m, panel_port& port, std::uint8_t opcode);
void cma(machine_state& m, panel_port& port, std::uint8_t opcode);
void stc(machine_state& m, panel_port& port, std::uint8_t opcode);
void cmc(machine_state& m, panel_port& port, std::uint8_t opcode);
void nop(machine_state& m, panel_port& port, std::uint8_t opcode);

// Moves between registers and the cell at HL.
void mov(machine_state& m, panel_port& port, std::uint8_t opcode);

// Add and subtract into A.
void add(machine_state& m, panel_port& port, std::uint8_t opcode);
void adc(machine_state& m, panel_port& port, std::uint8_t opcode);
void sub(machine_state& m, panel_port& port, std::uint8_t opcode);
void sbb(machine_state& m, panel_port& port, std::uint8_t opcode);

} // namespace tavelin::first_group
