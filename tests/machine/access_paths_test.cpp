/*
 * Runs the same access through the text functions and the numeric ones on two equal machines, then
 * compares the returned content and the complete states. prepared builds the common start, which
 * each test copies before the first access. The tests step through panel modes, targets and
 * values, and an empty value stands for a read.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "machine/hex_text.h"
#include "machine/memory.h"
#include "machine/registers.h"

namespace tavelin {
namespace {

// cell_at and register_at are the run loop's lean ways into memory and the registers. Each must leave
// the machine exactly as the text path would: cell with the address's dec_hex text, register_ with the
// one-letter name. Both machines start alike and are compared whole.

constexpr const char* modes[] = {"run", "addr", "mem", "reg"};

machine_state prepared(std::string_view panel_mode)
{
    machine m;
    cell(m, "INI", "");
    // The pattern repeats every 256 cells, so a cell's text is the low byte of its address: 83FC
    // holds "FC".
    for (int i = 0; i < memory_size; ++i)
        m.memory[static_cast<std::size_t>(i)] = cell_text::fitted(hex_width(i % 256, 2));
    m.memory[0x8201 - memory_first] = "5d"; // as the display echo leaves a B
    m.memory[0x8202 - memory_first] = "7";
    constexpr cell_text registers[] = {"", "3C", "", "7", "AB", "0G", "", "F0", "83"}; // slot 0 unused, A..H
    for (std::size_t i = 0; i < m.registers.size(); ++i) m.registers[i] = registers[i];
    // This comes after the registers are filled and leaves H as the current register, which the
    // register test relies on when its starting name is "H".
    register_(m, "H", "");
    mode(m, panel_mode);
    return m;
}

TEST(CellAt, DoesWhatCellDoesWithTheAddressText)
{
    // The last four lie outside memory, and two of them give texts shorter than four digits ("100"
    // and "0").
    constexpr int addresses[] = {0x8000, 0x8200, 0x8201, 0x8202, 0x83F8, 0x83FC,
                                 0x83FF, 0x87FF, 0x8800, 0x7FFF, 0x0100, 0x0};
    constexpr const char* values[] = {"", "3e", "5A", "7"};
    for (const char* panel_mode : modes)
        for (int address : addresses)
            for (const char* value : values)
                for (bool current_address_set : {true, false}) {
                    SCOPED_TRACE(std::string(panel_mode) + " " + dec_hex(address) + " \"" + value + "\"");
                    machine by_text(prepared(panel_mode));
                    if (!current_address_set) by_text.current_address = {};
                    // The copy has to be taken before the text path runs, or the second machine
                    // would start from the changed state.
                    machine by_number(by_text.state());
                    const std::string address_text = dec_hex(address);
                    const std::string result = cell(by_text, address_text, value);
                    // The text path answers with the address followed by the content, so four
                    // characters are dropped for 8200 but only one for 0.
                    const std::string content = result.substr(address_text.size());
                    const cell_text stored = cell_text::fitted(value);
                    EXPECT_EQ(cell_at(by_number, address, stored.empty() ? nullptr : &stored), content);
                    EXPECT_TRUE(by_number == by_text);
                }
}

TEST(RegisterAt, DoesWhatRegisterDoesWithTheOneLetterName)
{
    constexpr char names[] = {'A', 'B', 'C', 'D', 'E', 'F', 'L', 'H', 'b', 'h'};
    constexpr const char* values[] = {"", "05", "5A", "5d"};
    constexpr const char* current_names[] = {"H", "NO", ""};
    for (const char* panel_mode : modes)
        for (char name : names)
            for (const char* value : values)
                for (const char* current : current_names) {
                    SCOPED_TRACE(std::string(panel_mode) + " " + name + " \"" + value + "\" after " + current);
                    machine by_text(prepared(panel_mode));
                    if (std::string_view(current) != "H") register_(by_text, current, "");
                    machine by_number(by_text.state());
                    const std::string result = register_(by_text, std::string(1, name), value);
                    const cell_text stored = cell_text::fitted(value);
                    EXPECT_EQ(register_at(by_number, register_letter(name), stored.empty() ? nullptr : &stored),
                              result.substr(1));
                    EXPECT_TRUE(by_number == by_text);
                }
}

} // namespace
} // namespace tavelin
