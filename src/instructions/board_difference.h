#pragma once

// What an instruction does on this board that its 8080 text does not say. The opcode table gives one for
// every opcode; the assembler warns about them, the disassembler shows them beside the code.

#include <cstdint>

namespace tavelin {

enum class board_difference : std::uint8_t {
    none,
    store_hl_direct,   // F9 (SPHL): L to the address after it, H to the next cell (no stack pointer load)
    exchange_hl_sp,    // E3 (XTHL): H,L swapped with the stack pointer itself, no memory touched
    copy_hl_into_de,   // EB (XCHG): D,E := H,L; H and L keep their values
    return_to_monitor, // E7 (RST 4): the run ends here
    decimal_digits,    // DAA: A becomes the decimal digits of its value, CY the hundreds
    parity_odd,        // PO conditions: taken when the value of A is odd
    parity_even,       // PE conditions: taken when the value of A is even
    sign_from_compare, // P and M conditions: S is set only by a compare or POP PSW
    passed_over,       // no handler: one byte, nothing happens, no time passes
    not_a_byte,        // not an opcode's: a cell that holds no two upper-case hex digits, passed over
};

} // namespace tavelin
