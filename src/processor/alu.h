#pragma once

// The board's arithmetic rules, which the arithmetic instructions apply to their values.

#include <cstdint>

#include "machine/machine_state.h"

namespace tavelin {

// Each leaves its value in alu_result, returns it and sets its flags. None
// of them wraps: a value that leaves the range is replaced by a fixed value.
std::int32_t byte_increment(machine& m, std::int32_t v);                      // INR
std::int32_t byte_decrement(machine& m, std::int32_t v);                      // DCR
std::int32_t word_increment(machine& m, std::int32_t v);                      // INX
std::int32_t word_decrement(machine& m, std::int32_t v);                      // DCX
std::int32_t word_sum(machine& m, std::int32_t a, std::int32_t b);            // DAD
std::int32_t byte_sum(machine& m, std::int32_t a, std::int32_t b);            // ADD, ADI
std::int32_t byte_sum_carry_out(machine& m, std::int32_t a, std::int32_t b);  // ADC, ACI
std::int32_t byte_difference(machine& m, std::int32_t a, std::int32_t v);     // SUB, SUI
std::int32_t byte_difference_floor(machine& m, std::int32_t a, std::int32_t v); // SBB, SBI

} // namespace tavelin
