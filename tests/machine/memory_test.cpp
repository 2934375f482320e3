#include <gtest/gtest.h>

#include <array>
#include <string>

#include "machine/hex_text.h"
#include "machine/memory.h"
#include "support/fake_port.h"
#include "support/machine_text.h"

namespace tavelin {
namespace {

// A machine right after INI, with the display buffer read back as one text.
struct memory_fixture : ::testing::Test {
    machine m;
    memory_fixture() { cell(m, "INI", ""); }

    cell_text& at(int address) { return testing::cell_text(m, address); }
    std::string buffer() { return testing::buffer_text(m); }
};

TEST_F(memory_fixture, IniPreparesTheMachineAndShowsAddress8200)
{
    m.pc = 1234;
    m.key_code = "07";
    m.registers[1] = "3E";
    EXPECT_EQ(cell(m, "ini", ""), "");
    EXPECT_EQ(m.current_mode, board_mode::addr);
    EXPECT_EQ(m.current_address, "8200");
    EXPECT_EQ(m.typed_address, "8200");
    EXPECT_EQ(m.stack_pointer, "87FF");
    EXPECT_FALSE(m.flag_cy || m.flag_z || m.flag_s || m.flag_p || m.mem_entry_started || m.addr_entry_started);
    const std::string shown(at(0x8200));
    EXPECT_EQ(buffer(), "7F 5B 3F 3F 00 00 " + std::string(convert(shown.substr(0, 1))) + " " +
                            std::string(convert(shown.substr(1, 1))) + " ");
    EXPECT_EQ(m.pc, 1234);
    EXPECT_EQ(m.key_code, "07");
    EXPECT_EQ(m.registers[1], "3E");
}

TEST_F(memory_fixture, IniFillsEveryCellOutsideTheBufferWithDigitsOneToF)
{
    for (int a = memory_first; a <= memory_last; ++a) {
        if (a >= display_buffer_first && a < display_buffer_first + display_buffer_size) continue;
        const cell_text content = at(a);
        ASSERT_EQ(content.size(), 2u) << dec_hex(a);
        for (char c : content) ASSERT_TRUE(hex_digit_value(c) >= 1) << dec_hex(a) << " holds " << content;
    }
}

// The digit is the nearest integer to r * 14 + 1: 1 and F cover half an interval each.
TEST(IniDistribution, DrawsOneAndFAboutHalfAsOftenAsTheOtherDigits)
{
    machine m;
    std::array<long, 16> counts{};
    for (int round = 0; round < 40; ++round) {
        cell(m, "INI", "");
        for (int i = 0; i < memory_size; ++i) {
            if (i >= display_buffer_first - memory_first && i < display_buffer_first - memory_first + 8) continue;
            for (char c : m.memory[static_cast<std::size_t>(i)]) ++counts[static_cast<std::size_t>(hex_digit_value(c))];
        }
    }
    EXPECT_EQ(counts[0], 0);
    long middle = 0;
    for (int d = 2; d <= 14; ++d) middle += counts[static_cast<std::size_t>(d)];
    const double per_middle_digit = static_cast<double>(middle) / 13.0;
    for (int d : {1, 15}) EXPECT_NEAR(counts[static_cast<std::size_t>(d)] / per_middle_digit, 0.5, 0.03) << d;
    for (int d = 2; d <= 14; ++d) EXPECT_NEAR(counts[static_cast<std::size_t>(d)] / per_middle_digit, 1.0, 0.05) << d;
}

TEST_F(memory_fixture, TwoInitialisationsDrawDifferentMemory)
{
    const auto first = m.memory;
    cell(m, "INI", "");
    EXPECT_NE(first, m.memory);
}

// An ordinary access in each mode, and what it leaves in the eight buffer cells.
struct echo_case {
    const char* name;
    const char* mode;
    const char* address;
    const char* value;
    const char* returned;
    const char* buffer; // 83F8..83FF after the access
    // GoogleTest finds this by argument-dependent lookup and prints the name for a failing case;
    // without it the struct would appear as raw bytes.
    friend void PrintTo(const echo_case& c, std::ostream* os) { *os << c.name; }
};

class CellEcho : public memory_fixture, public ::testing::WithParamInterface<echo_case> {};

TEST_P(CellEcho, LeavesTheBufferAsTheModeLaysItOut)
{
    const echo_case& c = GetParam();
    for (int a = display_buffer_first; a < display_buffer_first + 8; ++a) at(a) = "11";
    at(0x83FD) = "00";
    at(0x83F0) = "F1";
    m.current_mode = *mode_named(c.mode);
    EXPECT_EQ(cell(m, c.address, c.value), c.returned);
    EXPECT_EQ(buffer(), c.buffer);
}

// AddrWrite shows 8200 as 7F 5B 3F 3F, then two cells of 00, then 3 and E as 4F 79; mem mode puts
// 80 in 83FD. The echo skips the cell being accessed: writing 06 to 83F9 leaves 06 there, where
// the address digit 3 would have put 4F.
INSTANTIATE_TEST_SUITE_P(
    Modes, CellEcho,
    ::testing::Values(
        echo_case{"MemWrite", "mem", "8200", "3e", "82003E", "7F 5B 3F 3F 00 80 4F 79 "},
        echo_case{"AddrWrite", "addr", "8200", "3E", "82003E", "7F 5B 3F 3F 00 00 4F 79 "},
        echo_case{"AddrRead", "addr", "83f0", "", "83F0F1", "7F 4F 71 3F 00 00 71 06 "},
        echo_case{"AddrWriteIntoRightHalfKeepsValue", "addr", "83FD", "40", "83FD40", "7F 4F 71 5E 00 40 66 3F "},
        echo_case{"AddrWriteIntoLeftHalfKeepsValue", "addr", "83F9", "06", "83F906", "7F 06 71 6F 00 00 3F 7D "},
        echo_case{"RunWriteChangesOnlyThatCell", "run", "83F8", "3F", "83F83F", "3F 11 11 11 11 00 11 11 "},
        echo_case{"RegEchoesOnlyTheAddress", "reg", "83F0", "", "83F0F1", "7F 4F 71 3F 11 00 11 11 "},
        echo_case{"ValueIsStoredUpperCase", "addr", "83F0", "5d", "83F05D", "7F 4F 71 3F 00 00 6D 5E "}),
    [](const auto& info) { return std::string(info.param.name); });

// Writes through cell are upper-cased, but a direct assignment is not. The digit 5 finds its code
// 6D, while lower-case d is unknown to convert and gives an empty string.
TEST_F(memory_fixture, StoredLowerCaseCodeEchoesAsAnEmptyCode)
{
    m.memory[0] = "5d"; // as the echo itself stores the code of B
    cell(m, "8000", "");
    EXPECT_EQ(at(0x83FE), "6D");
    EXPECT_EQ(at(0x83FF), "");
}

// No cell holds more than two characters: a longer value is dropped, and the access is the read of
// the same cell, echo and current address included.
TEST_F(memory_fixture, LongerValueIsDroppedAndTheAccessReads)
{
    m.current_mode = board_mode::mem;
    at(0x8201) = "3E";
    machine read(m.state());
    EXPECT_EQ(cell(m, "8201", "ABC"), "82013E");
    EXPECT_EQ(cell(read, "8201", ""), "82013E");
    EXPECT_TRUE(m == read);
}

TEST_F(memory_fixture, DisplayReadChangesNothingInAnyMode)
{
    for (const char* mode : {"addr", "mem", "reg", "run"}) {
        m.current_mode = *mode_named(mode);
        const machine_state before = m;
        EXPECT_EQ(cell(m, "8200", "DIS"), at(0x8200));
        EXPECT_EQ(cell(m, "8200", "dis"), at(0x8200));
        EXPECT_TRUE(m == before) << mode;
    }
}

TEST_F(memory_fixture, EmptyAddressReadsTheCurrentCellAndIgnoresTheValue)
{
    const machine_state before = m;
    EXPECT_EQ(cell(m, "", "55"), "8200" + at(0x8200));
    EXPECT_TRUE(m == before);
}

// Addresses where no memory answers: reads see the floating bus, writes are dropped.
struct outside_case {
    const char* name;
    const char* address;
    bool becomes_current; // four hex digits: echoed and current like any other address
    friend void PrintTo(const outside_case& c, std::ostream* os) { *os << c.address; }
};

class OutsideMemory : public memory_fixture, public ::testing::WithParamInterface<outside_case> {};

TEST_P(OutsideMemory, ReadsFFDropsWritesAndDisturbsNoCell)
{
    const outside_case& c = GetParam();
    const auto memory_before = m.memory;
    const auto registers_before = m.registers;
    m.current_mode = board_mode::run; // no echo: memory must stay byte for byte as it was
    EXPECT_EQ(cell(m, c.address, "12"), std::string(c.address) + "FF");
    EXPECT_EQ(cell(m, c.address, ""), std::string(c.address) + "FF");
    EXPECT_EQ(m.memory, memory_before);
    EXPECT_EQ(m.registers, registers_before);
    EXPECT_EQ(m.current_address, c.becomes_current ? c.address : "8200");
}

INSTANTIATE_TEST_SUITE_P(Addresses, OutsideMemory,
                         ::testing::Values(outside_case{"Above", "8800", true}, outside_case{"Below", "7FFF", true},
                                           outside_case{"Zero", "0000", true}, outside_case{"Top", "FFFF", true},
                                           outside_case{"ThreeDigits", "FFF", false},
                                           outside_case{"FiveDigits", "10000", false},
                                           outside_case{"NotHex", "8G00", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The current address a pause shows: the four digits of an address with such a text, as an access
// would make it; any other number names no cell and leaves the current address as it was.
TEST_F(memory_fixture, ACurrentAddressSetFromANumberKeepsToFourDigits)
{
    const struct {
        std::int32_t address;
        const char* current;
    } cases[] = {{0x8204, "8204"},  {0x0100, "0100"},  {0x0000, "0000"}, {0xFFFF, "FFFF"},
                 {0x10000, "8200"}, {0x12345, "8200"}, {-1, "8200"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        m.current_address = "8200";
        set_current_address(m, c.address);
        EXPECT_EQ(m.current_address, c.current);
    }
}

TEST_F(memory_fixture, OutsideAddressEchoesInAddrMode)
{
    EXPECT_EQ(cell(m, "8800", ""), "8800FF");
    EXPECT_EQ(buffer(), "7F 7F 3F 3F 00 00 71 71 ");
    EXPECT_EQ(m.current_address, "8800");
}

// Lookup is case-sensitive and takes one character; an unknown one, or two together, yields an
// empty string. Empty input is different and gives 00.
TEST(Convert, LooksUpExactCharacters)
{
    EXPECT_EQ(convert(""), "00");
    EXPECT_EQ(convert("a"), "");
    EXPECT_EQ(convert("B"), "5d");
    EXPECT_EQ(convert("H"), "76");
    EXPECT_EQ(convert("-"), "40");
    EXPECT_EQ(convert(","), "80");
    EXPECT_EQ(convert("10"), "");
}

TEST_F(memory_fixture, DisplayCopiesTheBufferLeftToRight)
{
    testing::fake_port port;
    const char* codes[] = {"3F", "06", "5B", "4F", "66", "6D", "7D", "07"};
    for (int i = 0; i < 8; ++i) at(display_buffer_first + i) = cell_text::fitted(codes[i]);
    m.current_mode = board_mode::addr;
    const address_text current = m.current_address;
    display(m, port);
    EXPECT_EQ(port.joined_codes(), "3F065B4F666D7D07");
    EXPECT_EQ(m.current_address, current);
}

} // namespace
} // namespace tavelin
