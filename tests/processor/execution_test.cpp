#include <gtest/gtest.h>

#include "processor/execution.h"
#include "processor/pacing.h"
#include "support/machine_fixture.h"

namespace tavelin::testing {
namespace {

// With a pump count of 100000, 4 states make 400000, no full million, so only the extra pump
// happens. 10 states make exactly one million and give 2 pumps; 18 make 1800000 and still give 2.
// Even 0 states pump once.
TEST(Delay, PumpsOnceForEveryMillionOfPumpCountTimesStatesPlusOne)
{
    machine_fixture f;
    for (auto [states, pumps] : {std::pair{4, 1L}, {10, 2L}, {18, 2L}, {0, 1L}}) {
        const long before = f.port.pumps;
        delay(f.m, f.port, states);
        EXPECT_EQ(f.port.pumps - before, pumps) << states << " states";
    }
}

TEST(FormLoad, InitialisesCalibratesAndExtendsTheCaption)
{
    machine m;
    fake_port port;
    Form_Load(m, port);
    EXPECT_EQ(port.calibration_interval, 500);
    EXPECT_EQ(m.pump_count, 100000);
    EXPECT_EQ(port.caption, "         1 такт = 50мкс.");
    EXPECT_EQ(register_(m, "", ""), "A00");
    EXPECT_EQ(m.current_mode, board_mode::addr);
    EXPECT_EQ(m.current_address, "8200");
    EXPECT_EQ(port.code_writes, 0); // the board starts switched off: nothing shown
}

TEST(FormLoad, CountsAtLeastOnePump)
{
    machine m;
    fake_port port;
    port.pump_time = 1'000'000'000; // one pump outlasts the whole interval
    Form_Load(m, port);
    EXPECT_EQ(m.pump_count, 1);
    EXPECT_EQ(port.caption, "         1 такт = 5000000мкс.");
}

TEST(FormLoad, CountsOnlyThePumpsAfterTheWarmUp)
{
    machine m;
    fake_port port;
    Form_Load(m, port);
    EXPECT_EQ(port.pumps, 1000 + 100000); // 5 ms of warm-up, then 500 ms, at 5 µs a pump
    EXPECT_EQ(m.pump_count, 100000);
    EXPECT_EQ(port.calibration_interval, 500); // the counted interval comes last
}

// A host that is busy or slow to answer: the count is the quiet host's, whatever the interval met. On a
// quiet host (5 µs a pump) the count is 100000 and the caption "50мкс.".
struct busy_host {
    const char* name;
    std::int64_t pump_time;                  // ns
    std::function<std::int64_t(long)> extra; // ns the host takes from a pump
    std::vector<std::int64_t> late_ticks;    // ns, per start of the timer (two in each interval)
    std::int32_t pump_count;
    std::size_t lines; // measured again this often, each with a line
};

void PrintTo(const busy_host& host, std::ostream* out) { *out << host.name; }

class calibration_on_a_busy_host : public ::testing::TestWithParam<busy_host> {};

TEST_P(calibration_on_a_busy_host, GivesTheQuietCount)
{
    const busy_host& host = GetParam();
    machine m;
    fake_port port;
    port.pump_time = host.pump_time;
    port.extra_time = host.extra;
    port.late_ticks = host.late_ticks;
    Form_Load(m, port);
    EXPECT_EQ(m.pump_count, host.pump_count);
    EXPECT_EQ(port.caption, caption_suffix(host.pump_count));
    EXPECT_EQ(port.starter_lines.size(), host.lines);
    EXPECT_EQ(port.calibration_starts, 2 * static_cast<int>(host.lines + 1));
}

constexpr std::int64_t ms = 1'000'000;

INSTANTIATE_TEST_SUITE_P(
    FormLoad, calibration_on_a_busy_host,
    ::testing::Values(
        busy_host{"quiet", 5000, {}, {}, 100000, 0},
        // Every 200th pump waits a millisecond for the processor: half the interval lost, none counted.
        busy_host{"held_half_the_time", 5000, [](long pump) { return pump % 200 == 0 ? 1 * ms : 0; }, {}, 100000, 0},
        // The pauses a scheduler makes for 30 busy programs on 15 cores, a few milliseconds each.
        busy_host{"held_in_slices", 5000, [](long pump) { return pump % 1000 == 0 ? 4 * ms : 0; }, {}, 100000, 0},
        // The tick comes 2.5 s late: 3 s of pumps would read "8мкс."; measured again.
        busy_host{"late_tick", 5000, {}, {0, 2500 * ms}, 100000, 1},
        busy_host{"every_tick_late", 5000, {}, {0, 2500 * ms, 0, 2500 * ms, 0, 2500 * ms}, 100000, 2},
        // Held up for nine tenths of every interval: measured again, the pace of the rest counts.
        busy_host{"mostly_held", 5000, [](long pump) { return pump % 10 == 0 ? 450'000 + 50'000 : 0; }, {}, 100000, 2},
        // A slow host, steady: its own pace counts, nothing is taken for a hold.
        busy_host{"slow_but_steady", 50'000, {}, {}, 10000, 0}),
    [](const ::testing::TestParamInfo<busy_host>& info) { return std::string(info.param.name); });

TEST(FormLoad, SaysWhyItMeasuresAgain)
{
    machine m;
    fake_port port;
    port.late_ticks = {0, 2500 * ms};
    Form_Load(m, port);
    EXPECT_EQ(port.starter_lines,
              std::vector<std::string>{"The speed calibration's interval of 500 ms took 3000 ms: measuring again."});

    fake_port held;
    held.extra_time = [](long pump) { return pump % 10 == 0 ? 10 * ms : 0; };
    Form_Load(m, held);
    ASSERT_FALSE(held.starter_lines.empty());
    EXPECT_EQ(held.starter_lines.front().rfind("The host held the speed calibration up for ", 0), 0u)
        << held.starter_lines.front();
}

// A machine with a program at 8200 and the run key about to be pressed.
struct run_fixture : machine_fixture, ::testing::Test {
    // Passes no breakpoints, so only E7, the end of memory or a change of mode ends the run.
    void press_run() { button_run_MouseDown(m, port); }
    void press_step() { button_step_MouseDown(m, port); }
};

TEST_F(run_fixture, E7EndsTheRunOnItsOwnAddressWithoutTakingTime)
{
    load(0x8200, {"E7"});
    press_run();
    EXPECT_EQ(m.current_mode, board_mode::addr);
    EXPECT_EQ(m.pc, 0x8200);
    EXPECT_EQ(m.current_address, "8200");
    EXPECT_EQ(port.joined_codes(), "7F5B3F3F00007907"); // 8200, blank, blank, E7
    EXPECT_EQ(port.pumps, 0);
    EXPECT_EQ(m.stack_pointer, "87FF");
}

TEST_F(run_fixture, RunStartsWithAFreshStackPointerInAnyModeAndPowerState)
{
    load(0x8200, {"E7"});
    m.stack_pointer = "8123";
    m.power_on = false;
    m.current_mode = board_mode::reg;
    press_run();
    EXPECT_EQ(m.stack_pointer, "87FF");
    EXPECT_EQ(m.current_mode, board_mode::addr);
}

// Five one-byte opcodes fill 8200 to 8204, so the E7 is met at 8205. No pump at all means delay is
// never called for them, since even a delay of 0 states pumps once.
TEST_F(run_fixture, UnassignedOpcodesArePassedOverInNoTime)
{
    load(0x8200, {"08", "C7", "F3", "FF", "76", "E7"});
    press_run();
    EXPECT_EQ(m.current_address, "8205");
    EXPECT_EQ(port.pumps, 0);
}

TEST_F(run_fixture, RunEndsWhenPcPasses87FF)
{
    load(0x87FD, {"08", "08", "08"}); // no instruction: passed over
    cell(m, "87FD", "");
    press_run();
    EXPECT_EQ(m.pc, 0x8800);
    EXPECT_EQ(m.current_mode, board_mode::addr);
    EXPECT_EQ(m.current_address, "87FF");
    EXPECT_EQ(port.joined_codes(), "7F07717100003F7F"); // 87FF, blank, blank, 08
}

TEST_F(run_fixture, ResetDuringTheDelayStopsAfterTheCurrentInstruction)
{
    load(0x8200, {"C3", "00", "82"}); // JMP 8200: loops until the mode leaves "run"
    port.at_pump(7, [&] {
        mode(m, "addr");
        cell(m, "8200", "");
    });
    press_run();
    EXPECT_EQ(m.current_mode, board_mode::addr);
    EXPECT_EQ(m.current_address, "8200");
    EXPECT_LE(port.pumps, 9); // the instruction in progress completes, no further one starts
}

TEST_F(run_fixture, PowerOffDuringARunShowsAddress8200WithDarkFlagLamps)
{
    load(0x8200, {"37", "C3", "00", "82"}); // STC; JMP 8200
    port.at_pump(5, [&] {
        m.power_on = false;
        cell(m, "INI", "");
    });
    press_run();
    EXPECT_EQ(m.current_mode, board_mode::addr);
    EXPECT_EQ(port.codes[0], "7F");
    EXPECT_EQ(port.codes[1], "5B");
    EXPECT_EQ(port.codes[3], "3F");
    EXPECT_FALSE(port.lamp_lit(lamp::carry));
    EXPECT_FALSE(port.lamp_lit(lamp::zero));
}

TEST_F(run_fixture, RunAndStepKeysDuringARunOnlyPostTheirCodes)
{
    load(0x8200, {"37", "C3", "00", "82"}); // STC; JMP 8200
    int pc_at_step = -1;
    port.at_pump(3, [&] { press_run(); });
    port.at_pump(4, [&] {
        EXPECT_EQ(m.key_code, "14");
        EXPECT_FALSE(m.flag_cy);
        pc_at_step = m.pc;
        press_step();
        EXPECT_EQ(m.key_code, "13");
        EXPECT_EQ(m.pc, pc_at_step);
        EXPECT_EQ(m.current_mode, board_mode::run);
    });
    port.at_pump(20, [&] { mode(m, "addr"); });
    press_run();
    EXPECT_NE(pc_at_step, -1);
    EXPECT_EQ(m.current_mode, board_mode::addr);
}

TEST_F(run_fixture, LampsFollowTheFlagsAfterEveryInstruction)
{
    load(0x8200, {"37", "E7"}); // STC
    press_run();
    EXPECT_TRUE(port.lamp_lit(lamp::carry));
    EXPECT_FALSE(port.lamp_lit(lamp::zero));
    load(0x8200, {"3F", "E7"}); // CMC
    // The first run left 8201 open, on its E7. The carry is still set from STC, so CMC turns it
    // off.
    cell(m, "8200", "");
    press_run();
    EXPECT_FALSE(port.lamp_lit(lamp::carry));
}

// Parity is the evenness of the current register's value after every instruction.
struct parity_case {
    // Only the lowest bit decides, unlike Intel's parity, which counts the ones: 03 has two ones
    // and would be even there, but is odd here.
    const char* value;
    bool even;
    // Lets GoogleTest print the register value as the parameter instead of raw bytes.
    friend void PrintTo(const parity_case& c, std::ostream* os) { *os << c.value; }
};

// run_fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class Parity : public run_fixture, public ::testing::WithParamInterface<parity_case> {};

TEST_P(Parity, FollowsTheLowestBitOfTheCurrentRegister)
{
    load(0x8200, {"08"}); // accesses no register: the current one stays C
    set('C', GetParam().value);
    register_(m, "C", "");
    // Starts from the opposite value, so a step that leaves the flag alone fails.
    m.flag_p = !GetParam().even;
    press_step();
    EXPECT_EQ(m.flag_p, GetParam().even);
}

INSTANTIATE_TEST_SUITE_P(Values, Parity,
                         ::testing::Values(parity_case{"3E", true}, parity_case{"3F", false}, parity_case{"00", true},
                                           parity_case{"03", false}),
                         [](const auto& info) { return std::string(info.param.value); });

TEST_F(run_fixture, ParityKeepsItsValueWhenNoRegisterIsCurrent)
{
    load(0x8200, {"08"});
    register_(m, "NO", "");
    // Trying both values tells a kept flag from one forced to a constant; the address 8201 shows
    // that the step did take place.
    for (bool before : {true, false}) {
        cell(m, "8200", "");
        m.flag_p = before;
        press_step();
        EXPECT_EQ(m.flag_p, before);
        EXPECT_EQ(m.current_address, "8201");
    }
}

TEST_F(run_fixture, StepRefusesE7AndLeavesTheIndicatorsAlone)
{
    load(0x8200, {"E7"});
    press_step();
    EXPECT_EQ(m.current_address, "8200");
    EXPECT_EQ(port.code_writes, 0);
    EXPECT_EQ(m.current_mode, board_mode::addr);
}

TEST_F(run_fixture, StepDoesNothingInTheAutoPosition)
{
    load(0x8200, {"37"});
    m.step_position = false;
    // The whole machine is compared, so side effects that no single check names show up too.
    const machine_state before = m;
    press_step();
    EXPECT_TRUE(m == before);
    EXPECT_EQ(port.code_writes, 0);
}

TEST_F(run_fixture, StepExecutesOneInstructionAndOpensTheNextCell)
{
    load(0x8200, {"3E", "C3", "E7"}); // MVI A,C3
    m.current_mode = board_mode::mem;
    const address_text stack = m.stack_pointer = "8100";
    press_step();
    EXPECT_EQ(get('A'), "C3");
    EXPECT_EQ(m.current_address, "8202");
    EXPECT_EQ(m.current_mode, board_mode::mem);
    EXPECT_EQ(m.stack_pointer, stack);
    EXPECT_EQ(port.joined_codes(), "7F5B3F5B00807907"); // 8202, blank, point, E7
}

TEST_F(run_fixture, StepPast87FFOpensTheFloatingBusAt8800)
{
    load(0x87FF, {"08"});
    cell(m, "87FF", "");
    press_step();
    EXPECT_EQ(m.current_address, "8800");
    EXPECT_EQ(port.joined_codes(), "7F7F3F3F00007171");
}

TEST_F(run_fixture, OpcodeA0RunsThroughTheSecondGroupInARunAndInAStep)
{
    load(0x8200, {"A0", "E7"}); // ANA B
    set('A', "F0");
    set('B', "3C");
    press_step();
    EXPECT_EQ(get('A'), "30");
    // A must go back to F0 as well as the address: the step left 30, and 30 AND 3C is again 30, so
    // the run would prove nothing.
    cell(m, "8200", "");
    set('A', "F0");
    press_run();
    EXPECT_EQ(get('A'), "30");
    EXPECT_EQ(m.current_address, "8201");
}

TEST_F(run_fixture, JumpBelowMemoryRunsThroughTheFloatingBusIntoMemory)
{
    load(0x8200, {"C3", "F0", "7F"}); // JMP 7FF0: FF (no instruction) up to 7FFF, then 8000
    load(0x8000, {"E7"});
    press_run();
    EXPECT_EQ(m.current_address, "8000");
    EXPECT_EQ(m.current_mode, board_mode::addr);
}

} // namespace
} // namespace tavelin::testing
