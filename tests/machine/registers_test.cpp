#include <gtest/gtest.h>

#include <string>

#include "machine/memory.h"
#include "machine/registers.h"
#include "support/machine_text.h"

namespace tavelin {
namespace {

// A machine as start-up leaves it: INI, then register A named.
struct register_fixture : ::testing::Test {
    machine m;
    register_fixture()
    {
        cell(m, "INI", "");
        register_(m, "A", "");
    }
    cell_text& at(int address) { return testing::cell_text(m, address); }
    std::string buffer() { return testing::buffer_text(m); }
};

TEST_F(register_fixture, StartUpLeavesACurrentWithZero)
{
    EXPECT_EQ(register_(m, "", ""), "A00");
    EXPECT_EQ(m.current_register, register_name::A);
    EXPECT_EQ(register_index(m.current_register), 1);
}

TEST_F(register_fixture, NamingAnUnusedRegisterGivesItZero)
{
    EXPECT_EQ(register_(m, "b", ""), "B00");
    EXPECT_EQ(m.registers[2], "00");
    EXPECT_EQ(register_text(m.current_register), "B");
    EXPECT_EQ(register_index(m.current_register), 2);
}

TEST_F(register_fixture, OneDigitValueIsPaddedLongerIsDropped)
{
    EXPECT_EQ(register_(m, "C", "7"), "C07");
    // No register holds more than two characters: the value is dropped and the call reads C.
    EXPECT_EQ(register_(m, "C", "123"), "C07");
    EXPECT_EQ(m.registers[3], "07");
    EXPECT_EQ(register_(m, "D", "ABC"), "D00"); // a register never used is named, and so becomes "00"
}

TEST_F(register_fixture, EmptyNameReadsTheCurrentRegisterAndChangesNothing)
{
    register_(m, "H", "1F");
    const machine_state before = m;
    EXPECT_EQ(register_(m, "", ""), "H1F");
    EXPECT_EQ(register_(m, "", "55"), "H1F");
    EXPECT_TRUE(m == before);
}

TEST_F(register_fixture, LComesBeforeH)
{
    register_(m, "L", "11");
    register_(m, "H", "22");
    EXPECT_EQ(m.registers[7], "11");
    EXPECT_EQ(m.registers[8], "22");
}

TEST_F(register_fixture, NoClearsTheSelectionAndReadsEmpty)
{
    EXPECT_EQ(register_(m, "NO", ""), "");
    EXPECT_EQ(register_index(m.current_register), 9);
    EXPECT_EQ(register_(m, "", ""), "");
}

TEST_F(register_fixture, RegModeEchoShowsNameDashAndValue)
{
    m.current_mode = board_mode::reg;
    register_(m, "A", "3E");
    EXPECT_EQ(buffer(), "7F 5B 3F 3F 77 40 4F 79 ");
    EXPECT_EQ(m.current_address, "8200");
}

// A lower-case d has no segment code: its step of the echo is an empty value, which makes that access
// a read, and 83FF keeps what it held.
TEST_F(register_fixture, RegModeEchoOfALowerCaseDigitReadsItsCell)
{
    m.current_mode = board_mode::reg;
    at(0x83FF) = "11";
    EXPECT_EQ(register_(m, "A", "5d"), "A5d");
    EXPECT_EQ(buffer(), "7F 5B 3F 3F 77 40 6D 11 ");
    EXPECT_EQ(m.current_address, "8200");
}

TEST_F(register_fixture, RegModeNoBlanksTheRightHalf)
{
    m.current_mode = board_mode::reg;
    register_(m, "B", "12");
    register_(m, "NO", "");
    EXPECT_EQ(buffer(), "7F 5B 3F 3F 00 00 00 00 ");
    EXPECT_EQ(m.current_address, "8200");
}

TEST_F(register_fixture, RegModeEchoOfBStoresItsCodeUpperCased)
{
    m.current_mode = board_mode::reg;
    register_(m, "B", "00");
    EXPECT_EQ(at(0x83FC), "5D");
}

TEST_F(register_fixture, AddrModeEchoDoesNotSurviveTheReopenedAddress)
{
    m.current_mode = board_mode::addr;
    const std::string before = buffer();
    register_(m, "A", "3E");
    EXPECT_EQ(buffer(), before);
    EXPECT_EQ(m.current_address, "8200");
}

TEST_F(register_fixture, AddrModeEchoKeepsWhatItWroteIntoTheRememberedCell)
{
    m.current_mode = board_mode::addr;
    cell(m, "83FE", "");
    register_(m, "A", "3E");
    // The final reopen skips 83FE itself, which keeps the echo of the access to 83FF before it.
    EXPECT_EQ(at(0x83FE), "07");
    EXPECT_EQ(m.current_address, "83FE");
}

TEST_F(register_fixture, RunModeWritesNoMemoryAtAll)
{
    m.current_mode = board_mode::run;
    const auto memory = m.memory;
    register_(m, "D", "44");
    register_(m, "D", "");
    EXPECT_EQ(m.memory, memory);
}

TEST_F(register_fixture, ModeSetsAnyTextAndReadsBack)
{
    EXPECT_EQ(mode(m, ""), "addr");
    EXPECT_EQ(mode(m, "mem"), "mem");
    EXPECT_EQ(mode(m, ""), "mem");
}

// The mode is one of the board's four texts: any other text, an upper-cased one too, changes nothing.
TEST_F(register_fixture, ModeStoresOnlyItsFourTexts)
{
    EXPECT_EQ(mode(m, "mem"), "mem");
    EXPECT_EQ(mode(m, ""), "mem");
    for (const char* other : {"RUN", "Addr", "running", "x"}) {
        EXPECT_EQ(mode(m, other), "mem") << other;
        EXPECT_EQ(m.current_mode, board_mode::mem) << other;
    }
    EXPECT_EQ(mode(m, "run"), "run");
    EXPECT_EQ(m.current_mode, board_mode::run);
}

TEST_F(register_fixture, ConditionNeedsPowerAndNoRun)
{
    for (const char* each : {"addr", "mem", "reg", "run"}) {
        m.current_mode = *mode_named(each);
        m.power_on = false;
        EXPECT_FALSE(condition(m)) << each;
        m.power_on = true;
        EXPECT_EQ(condition(m), std::string(each) != "run") << each;
    }
}

} // namespace
} // namespace tavelin
