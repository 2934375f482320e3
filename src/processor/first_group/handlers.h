#pragma once

// Handlers of the first opcode group (00..9F), one per opcode family. Each gets the opcode's value,
// decodes its register fields itself and leaves pc on the instruction's last byte; the loop paces it.

#include <cstdint>

#include "machine/machine_state.h"
#include "processor/conventions.h"

namespace tavelin::first_group {

// Register pairs, the stack pointer and the direct-address transfers.
branch lxi_pair(machine_state& m, std::uint8_t opcode);
branch lxi_sp(machine_state& m, std::uint8_t opcode);
branch stax(machine_state& m, std::uint8_t opcode);
branch ldax(machine_state& m, std::uint8_t opcode);
branch inx_pair(machine_state& m, std::uint8_t opcode);
branch dcx_pair(machine_state& m, std::uint8_t opcode);
branch inx_sp(machine_state& m, std::uint8_t opcode);
branch dcx_sp(machine_state& m, std::uint8_t opcode);
branch dad(machine_state& m, std::uint8_t opcode);
branch shld(machine_state& m, std::uint8_t opcode);
branch lhld(machine_state& m, std::uint8_t opcode);
branch sta(machine_state& m, std::uint8_t opcode);
branch lda(machine_state& m, std::uint8_t opcode);

// One register or the cell at HL.
branch inr(machine_state& m, std::uint8_t opcode);
branch dcr(machine_state& m, std::uint8_t opcode);
branch mvi(machine_state& m, std::uint8_t opcode);

// The accumulator and the carry.
branch rotate(machine_state& m, std::uint8_t opcode);
branch daa(machine_state& m, std::uint8_t opcode);
branch cma(machine_state& m, std::uint8_t opcode);
branch stc(machine_state& m, std::uint8_t opcode);
branch cmc(machine_state& m, std::uint8_t opcode);
branch nop(machine_state& m, std::uint8_t opcode);

// Moves between registers and the cell at HL.
branch mov(machine_state& m, std::uint8_t opcode);

// Add and subtract into A.
branch add(machine_state& m, std::uint8_t opcode);
branch adc(machine_state& m, std::uint8_t opcode);
branch sub(machine_state& m, std::uint8_t opcode);
branch sbb(machine_state& m, std::uint8_t opcode);

} // namespace tavelin::first_group
