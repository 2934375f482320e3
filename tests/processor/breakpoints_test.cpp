#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "processor/execution.h"
#include "support/machine_fixture.h"

namespace tavelin::testing {
namespace {

// A machine with a program at 8200, its breakpoints and the inspector's two commands.
struct breakpoint_fixture : machine_fixture, ::testing::Test {
    breakpoint_set stops;

    // MVI A,05 / MVI B,07 / E7
    void load_two_loads() { load(0x8200, {"3E", "05", "06", "07", "E7"}); }
    void press_run() { button_run_MouseDown(m, port, stops); }
    void press_continue() { continue_run(m, port, stops); }
    void press_step_over() { step_over(m, port, stops); }
    std::string buffer() const
    {
        std::string all;
        for (int i = 0; i < display_buffer_size; ++i)
            all += m.memory[static_cast<std::size_t>(display_buffer_first - memory_first + i)];
        return all;
    }
};

// 8200 CALL 8210 / 8203 E7 / ... / 8210 MVI A,01 / 8212 RET
void load_call(machine_fixture& f)
{
    f.load(0x8200, {"CD", "10", "82", "E7"});
    f.load(0x8210, {"3E", "01", "C9"});
}

TEST_F(breakpoint_fixture, ARunPausesBeforeTheInstructionAtABreakpointAndContinueRunsOn)
{
    load_two_loads();
    stops.toggle(0x8202);
    const std::string before = buffer();
    press_run();
    EXPECT_EQ(m.current_mode, board_mode::addr);
    EXPECT_EQ(m.current_address, "8202");
    EXPECT_EQ(m.pc, 0x8202);
    EXPECT_EQ(get('A'), "05");
    EXPECT_EQ(get('B'), "");     // not executed yet
    EXPECT_EQ(buffer(), before); // no echo of 8202: the buffer is as the program left it

    press_continue();
    EXPECT_EQ(m.current_mode, board_mode::addr);
    EXPECT_EQ(m.current_address, "8204");
    EXPECT_EQ(get('B'), "07");
    EXPECT_EQ(port.joined_codes(), "7F5B3F6600007907");              // 8204 E7
    EXPECT_EQ(stops.addresses(), std::vector<std::int32_t>{0x8202}); // kept for the next run
}

TEST_F(breakpoint_fixture, RunAndContinueNeverPauseOnTheBreakpointTheyStartOn)
{
    load_two_loads();
    stops.toggle(0x8200);
    press_run();
    EXPECT_EQ(m.current_address, "8204");
    EXPECT_EQ(get('B'), "07");

    stops.toggle(0x8204);
    m.current_address = "8204";
    press_continue(); // the E7 under the breakpoint is executed
    EXPECT_EQ(m.current_mode, board_mode::addr);
    EXPECT_EQ(m.pc, 0x8204);
}

TEST_F(breakpoint_fixture, AJumpBackToTheStartAddressPausesThere)
{
    load(0x8200, {"C3", "00", "82"}); // JMP 8200
    stops.toggle(0x8200);
    press_run();
    EXPECT_EQ(m.current_mode, board_mode::addr);
    EXPECT_EQ(m.current_address, "8200");
}

TEST_F(breakpoint_fixture, ContinueKeepsTheStackPointerSoAPausedSubroutineReturns)
{
    load_call(*this);
    stops.toggle(0x8212); // the RET
    press_run();
    ASSERT_EQ(m.current_address, "8212");
    EXPECT_EQ(m.stack_pointer, "87FD");
    press_continue();
    EXPECT_EQ(m.current_address, "8203"); // returned to the E7 after the call
    EXPECT_EQ(m.stack_pointer, "87FF");

    // The run key would start afresh at 87FF: the RET then pops the floating bus and the run ends.
    m.current_address = "8212";
    press_run();
    EXPECT_NE(m.current_address, "8203");
}

TEST_F(breakpoint_fixture, StepOverACallPausesAfterItOnce)
{
    load_call(*this);
    m.step_position = false; // either position of the switch
    press_step_over();
    EXPECT_EQ(m.current_mode, board_mode::addr);
    EXPECT_EQ(m.current_address, "8203");
    EXPECT_EQ(get('A'), "01");
    EXPECT_EQ(m.stack_pointer, "87FF");
    EXPECT_FALSE(stops.armed()); // the one-time stop is gone

    m.current_address = "8200";
    press_run(); // no pause at 8203 any more: the E7 ends the run there
    EXPECT_EQ(m.current_address, "8203");
    EXPECT_EQ(port.joined_codes(), "7F5B3F4F00007907"); // 8203 E7: the closing steps of a run
}

TEST_F(breakpoint_fixture, StepOverAConditionalCallNotTakenPausesAfterIt)
{
    load(0x8200, {"C4", "10", "82", "E7"}); // CNZ 8210
    load(0x8210, {"3E", "01", "C9"});
    m.flag_z = true;
    press_step_over();
    EXPECT_EQ(m.current_address, "8203");
    EXPECT_EQ(get('A'), "00");
}

TEST_F(breakpoint_fixture, StepOverStopsAtABreakpointInsideTheSubroutine)
{
    load_call(*this);
    stops.toggle(0x8212);
    press_step_over();
    EXPECT_EQ(m.current_address, "8212");
    EXPECT_FALSE(stops.stops_at(0x8203)); // a pause ends the step over
    EXPECT_TRUE(stops.stops_at(0x8212));
}

TEST_F(breakpoint_fixture, StepOverAnythingButACallIsOneStepInEitherSwitchPosition)
{
    load_two_loads();
    m.step_position = false;
    press_step_over();
    EXPECT_EQ(m.current_address, "8202");
    EXPECT_EQ(get('A'), "05");
    EXPECT_EQ(m.current_mode, board_mode::addr);

    m.current_address = "8204";
    press_step_over(); // E7: refused as the step key refuses it
    EXPECT_EQ(m.current_address, "8204");
    EXPECT_EQ(m.pc, 0x8204);
}

TEST_F(breakpoint_fixture, ContinueAndStepOverDoNothingDuringARunOrWithThePowerOff)
{
    load_two_loads();
    m.power_on = false;
    const machine_state off = m;
    press_continue();
    press_step_over();
    EXPECT_EQ(m, off);

    m.power_on = true;
    mode(m, "run");
    const machine_state running_state = m;
    press_continue();
    press_step_over();
    EXPECT_EQ(m, running_state);
}

TEST_F(breakpoint_fixture, BreakpointsElsewhereChangeNothingOfARun)
{
    load_call(*this);
    machine_fixture plain;
    load_call(plain);
    for (int address : {0x8100, 0x8300, 0x87FF}) stops.toggle(address);
    press_run();
    button_run_MouseDown(plain.m, plain.port);
    EXPECT_EQ(m, plain.m);
    EXPECT_EQ(port.pumps, plain.port.pumps);
}

TEST(BreakpointSet, TogglesCountsAndIgnoresAddressesOutsideMemory)
{
    breakpoint_set stops;
    EXPECT_FALSE(stops.armed());
    stops.toggle(0x8000);
    stops.toggle(0x87FF);
    stops.toggle(0x7FFF);
    stops.toggle(0x8800);
    EXPECT_EQ(stops.count(), 2);
    EXPECT_TRUE(stops.stops_at(0x87FF));
    EXPECT_FALSE(stops.stops_at(0x8800));
    stops.toggle(0x8000);
    EXPECT_EQ(stops.addresses(), std::vector<std::int32_t>{0x87FF});
    stops.set_once(0x8203);
    EXPECT_TRUE(stops.stops_at(0x8203));
    EXPECT_FALSE(stops.contains(0x8203)); // not one of the student's
    stops.clear();
    EXPECT_FALSE(stops.armed());
}

TEST_F(breakpoint_fixture, PauseRunAtLeavesTheBoardAsABreakpointDoes)
{
    load_two_loads();
    mode(m, "run");
    m.memory[static_cast<std::size_t>(display_buffer_first - memory_first)] = "06";
    const std::string written = buffer();
    m.flag_cy = true;
    pause_run_at(m, port, 0x8204);
    EXPECT_EQ(m.current_mode, board_mode::addr);
    EXPECT_EQ(m.current_address, "8204");
    EXPECT_EQ(m.pc, 0x8204);
    EXPECT_EQ(buffer(), written);
    EXPECT_EQ(port.codes[0], "06");
    EXPECT_TRUE(port.lamp_lit(lamp::carry));
    pause_run_at(m, port, 0x18204); // no four digits name it: the current address stays
    EXPECT_EQ(m.current_address, "8204");
    EXPECT_EQ(m.pc, 0x18204);
}

} // namespace
} // namespace tavelin::testing
