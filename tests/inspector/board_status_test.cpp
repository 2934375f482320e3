// The status line's text for the states a student meets: a table of boards, each brought to its state
// by the processor's own run, step and keys where it can be, and the text told for it.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "monitor/keypad.h"
#include "inspector/view/board_status.h"
#include "processor/execution.h"
#include "support/machine_fixture.h"

namespace tavelin::testing {
namespace {

using namespace tavelin::inspector;

// Gives each test a board of its own with a short program loaded and 8200 open, and asks for the
// status text after the test has changed the board. The text is worked out from three things: the
// machine, the breakpoint set, which also holds how the last run ended, and the count of steps
// back. A row of the table changes these through the real key handlers or directly, and the
// parameterised test compares the text once. The last test reads the recorded run ending itself.
struct status_board : machine_fixture {
    breakpoint_set stops;
    // Set by hand in the rows, since no step history is attached here; zero lets the run's own
    // ending show.
    std::size_t stepped_back = 0;

    status_board()
    {
        load(0x8200, {"3E", "05", "06", "07", "E7"}); // MVI A,05 / MVI B,07 / E7
        mode(m, "addr");
        cell(m, "8200", "");
    }
    void run() { button_run_MouseDown(m, port, stops); }
    // The window forgets how the last run ended whenever anything is executed, then the step.
    void step()
    {
        stops.forget_last_run();
        button_step_MouseDown(m, port);
    }
    void open(const char* address) { cell(m, address, ""); }
    std::string text() const { return status_text(status_of(m, stops, stepped_back)).english(); }
};

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct status_row {
    const char* name;
    std::function<void(status_board&)> arrange;
    const char* shown;
};

const status_row rows[] = {
    {"SwitchedOff", [](status_board& b) { b.m.power_on = false; }, "Switched off"},
    {"ReadyAtTheOpenCell", [](status_board&) {}, "Ready at 8200"},
    {"Running", [](status_board& b) { mode(b.m, "run"); }, "Running (F5) — RST stops"},
    {"PausedAtABreakpoint",
     [](status_board& b) {
         // MVI A,05 fills 8200 and 8201, so the run pauses with MVI B,07 still to be executed.
         b.stops.toggle(0x8202);
         b.run();
     },
     "Paused at breakpoint 8202 — F8 continues, Shift+F8 steps over"},
    {"PausedAtABreakpointOnTheE7ItHasNotExecuted",
     [](status_board& b) {
         // A breakpoint on the E7 itself wins over the end of the run: the text is a pause, not a
         // stop.
         b.stops.toggle(0x8204);
         b.run();
     },
     "Paused at breakpoint 8204 — F8 continues, Shift+F8 steps over"},
    {"PausedWhereTheBreakpointWasClearedSince",
     [](status_board& b) {
         b.stops.toggle(0x8202);
         b.run();
         // The second toggle clears the breakpoint but not the recorded pause, so only the word
         // "breakpoint" leaves the text.
         b.stops.toggle(0x8202);
     },
     "Paused at 8202 — F8 continues, Shift+F8 steps over"},
    {"PausedAfterSteppingOverACall",
     [](status_board& b) {
         b.load(0x8200, {"CD", "10", "82", "E7"}); // CALL 8210 / E7; 8210 MVI A,01 / RET
         b.load(0x8210, {"3E", "01", "C9"});
         // CALL takes three bytes, so the subroutine returns to 8203; the E7 there is not executed
         // yet.
         step_over(b.m, b.port, b.stops);
     },
     "Paused at 8203 — F8 continues, Shift+F8 steps over"},
    {"StoppedAtTheE7", [](status_board& b) { b.run(); }, "Stopped at 8204 (E7)"},
    {"StoppedAtTheE7AfterContinuingFromABreakpoint",
     [](status_board& b) {
         b.stops.toggle(0x8202);
         b.run();
         continue_run(b.m, b.port, b.stops);
     },
     "Stopped at 8204 (E7)"},
    {"ReadyOnceNextLeftTheE7",
     [](status_board& b) {
         b.run();
         // The open cell moves on from 8204, where the run ended, so that ending is no longer
         // told.
         button_next_MouseDown(b.m, b.port);
     },
     "Ready at 8205"},
    {"ReadyAfterAStepOntoAnE7",
     [](status_board& b) {
         b.stops.toggle(0x8202);
         b.run();
         b.step(); // MVI B,07: Next is the E7, which no run has reached
     },
     "Ready at 8204"},
    {"ReadyAfterRstEndedTheRun",
     [](status_board& b) {
         b.load(0x8200, {"C3", "00", "82"}); // JMP 8200
         // Arranged before the run because the loop never ends by itself and run() returns only
         // when the run is over.
         b.port.after_pumps(20, [&b] { button_rst_MouseDown(b.m, b.port); });
         b.run();
     },
     "Ready at 8200"},
    {"StoppedPastTheEndOfMemory",
     [](status_board& b) {
         b.open("87FE"); // two NOPs, then no more memory
         b.run();
     },
     "Stopped past the end of memory (87FF)"},
    {"SwitchedOffDuringARun",
     [](status_board& b) {
         b.load(0x8200, {"C3", "00", "82"});
         b.port.after_pumps(20, [&b] { switchON_MouseDown(b.m, b.port); });
         b.run();
     },
     "Switched off"},
    {"SteppedBackOneInstruction",
     [](status_board& b) {
         b.run();
         // The count outranks the run's ending at the E7, and one takes the singular.
         b.stepped_back = 1;
     },
     "Stepped back 1 instruction"},
    {"SteppedBackThreeInstructionsBeforeAPause",
     [](status_board& b) {
         b.stops.toggle(0x8202);
         b.run();
         b.stepped_back = 3;
     },
     "Stepped back 3 instructions"},
};

class BoardStatus : public ::testing::TestWithParam<status_row> {};

TEST_P(BoardStatus, TellsWhatTheBoardIsDoing)
{
    status_board board;
    GetParam().arrange(board);
    EXPECT_EQ(board.text(), GetParam().shown);
}

// The generator names each case after its row, as in
// States/BoardStatus.TellsWhatTheBoardIsDoing/Running, instead of a bare index.
INSTANTIATE_TEST_SUITE_P(States, BoardStatus, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<status_row>& info) { return std::string(info.param.name); });

TEST(BoardStatusOfARun, IsNotedByTheRunAndForgottenWithTheBreakpointsAtPowerOff)
{
    status_board b;
    b.stops.toggle(0x8202);
    b.run();
    // The parentheses keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(b.stops.last_run(), (run_ending{run_ending::kind::paused, 0x8202}));
    continue_run(b.m, b.port, b.stops);
    EXPECT_EQ(b.stops.last_run(), (run_ending{run_ending::kind::ended, 0x8204}));
    b.stops.clear();
    EXPECT_EQ(b.stops.last_run(), run_ending{});
}

} // namespace
} // namespace tavelin::testing
