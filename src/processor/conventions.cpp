/*
 * Moves values between the board's text cells and registers and the integers its arithmetic works
 * on. Reads and writes go through the same two functions, cell and register_, where an empty value
 * asks for a read, and reads keep the end of the returned text. The arithmetic takes and returns
 * integers, so the conversion to and from text happens outside it.
 */
#include "conventions.h"

#include "machine/hex_text.h"
#include "machine/memory.h"
#include "machine/registers.h"

namespace tavelin {

std::string last_two(std::string_view text)
{
    // A text of two characters or fewer comes back whole; without the test, size() - 2 would wrap
    // around.
    return std::string(text.size() > 2 ? text.substr(text.size() - 2) : text);
}

std::string operand_byte(machine_state& m, int k)
{
    return last_two(cell(m, dec_hex(m.pc + k), ""));
}

std::string read_register(machine_state& m, char name)
{
    return last_two(register_(m, std::string_view(&name, 1), ""));
}

void write_register(machine_state& m, char name, std::string_view value)
{
    register_(m, std::string_view(&name, 1), value);
}

std::string read_memory(machine_state& m, std::string_view address)
{
    return last_two(cell(m, address, ""));
}

void write_memory(machine_state& m, std::string_view address, std::string_view value)
{
    cell(m, address, value);
}

std::string byte_text(std::int32_t value) { return hex_width(value, 2); }
std::string word_text(std::int32_t value) { return hex_width(value, 4); }

// H is read before L, which leaves L as the current register, the one flag_p is derived from after
// the instruction.
std::string hl_address(machine_state& m)
{
    std::string address = read_register(m, 'H');
    address += read_register(m, 'L');
    return address;
}

void write_pair(machine_state& m, char high, char low, std::int32_t value)
{
    const std::string text = word_text(value);
    write_register(m, high, std::string_view(text).substr(0, 2));
    write_register(m, low, std::string_view(text).substr(text.size() - 2));
}

std::string direct_address(machine_state& m)
{
    std::string address = operand_byte(m, 2);
    address += operand_byte(m, 1);
    return address;
}

std::int32_t byte_increment(machine_state& m, std::int32_t v)
{
    m.flag_z = false;
    m.alu_result = v + 1;
    if (m.alu_result > 255) {
        m.alu_result = 0;
        m.flag_z = true;
    }
    return m.alu_result;
}

std::int32_t byte_decrement(machine_state& m, std::int32_t v)
{
    m.flag_z = false;
    m.alu_result = v - 1;
    // Zero is tested before the replacement: 1 gives 0 with flag_z set, 0 gives 255 with it clear.
    if (m.alu_result == 0) m.flag_z = true;
    if (m.alu_result < 0) m.alu_result = 255;
    return m.alu_result;
}

std::int32_t word_increment(machine_state& m, std::int32_t v)
{
    m.alu_result = v + 1;
    if (m.alu_result > 65535) m.alu_result = 0;
    return m.alu_result;
}

std::int32_t word_decrement(machine_state& m, std::int32_t v)
{
    m.alu_result = v - 1;
    if (m.alu_result < 0) m.alu_result = 65535;
    return m.alu_result;
}

std::int32_t word_sum(machine_state& m, std::int32_t a, std::int32_t b)
{
    m.flag_cy = false;
    m.alu_result = a + b;
    // 40000 + 30000 is 70000, which leaves 0 and the carry, not the remainder 4464.
    if (m.alu_result > 65535) {
        m.alu_result = 0;
        m.flag_cy = true;
    }
    return m.alu_result;
}

std::int32_t byte_sum(machine_state& m, std::int32_t a, std::int32_t b)
{
    // The carry ends clear even on overflow: 200 + 100 leaves 0 with flag_z set and flag_cy clear.
    m.flag_cy = false;
    m.alu_result = a + b;
    if (m.alu_result > 255) m.alu_result = 0;
    m.flag_z = m.alu_result == 0;
    return m.alu_result;
}

std::int32_t byte_sum_carry_out(machine_state& m, std::int32_t a, std::int32_t b)
{
    const bool overflow = a + b > 255;
    byte_sum(m, a, b);
    // Set only after byte_sum, which clears the carry.
    if (overflow) m.flag_cy = true;
    return m.alu_result;
}

std::int32_t byte_difference(machine_state& m, std::int32_t a, std::int32_t v)
{
    m.alu_result = a - v;
    // 3 - 5 leaves 255 with flag_z clear; flag_cy keeps its earlier value.
    if (m.alu_result < 0) {
        m.alu_result = 255;
        m.flag_z = false;
    } else {
        m.flag_z = m.alu_result == 0;
    }
    return m.alu_result;
}

std::int32_t byte_difference_floor(machine_state& m, std::int32_t a, std::int32_t v)
{
    m.alu_result = a - v;
    // Here 3 - 5 leaves 0, so flag_z is set for a negative difference as for an equal pair.
    if (m.alu_result < 0) m.alu_result = 0;
    m.flag_z = m.alu_result == 0;
    return m.alu_result;
}

} // namespace tavelin
