#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "monitor/keypad.h"
#include "processor/execution.h"
#include "support/machine_fixture.h"
#include "support/panel_text.h"

namespace tavelin::testing {
namespace {

::testing::AssertionResult panel_shows(const fake_port& port, std::string_view expected)
{
    const std::string shown = panel_text(port.codes);
    if (panel_matches(shown, expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "panel shows \"" << shown << "\", expected \"" << expected << "\"";
}

using press_handler = void (*)(machine&, panel_port&);

const std::map<std::string_view, press_handler> command_presses{
    {"ADDR", button_addr_MouseDown}, {"MEM", button_mem_MouseDown},   {"REG", button_reg_MouseDown},
    {"NEXT", button_next_MouseDown}, {"CLR", button_clr_MouseDown},   {"BRK", button_brk_MouseDown},
    {"RST", button_rst_MouseDown},   {"STEP", button_step_MouseDown}, {"RUN", button_run_MouseDown},
    {"ON", switchOFF_MouseDown},     {"OFF", switchON_MouseDown},     {"AUTO", edit_MouseDown},
    {"STEPPOS", run_MouseDown},
};

// A board switched off, every cell holding the low byte of its address (8234 holds "34"), registers
// A B C D E F L H holding 01 .. 08, and the display buffer showing 8200 as after a reset.
struct keypad_fixture : machine_fixture {
    keypad_fixture()
    {
        m.power_on = false;
        for (int address = memory_first; address <= memory_last; ++address)
            at(address) = cell_text::fitted(hex_width(address & 0xFF, 2));
        const std::string_view names = "ABCDEFLH";
        for (std::size_t i = 0; i < names.size(); ++i) set(names[i], hex_width(static_cast<int>(i) + 1, 2));
        cell(m, "8200", "");
    }

    // Press of a key ("0".."F", a command key, RUN, STEP) or a switch lever ("ON", "OFF", "AUTO", "STEPPOS").
    void down(std::string_view key)
    {
        // The length alone tells a hex digit from a named key. An unknown longer name makes at()
        // throw, so a misspelt key fails the test instead of being skipped.
        if (key.size() == 1)
            button_hex_MouseDown(m, port, hex_digit_value(key[0]));
        else
            command_presses.at(key)(m, port);
    }
    // RST and the switch levers get no button_MouseUp. The release puts "FF" into key_code, which
    // would hide what RST and power-off leave there.
    static bool has_release(std::string_view key)
    {
        return key.size() == 1 || (command_presses.count(key) != 0 && key != "RST" && key != "ON" && key != "OFF" &&
                                   key != "AUTO" && key != "STEPPOS");
    }
    // A press and, for the keys that have one, the release.
    void press(std::string_view key)
    {
        down(key);
        if (has_release(key)) button_MouseUp(m);
    }
    void press_all(std::initializer_list<std::string_view> keys)
    {
        for (auto key : keys) press(key);
    }
};

// ---- Scripts: keys pressed one after another, with the panel expected after each ("" = not checked).

struct script {
    // Becomes the last part of the test's name, so it has to be unique within its table and made
    // of letters, digits and underscores.
    const char* name;
    std::vector<std::pair<std::string_view, std::string_view>> steps;
};

void PrintTo(const script& s, std::ostream* os) { *os << s.name; }

class keypad_script : public ::testing::TestWithParam<script> {};

// Each script gets a fresh fixture, so its keys start from the switched-off board and no script
// depends on another.
TEST_P(keypad_script, PanelFollowsKeys)
{
    keypad_fixture f;
    int step = 0;
    for (const auto& [key, expected] : GetParam().steps) {
        f.press(key);
        // Counts unchecked keys too, so the number in a failure message is the key's place in the
        // script, starting at 1.
        ++step;
        if (!expected.empty()) {
            EXPECT_TRUE(panel_shows(f.port, expected)) << "after key " << step << " (" << key << ")";
        }
    }
}

// clang-format off
const script hex_key_scripts[] = {
    {"AddressOpensOnItsFourthDigitAndLaterDigitsOnlyShow",
     {{"ON", "8200  00"}, {"8", "0008  00"}, {"7", "0087  00"}, {"F", "087F  00"}, {"0", "87F0  F0"},
      {"1", "7F01  F0"}, {"MEM", "87F0 .F0"}}},
    {"Address8000OpensAtTheFourthDigit", {{"ON", ""}, {"8", "0008  00"}, {"0", "0080  00"}, {"0", "0800  00"}, {"0", "8000  00"}}},
    {"Address87FFOpens", {{"ON", ""}, {"8", ""}, {"7", ""}, {"F", ""}, {"F", "87FF  FF"}}},
    {"Address8800OnlyShowsAndMemOpensTheLastOpenedCell",
     {{"ON", ""}, {"8", ""}, {"8", ""}, {"0", ""}, {"0", "8800  00"}, {"MEM", "8200 .00"}}},
    {"Address7FFFOnlyShows", {{"ON", ""}, {"7", ""}, {"F", ""}, {"F", ""}, {"F", "7FFF  00"}}},
    {"CellHoldsTheLastTwoDigitsTyped",
     {{"ON", ""}, {"8", ""}, {"2", ""}, {"A", ""}, {"5", "82A5  A5"}, {"MEM", "82A5 .A5"}, {"3", "82A5 .03"},
      {"E", "82A5 .3E"}, {"7", "82A5 .E7"}, {"ADDR", "82A5  E7"}}},
    {"RegModeKeysPickARegisterOnce",
     {{"ON", ""}, {"REG", "8200    "}, {"3", "8200    "}, {"7", "8200    "}, {"9", "8200L-07"}, {"A", "8200L-07"},
      {"0", "8200L-07"}}},
    {"RegModeKey8PicksH", {{"ON", ""}, {"REG", ""}, {"8", "8200H-08"}}},
    {"PowerOffDarkensAndKeysStayDark",
     {{"ON", "8200  00"}, {"OFF", "        "}, {"8", "        "}, {"ADDR", "        "}, {"RST", "        "}, {"ON", "8200  ??"}}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(HexKeys, keypad_script, ::testing::ValuesIn(hex_key_scripts),
                         [](const auto& info) { return std::string(info.param.name); });

// clang-format off
const script command_key_scripts[] = {
    {"NextOn87FFOpens8000", {{"ON", ""}, {"8", ""}, {"7", ""}, {"F", ""}, {"F", "87FF  FF"}, {"NEXT", "8000  00"}}},
    {"MemOn8000Opens87FF", {{"ON", ""}, {"8", ""}, {"0", ""}, {"0", ""}, {"0", ""}, {"MEM", "8000 .00"}, {"MEM", "87FF .FF"}}},
    {"NextKeepsTheLayoutOfTheMode", {{"ON", ""}, {"NEXT", "8201  01"}, {"MEM", "8201 .01"}, {"NEXT", "8202 .02"}}},
    {"MemBackStartsANewValue",
     {{"ON", ""}, {"8", ""}, {"2", ""}, {"1", ""}, {"0", "8210  10"}, {"MEM", "8210 .10"}, {"3", "8210 .03"},
      {"MEM", "820F .0F"}, {"4", "820F .04"}}},
    {"ClrClearsTheOpenCell",
     {{"ON", ""}, {"8", ""}, {"2", ""}, {"3", ""}, {"4", "8234  34"}, {"CLR", "8234  00"}, {"MEM", "8234 .00"},
      {"5", "8234 .05"}, {"6", "8234 .56"}, {"CLR", "8234 .00"}, {"7", "8234 .07"}, {"8", "8234 .78"}}},
    {"RegThenNextCyclesOnceARegisterIsPicked",
     {{"ON", ""}, {"REG", "8200    "}, {"NEXT", "8200    "}, {"8", "8200H-08"}, {"NEXT", "8200L-07"}, {"NEXT", "8200A-01"},
      {"NEXT", "8200B-02"}, {"NEXT", "8200C-03"}, {"NEXT", "8200D-04"}, {"NEXT", "8200E-05"}, {"NEXT", "8200F-06"},
      {"NEXT", "8200H-08"}}},
    {"RegModeIgnoresMemAndClr",
     {{"ON", ""}, {"REG", ""}, {"8", "8200H-08"}, {"MEM", "8200H-08"}, {"CLR", "8200H-08"}, {"ADDR", "8200  00"}}},
    {"AddrLeavesMemAndStartsANewAddress",
     {{"ON", ""}, {"8", ""}, {"2", ""}, {"3", ""}, {"4", ""}, {"MEM", "8234 .34"}, {"ADDR", "8234  34"}, {"5", "0005  34"}}},
    {"RstOpens8200AndStartsANewAddress",
     {{"ON", ""}, {"8", ""}, {"2", ""}, {"3", ""}, {"4", ""}, {"MEM", ""}, {"5", "8234 .05"}, {"RST", "8200  00"},
      {"1", "0001  00"}}},
    {"BrkOutsideARunDoesNothing", {{"ON", "8200  00"}, {"BRK", "8200  00"}}},
    {"RegistersSurviveAPowerCycle",
     {{"ON", ""}, {"REG", ""}, {"9", "8200L-07"}, {"OFF", "        "}, {"ON", "8200  ??"}, {"REG", "8200    "}, {"9", "8200L-07"}}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(CommandKeys, keypad_script, ::testing::ValuesIn(command_key_scripts),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Keys with the power off: nothing changes but the release's "FF".

class key_with_power_off : public ::testing::TestWithParam<std::string_view> {};

TEST_P(key_with_power_off, ChangesNothingButTheReleaseCode)
{
    keypad_fixture f;
    const std::string key(GetParam());
    // A full copy, so that the comparison covers every field machine_state compares, not just the
    // ones a key is expected to touch.
    const machine_state before = f.m;
    f.down(key);
    EXPECT_EQ(f.m, before);
    EXPECT_EQ(f.port.code_writes, 0);
    // RST is the one key in the list without a release, so its check ends here.
    if (!keypad_fixture::has_release(key)) return;
    button_MouseUp(f.m);
    machine_state expected = before;
    expected.key_code = "FF";
    EXPECT_EQ(f.m, expected);
}

// RUN and STEP do not look at the power switch, so they are not in this list.
INSTANTIATE_TEST_SUITE_P(Keypad, key_with_power_off,
                         ::testing::Values("0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E",
                                           "F", "ADDR", "MEM", "REG", "NEXT", "CLR", "BRK", "RST"),
                         [](const auto& info) { return std::string(info.param); });

// ---- Keys while the mode is "run": only the code and the carry change.

struct key_code_case {
    std::string_view key;
    std::string_view code;
    // Value of flag_cy after the press: set for hex digits, cleared for command keys, so a program
    // can tell the two groups apart without comparing codes.
    bool carry;
};

void PrintTo(const key_code_case& c, std::ostream* os) { *os << c.key; }

class key_during_run : public ::testing::TestWithParam<key_code_case> {};

TEST_P(key_during_run, PostsItsCodeAndCarryOnly)
{
    keypad_fixture f;
    f.press("ON");
    mode(f.m, "run");
    f.m.flag_cy = !GetParam().carry;
    machine_state expected = f.m;
    const int writes = f.port.code_writes;

    f.down(GetParam().key);
    expected.key_code = tavelin::cell_text::fitted(GetParam().code);
    expected.flag_cy = GetParam().carry;
    EXPECT_EQ(f.m, expected);
    EXPECT_EQ(f.port.code_writes, writes);

    button_MouseUp(f.m);
    expected.key_code = "FF";
    EXPECT_EQ(f.m, expected) << "the release posts FF and leaves the carry";
}

// clang-format off
const key_code_case key_codes[] = {
    {"0", "00", true},     {"1", "01", true},     {"2", "02", true},    {"3", "03", true},    {"4", "04", true},
    {"5", "05", true},     {"6", "06", true},     {"7", "07", true},    {"8", "08", true},    {"9", "09", true},
    {"A", "0A", true},     {"B", "0B", true},     {"C", "0C", true},    {"D", "0D", true},    {"E", "0E", true},
    {"F", "0F", true},     {"MEM", "10", false},  {"REG", "11", false}, {"ADDR", "12", false}, {"STEP", "13", false},
    {"RUN", "14", false},  {"NEXT", "15", false}, {"BRK", "16", false}, {"CLR", "17", false},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Keypad, key_during_run, ::testing::ValuesIn(key_codes),
                         [](const auto& info) { return std::string(info.param.key); });

// Looks the codes up by command_key instead of by a press. They must agree with key_codes above,
// from 10 for MEM to 17 for CLR.
TEST(KeyCodes, TableFollowsTheCommandKeyOrder)
{
    EXPECT_EQ(key_code_of(command_key::mem), "10");
    EXPECT_EQ(key_code_of(command_key::step), "13");
    EXPECT_EQ(key_code_of(command_key::run), "14");
    EXPECT_EQ(key_code_of(command_key::clr), "17");
}

TEST(KeyCodes, RstInRunModeStopsAndPostsNothing)
{
    keypad_fixture f;
    f.press_all({"ON", "8", "2", "3", "4", "MEM"});
    f.m.key_code = "07";
    mode(f.m, "run");
    f.down("RST");
    EXPECT_EQ(f.m.current_mode, board_mode::addr);
    EXPECT_EQ(f.m.key_code, "07");
    EXPECT_EQ(f.m.current_address, "8200");
    EXPECT_TRUE(panel_shows(f.port, "8200  00"));
}

// ---- Keys pressed during a real run, from inside the run's event pumps.

// Eight NOPs (one pump each) and the return to the monitor at 8208.
struct running_fixture : keypad_fixture {
    struct seen {
        std::string key_code;
        bool carry = false;
        std::string mode;
        seen(tavelin::cell_text key, bool cy, board_mode at) : key_code(key), carry(cy), mode(mode_text(at)) {}
        seen(std::string key, bool cy, std::string at) : key_code(std::move(key)), carry(cy), mode(std::move(at)) {}
    };
    std::vector<seen> snapshots;

    running_fixture()
    {
        // Replaces the address-derived contents, which would run as other instructions: 8201 holds
        // "01", for example. The program has to be in place before RUN, and power-on keeps memory,
        // so ON may follow it.
        for (int address = 0x8200; address < 0x8208; ++address) at(address) = "00";
        at(0x8208) = "E7";
        press("ON");
    }
    // Schedules a copy of the state for the given pump. The callback keeps this, so the fixture
    // has to stay alive and in place until the run is over.
    void snapshot_at(long pump)
    {
        port.at_pump(pump, [this] { snapshots.push_back({m.key_code, m.flag_cy, m.current_mode}); });
    }
    // The callback holds the key as a view, so its text must outlive the run; string literals do.
    void key_down_at(long pump, std::string_view key)
    {
        port.at_pump(pump, [this, key] { down(key); });
    }
    void key_up_at(long pump)
    {
        port.at_pump(pump, [this] { button_MouseUp(m); });
    }
    // The handler for RUN returns only when the run is over, so the difference is the number of
    // pumps this run made: 8 when all the NOPs execute. No release follows, as it would overwrite
    // key_code with "FF".
    long run()
    {
        const long before = port.pumps;
        down("RUN");
        return port.pumps - before;
    }
};

class keys_during_a_run : public ::testing::Test {};

TEST_F(keys_during_a_run, HeldHexKeyIsSeenUntilItsRelease)
{
    running_fixture f;
    f.key_down_at(2, "7");
    f.snapshot_at(3);
    f.key_up_at(4);
    f.snapshot_at(5);
    EXPECT_EQ(f.run(), 8);
    // Stops the test if a callback did not run, since the lines below index into the vector.
    ASSERT_EQ(f.snapshots.size(), 2u);
    EXPECT_EQ(f.snapshots[0].key_code, "07");
    EXPECT_TRUE(f.snapshots[0].carry);
    EXPECT_EQ(f.snapshots[0].mode, "run");
    EXPECT_EQ(f.snapshots[1].key_code, "FF");
    EXPECT_TRUE(f.snapshots[1].carry) << "the release leaves the carry as it was";
    EXPECT_TRUE(panel_shows(f.port, "8208  E7"));
}

TEST_F(keys_during_a_run, NextPostsItsCodeAndTheMonitorStaysStill)
{
    running_fixture f;
    // NEXT clears the carry and NOP leaves flags alone, so starting with it set makes the change
    // visible.
    f.m.flag_cy = true;
    f.key_down_at(2, "NEXT");
    f.snapshot_at(3);
    EXPECT_EQ(f.run(), 8);
    ASSERT_EQ(f.snapshots.size(), 1u);
    EXPECT_EQ(f.snapshots[0].key_code, "15");
    EXPECT_FALSE(f.snapshots[0].carry);
    EXPECT_EQ(f.snapshots[0].mode, "run");
    EXPECT_TRUE(panel_shows(f.port, "8208  E7")) << "the run went on to its end";
}

TEST_F(keys_during_a_run, RstStopsTheRunAfterTheInstructionInProgress)
{
    running_fixture f;
    f.m.key_code = "FF";
    f.key_down_at(3, "RST");
    EXPECT_EQ(f.run(), 3);
    EXPECT_EQ(f.m.current_mode, board_mode::addr);
    EXPECT_EQ(f.m.key_code, "FF");
    EXPECT_TRUE(panel_shows(f.port, "8200  00"));
}

TEST_F(keys_during_a_run, PowerOffStopsTheRunAndLeaves8200Shown)
{
    running_fixture f;
    f.port.show_lamp(lamp::carry, true);
    f.port.show_lamp(lamp::zero, true);
    f.key_down_at(3, "OFF");
    EXPECT_EQ(f.run(), 3);
    EXPECT_FALSE(f.m.power_on);
    EXPECT_EQ(f.m.current_mode, board_mode::addr);
    EXPECT_TRUE(panel_shows(f.port, "8200  ??")) << "the run's closing steps show the reset cell";
    EXPECT_FALSE(f.port.lamp_lit(lamp::power));
    EXPECT_FALSE(f.port.lamp_lit(lamp::carry));
    EXPECT_FALSE(f.port.lamp_lit(lamp::zero));
}

// ---- The power switch and the step/auto switch.

TEST(PowerSwitch, OnLightsTheLampShowsTheLeverUpAnd8200)
{
    keypad_fixture f;
    f.m.current_mode = board_mode::mem;
    f.press("ON");
    EXPECT_TRUE(f.m.power_on);
    EXPECT_TRUE(f.port.power_switch_on);
    EXPECT_TRUE(f.port.lamp_lit(lamp::power));
    EXPECT_EQ(f.m.current_mode, board_mode::addr);
    EXPECT_TRUE(panel_shows(f.port, "8200  00"));
}

TEST(PowerSwitch, OffDarkensThePanelAndResetsTheMachineButNotTheRegisters)
{
    keypad_fixture f;
    f.press_all({"ON", "8", "2", "3", "4", "MEM", "5"});
    f.m.flag_cy = f.m.flag_z = true;
    f.m.key_code = "07";
    f.port.show_lamp(lamp::carry, true);
    f.port.show_lamp(lamp::zero, true);
    const auto registers = f.m.registers;

    f.press("OFF");
    EXPECT_FALSE(f.m.power_on);
    EXPECT_FALSE(f.port.power_switch_on);
    EXPECT_TRUE(panel_shows(f.port, "        "));
    for (lamp which : {lamp::power, lamp::carry, lamp::zero}) EXPECT_FALSE(f.port.lamp_lit(which));
    EXPECT_EQ(f.port.lamps.count(lamp::load) + f.port.lamps.count(lamp::save), 0u) << "load and save never change";
    EXPECT_EQ(f.m.current_mode, board_mode::addr);
    EXPECT_EQ(f.m.current_address, "8200");
    EXPECT_EQ(f.m.typed_address, "8200");
    EXPECT_FALSE(f.m.mem_entry_started || f.m.addr_entry_started || f.m.flag_cy || f.m.flag_z);
    EXPECT_EQ(f.m.registers, registers);
    EXPECT_EQ(f.m.key_code, "07");
    for (int address = memory_first; address < display_buffer_first; ++address)
        ASSERT_EQ(std::string_view(f.at(address)).find('0'), std::string::npos)
            << "memory refilled with digits 1..F at " << dec_hex(address);
}

TEST(StepSwitch, MovesOnlyWithThePowerOnAndKeepsItsPosition)
{
    keypad_fixture f;
    // The power is still off, so the lever must neither change step_position, which starts as
    // true, nor write to the port.
    f.press("AUTO");
    EXPECT_TRUE(f.m.step_position);
    EXPECT_EQ(f.port.switch_writes, 0);

    f.press("ON");
    f.press("AUTO");
    EXPECT_FALSE(f.m.step_position);
    EXPECT_FALSE(f.port.step_switch_step);
    f.press("STEPPOS");
    EXPECT_TRUE(f.m.step_position);
    EXPECT_TRUE(f.port.step_switch_step);

    // AUTO moves the lever while the power is on; STEPPOS comes after OFF and must be ignored. Had
    // it worked, step_position would be true after ON.
    f.press_all({"AUTO", "OFF", "STEPPOS", "ON"});
    EXPECT_FALSE(f.m.step_position) << "the position survives power off and on, and stays put while off";
    EXPECT_FALSE(f.port.step_switch_step);
}

TEST(EntryFlags, ClrAndNextStartANewEntry)
{
    keypad_fixture f;
    f.press_all({"ON", "8", "2", "3", "4", "MEM", "5"});
    EXPECT_TRUE(f.m.mem_entry_started);
    f.press("CLR");
    EXPECT_FALSE(f.m.mem_entry_started);
    EXPECT_EQ(f.at(0x8234), "00");
    f.press_all({"5", "NEXT"});
    EXPECT_FALSE(f.m.mem_entry_started);
    // NEXT has moved on from 8234, yet the text typed for the address stays; the entry flags, not
    // this text, tell whether a new entry begins.
    EXPECT_EQ(f.m.typed_address, "8234") << "typed_address keeps its text between entries";
}

} // namespace
} // namespace tavelin::testing
