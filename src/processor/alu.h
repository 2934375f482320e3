#pragma once

// The board's arithmetic rules, which the arithmetic instructions apply to their values.

#include <cstdint>

#include "machine/machine_state.h"

namespace tavelin {

// Each leaves its value in alu_result, returns it and sets its flags. None of them wraps: a value that
// leaves the range is replaced by a fixed value. In line: each is a few instructions, called once per
// arithmetic instruction.

// INR
inline std::int32_t byte_increment(machine& m, std::int32_t v)
{
    m.flag_z = false;
    m.alu_result = v + 1;
    if (m.alu_result > 255) {
        m.alu_result = 0;
        m.flag_z = true;
    }
    return m.alu_result;
}

// DCR
inline std::int32_t byte_decrement(machine& m, std::int32_t v)
{
    m.flag_z = false;
    m.alu_result = v - 1;
    if (m.alu_result == 0) m.flag_z = true;
    if (m.alu_result < 0) m.alu_result = 255;
    return m.alu_result;
}

// INX
inline std::int32_t word_increment(machine& m, std::int32_t v)
{
    m.alu_result = v + 1;
    if (m.alu_result > 65535) m.alu_result = 0;
    return m.alu_result;
}

// DCX
inline std::int32_t word_decrement(machine& m, std::int32_t v)
{
    m.alu_result = v - 1;
    if (m.alu_result < 0) m.alu_result = 65535;
    return m.alu_result;
}

// DAD
inline std::int32_t word_sum(machine& m, std::int32_t a, std::int32_t b)
{
    m.flag_cy = false;
    m.alu_result = a + b;
    if (m.alu_result > 65535) {
        m.alu_result = 0;
        m.flag_cy = true;
    }
    return m.alu_result;
}

// ADD, ADI
inline std::int32_t byte_sum(machine& m, std::int32_t a, std::int32_t b)
{
    m.flag_cy = false;
    m.alu_result = a + b;
    if (m.alu_result > 255) m.alu_result = 0;
    m.flag_z = m.alu_result == 0;
    return m.alu_result;
}

// ADC, ACI
inline std::int32_t byte_sum_carry_out(machine& m, std::int32_t a, std::int32_t b)
{
    const bool overflow = a + b > 255;
    byte_sum(m, a, b);
    if (overflow) m.flag_cy = true;
    return m.alu_result;
}

// SUB, SUI
inline std::int32_t byte_difference(machine& m, std::int32_t a, std::int32_t v)
{
    m.alu_result = a - v;
    if (m.alu_result < 0) {
        m.alu_result = 255;
        m.flag_z = false;
    } else {
        m.flag_z = m.alu_result == 0;
    }
    return m.alu_result;
}

// SBB, SBI
inline std::int32_t byte_difference_floor(machine& m, std::int32_t a, std::int32_t v)
{
    m.alu_result = a - v;
    if (m.alu_result < 0) m.alu_result = 0;
    m.flag_z = m.alu_result == 0;
    return m.alu_result;
}

} // namespace tavelin
