#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "history/instruction_history.h"
#include "machine/hex_text.h"
#include "machine/memory.h"
#include "machine/registers.h"
#include "monitor/keypad.h"
#include "processor/execution.h"
#include "support/history_property.h"
#include "support/machine_fixture.h"

namespace tavelin::testing {
namespace {

using outcome = instruction_history::outcome;

struct program_case {
    std::string_view name;
    std::vector<std::string_view> bytes; // at 8200
};

void PrintTo(const program_case& row, std::ostream* os) { *os << row.name; }
std::string row_name(const ::testing::TestParamInfo<program_case>& info) { return std::string(info.param.name); }

// Programs that touch every kind of field: registers, memory, the stack, the display buffer, the saved
// display, the keypad port, flags and jumps.
// clang-format off
const std::vector<program_case> programs{
    {"Countdown", {"01", "05", "00", "0B", "78", "B1", "C2", "03", "82", "E7"}}, // LXI B,0005 / DCX B / MOV A,B / ORA C / JNZ / E7
    {"DisplayWriter", {"21", "F8", "83", "06", "08", "36", "7F", "23", "05", "C2", "05", "82", "E7"}}, // LXI H,83F8 / MVI B,8 / MVI M,7F / INX H / DCR B / JNZ
    {"Subroutine", {"06", "03", "CD", "00", "83", "05", "C2", "02", "82", "E7"}}, // MVI B,3 / CALL 8300 / DCR B / JNZ / E7 (8300: PUSH B ...)
    {"BlankAndRestore", {"3E", "00", "D3", "02", "3E", "01", "D3", "02", "E7"}},  // MVI A,0 / OUT 02 / MVI A,1 / OUT 02
    {"KeypadAndFlags", {"DB", "00", "37", "3F", "C6", "F0", "FE", "10", "07", "1F", "27", "2F", "E7"}}, // IN 00 / STC / CMC / ADI / CPI / RLC / RAR / DAA / CMA
    {"PairsAndDirect", {"21", "34", "12", "22", "00", "84", "2A", "00", "84", "EB", "E3", "F9", "09", "32", "10", "84", "3A", "F9", "83", "E7"}},
};
// clang-format on

struct history_program : ::testing::TestWithParam<program_case> {
    machine_fixture f;

    history_program()
    {
        f.load(0x8200, {});
        int address = 0x8200;
        for (std::string_view byte : GetParam().bytes) f.at(address++) = cell_text::fitted(std::string(byte));
        f.load(0x8300, {"C5", "E5", "E1", "C1", "C9"}); // PUSH B / PUSH H / POP H / POP B / RET
        f.m.key_code = "07";
        cell(f.m, "8200", "");
    }
};

TEST_P(history_program, SingleStepsComeBackAndReplayExactly)
{
    for (std::string_view m : {"addr", "mem", "reg"}) {
        mode(f.m, m);
        cell(f.m, "8200", "");
        expect_steps_round_trip(f.m, f.port, 40);
    }
}

TEST_P(history_program, RunComesBackAndReplaysExactly)
{
    expect_run_round_trip(
        f.m, [](machine&, fake_port&) {}, 200);
}

// A key pressed and released during the run's delays, as the panel's handlers do it nested in a pump.
TEST_P(history_program, KeysPressedDuringTheRunBelongToTheirInstructions)
{
    expect_run_round_trip(
        f.m,
        [](machine& m, fake_port& port) {
            for (long pump = 3; pump < 400; pump += 5) {
                port.at_pump(pump, [&m] {
                    m.key_code = "0A";
                    m.flag_cy = true;
                });
                port.at_pump(pump + 2, [&m] { m.key_code = "FF"; });
            }
        },
        200);
}

// With the history itself as the machine's recorder the run loop keeps the books of each instruction
// (no recorder in between hears them): the same run steps back through the states a recorder in
// between saw, replays to the same end, and keys pressed and released through their handlers during
// the delays belong to their instructions there too. `run` starts the run: the run key, or a run with
// limits.
using run_start = void (*)(machine& m, fake_port& port);
void press_run(machine& m, fake_port& port) { button_run_MouseDown(m, port); }

void expect_run_loop_books_match(const machine_state& image, const run_schedule& schedule, std::size_t k,
                                 run_start run = press_run)
{
    long executed = 0;
    {
        machine m(image);
        fake_port port;
        schedule(m, port);
        snapshot_recorder counter(nullptr, 1L << 62);
        m.hook.recorder = &counter;
        run(m, port);
        executed = counter.instructions;
    }
    ASSERT_GT(executed, 0) << "the run recorded no instruction";
    machine seen(image);
    fake_port seen_port;
    schedule(seen, seen_port);
    snapshot_recorder snapshots(nullptr, executed - static_cast<long>(k));
    seen.hook.recorder = &snapshots;
    run(seen, seen_port);

    machine m(image);
    fake_port port;
    schedule(m, port);
    instruction_history history(k);
    history.attach(m);
    run(m, port);
    ASSERT_EQ(m, seen) << "the run went another way";
    ASSERT_EQ(history.step_backs_available(), snapshots.before.size());
    expect_round_trip(m, history, snapshots.before, seen);
    history.detach(m);
}

TEST_P(history_program, TheRunLoopsOwnBooksGiveTheSameStates)
{
    expect_run_loop_books_match(
        f.m,
        [](machine& m, fake_port& port) {
            for (long pump = 3; pump < 400; pump += 5) {
                port.at_pump(pump, [&m, &port] { button_hex_MouseDown(m, port, 0xA); });
                port.at_pump(pump + 2, [&m] { button_MouseUp(m); });
            }
            port.at_pump(41, [&m, &port] { button_brk_MouseDown(m, port); });
            port.at_pump(57, [&m, &port] { button_run_MouseDown(m, port); }); // RUN again while running
        },
        200);
}

// The runner's run with limits records its instructions through the same loop: with pauses between
// instructions (a key pressed there) and a budget the program ends within.
TEST_P(history_program, ARunWithLimitsKeepsTheSameBooks)
{
    expect_run_loop_books_match(
        f.m, [](machine& m, fake_port& port) { port.at_pump(41, [&m, &port] { button_brk_MouseDown(m, port); }); }, 200,
        [](machine& m, fake_port& port) {
            run_limits limits;
            limits.max_instructions = 100000;
            limits.first_pause = 3;
            limits.paused = [&m, &port](std::int64_t executed) {
                button_hex_MouseDown(m, port, static_cast<int>(executed % 16));
                return executed + 4;
            };
            EXPECT_EQ(run_until(m, port, limits).end, run_end::monitor);
        });
}

INSTANTIATE_TEST_SUITE_P(Programs, history_program, ::testing::ValuesIn(programs), row_name);

// Random memory images: single steps from a random address, and runs that RST ends.
TEST(RandomPrograms, StepBackAndReplayGiveTheSameStates)
{
    std::mt19937 random(12);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> start(memory_first, memory_last);
    for (int program = 0; program < 80; ++program) {
        SCOPED_TRACE("program " + std::to_string(program));
        machine_fixture f;
        for (auto& content : f.m.memory) content = cell_text::fitted(hex_width(byte(random), 2));
        f.m.key_code = program % 2 ? tavelin::cell_text("FF") : tavelin::cell_text();
        for (char name : std::string_view("BCDEFLH"))
            if (program % 3) f.set(name, hex_width(byte(random), 2));
        cell(f.m, hex_width(start(random), 4), "");
        const machine_state image = f.m;
        mode(f.m, program % 3 == 0 ? "mem" : program % 3 == 1 ? "reg" : "addr");
        expect_steps_round_trip(f.m, f.port, 30);
        if (::testing::Test::HasFatalFailure()) return;

        const long pumps = 50 + program * 7;
        expect_run_round_trip(
            image,
            [pumps](machine& m, fake_port& port) {
                port.at_pump(pumps, [&m] {
                    mode(m, "addr"); // the reset key
                    cell(m, "8200", "");
                });
                port.at_pump(pumps / 2, [&m] {
                    m.key_code = "03";
                    m.flag_cy = true;
                });
            },
            300);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// The same over random images, with the run loop's own books: keys through their handlers, RST.
TEST(RandomPrograms, TheRunLoopsOwnBooksGiveTheSameStates)
{
    std::mt19937 random(29);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> start(memory_first, memory_last);
    for (int program = 0; program < 60; ++program) {
        SCOPED_TRACE("program " + std::to_string(program));
        machine_fixture f;
        for (auto& content : f.m.memory) content = cell_text::fitted(hex_width(byte(random), 2));
        for (char name : std::string_view("BCDEFLH"))
            if (program % 3) f.set(name, hex_width(byte(random), 2));
        cell(f.m, hex_width(start(random), 4), "");
        const long pumps = 50 + program * 7;
        expect_run_loop_books_match(
            f.m,
            [pumps](machine& m, fake_port& port) {
                port.at_pump(pumps / 3, [&m, &port] { button_hex_MouseDown(m, port, 3); });
                port.at_pump(pumps / 2, [&m] { button_MouseUp(m); });
                port.at_pump(pumps, [&m, &port] { button_rst_MouseDown(m, port); });
            },
            300);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// ---------------------------------------------------------------------------------------------------
// The edges.

struct history_fixture : machine_fixture {
    instruction_history history;

    history_fixture()
    {
        history.attach(m);
        cell(m, "8200", "");
    }
    void program(std::initializer_list<std::string_view> bytes)
    {
        load(0x8200, bytes);
        cell(m, "8200", "");
    }
    void step() { button_step_MouseDown(m, port); }
};

TEST(HistoryEdges, AtEitherEndNothingHappens)
{
    history_fixture f;
    EXPECT_EQ(f.history.step_back(f.m), outcome::at_oldest);
    f.program({"37", "3E", "05", "E7"}); // STC / MVI A,05 / E7
    const machine_state before = f.m;
    EXPECT_EQ(f.history.replay(f.m), outcome::at_newest);
    f.step();
    f.step();
    const machine_state after = f.m;
    EXPECT_EQ(f.history.replay(f.m), outcome::at_newest);
    EXPECT_EQ(f.m, after);
    EXPECT_EQ(f.history.step_back(f.m), outcome::done);
    EXPECT_EQ(f.history.step_back(f.m), outcome::done);
    EXPECT_EQ(f.m, before);
    EXPECT_EQ(f.history.step_back(f.m), outcome::at_oldest);
    EXPECT_EQ(f.m, before);
    EXPECT_EQ(f.history.replays_available(), 2u);
}

// The board's own first program, stepped: the carry lamp's flag and A come back.
TEST(HistoryEdges, CarryAndRegisterComeBack)
{
    history_fixture f;
    f.program({"37", "3E", "05", "E7"});
    f.step();
    f.step();
    EXPECT_EQ(f.m.current_address, "8203");
    EXPECT_TRUE(f.m.flag_cy);
    f.history.step_back(f.m);
    f.history.step_back(f.m);
    EXPECT_EQ(f.m.current_address, "8200");
    EXPECT_FALSE(f.m.flag_cy);
    f.history.replay(f.m);
    EXPECT_EQ(f.m.current_address, "8201");
    EXPECT_TRUE(f.m.flag_cy);
    EXPECT_EQ(f.get('A'), "00");
}

// Whatever changes memory or a register by other means ends the history; moving around does not.
TEST(HistoryEdges, AnEditEndsTheHistoryAndMovingAroundDoesNot)
{
    struct edit_case {
        std::string_view name;
        void (*edit)(machine&);
        bool ends;
    };
    const edit_case cases[] = {
        {"typed into a cell",
         [](machine& m) {
             mode(m, "mem");
             cell(m, "8300", "12");
         },
         true},
        {"typed into the buffer",
         [](machine& m) {
             mode(m, "mem");
             cell(m, "83FC", "12");
         },
         true},
        {"typed into a register",
         [](machine& m) {
             mode(m, "reg");
             register_(m, "B", "12");
         },
         true},
        {"an empty register shown",
         [](machine& m) {
             mode(m, "reg");
             register_(m, "F", "");
         },
         true},
        {"memory initialised", [](machine& m) { cell(m, "INI", ""); }, true},
        {"an address opened", [](machine& m) { cell(m, "8300", ""); }, false},
        {"a register shown again",
         [](machine& m) {
             mode(m, "reg");
             register_(m, "A", "");
             register_(m, "NO", "");
         },
         false},
        {"mem mode",
         [](machine& m) {
             mode(m, "mem");
             cell(m, "8202", "");
         },
         false},
    };
    for (const edit_case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        history_fixture f;
        f.program({"37", "3E", "05", "E7"});
        const machine_state before = f.m;
        f.step();
        f.step();
        c.edit(f.m);
        if (c.ends) {
            EXPECT_EQ(f.history.step_backs_available(), 0u);
            EXPECT_EQ(f.history.step_back(f.m), outcome::at_oldest);
        } else {
            ASSERT_EQ(f.history.step_back(f.m), outcome::done);
            ASSERT_EQ(f.history.step_back(f.m), outcome::done);
            EXPECT_EQ(f.m, before); // the display buffer as it was, the echo of the move undone
        }
    }
}

// A step after some step backs discards what they would replay; moves in between are part of it.
TEST(HistoryEdges, AStepAfterStepBacksDiscardsTheReplays)
{
    history_fixture f;
    f.program({"3C", "3C", "3C", "3C", "E7"}); // INR A four times
    f.step();
    f.step();
    f.step();
    f.history.step_back(f.m);
    f.history.step_back(f.m);
    EXPECT_EQ(f.history.replays_available(), 2u);
    cell(f.m, "8203", ""); // moving around
    const machine_state moved = f.m;
    f.step();
    EXPECT_EQ(f.history.replays_available(), 0u);
    EXPECT_EQ(f.history.step_backs_available(), 2u);
    f.history.step_back(f.m);
    EXPECT_EQ(f.m, moved);
    f.history.step_back(f.m);
    f.history.replay(f.m);
    f.history.replay(f.m);
    EXPECT_EQ(f.history.replay(f.m), outcome::at_newest);
    EXPECT_EQ(f.get('A'), "02");
}

// Moving around after some step backs is dropped by a replay: the replays give the states the steps left.
TEST(HistoryEdges, AReplayDropsMovingAroundAfterTheStepBacks)
{
    history_fixture f;
    f.program({"3C", "3C", "3C", "E7"}); // INR A three times
    f.step();
    f.step();
    f.step();
    const machine_state after = f.m;
    f.history.step_back(f.m);
    f.history.step_back(f.m);
    mode(f.m, "mem");
    cell(f.m, "8300", ""); // moving around: the mode, the current address and the display's echo
    EXPECT_EQ(f.history.replay(f.m), outcome::done);
    EXPECT_EQ(f.history.replay(f.m), outcome::done);
    EXPECT_EQ(f.m, after);
}

TEST(HistoryEdges, TheRingForgetsTheOldest)
{
    history_fixture f;
    instruction_history small(5);
    small.attach(f.m);
    f.program({"3C", "3C", "3C", "3C", "3C", "3C", "3C", "3C", "E7"});
    std::vector<machine_state> states{f.m};
    for (int i = 0; i < 8; ++i) {
        f.step();
        states.push_back(f.m);
    }
    EXPECT_EQ(small.step_backs_available(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(small.step_back(f.m), outcome::done);
    EXPECT_EQ(f.m, states[3]);
    EXPECT_EQ(small.step_back(f.m), outcome::at_oldest);
    EXPECT_EQ(f.m, states[3]);
}

// In a run the ring forgets as it goes: a small history keeps exactly the last instructions of a full one.
TEST(HistoryEdges, ARunForgetsTheOldestAsItGoes)
{
    const std::initializer_list<std::string_view> countdown{"01", "05", "00", "0B", "78", "B1", "C2", "03", "82", "E7"};
    history_fixture full;
    full.program(countdown);
    history_fixture kept;
    instruction_history small(5);
    small.attach(kept.m);
    kept.program(countdown);
    button_run_MouseDown(full.m, full.port);
    button_run_MouseDown(kept.m, kept.port);
    ASSERT_EQ(kept.m, full.m);
    EXPECT_EQ(small.step_backs_available(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(small.step_back(kept.m), outcome::done);
        EXPECT_EQ(full.history.step_back(full.m), outcome::done);
        EXPECT_EQ(kept.m, full.m);
    }
    EXPECT_EQ(small.step_back(kept.m), outcome::at_oldest);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(small.replay(kept.m), outcome::done);
        EXPECT_EQ(full.history.replay(full.m), outcome::done);
        EXPECT_EQ(kept.m, full.m);
    }
}

// Every field comes back exactly as it was, whatever text or number it held: a stack pointer of two
// lower-case characters, a key code of one, an empty register, a pc and an alu result beyond 16 bits.
TEST(HistoryEdges, UnusualFieldsComeBackExactly)
{
    history_fixture f;
    f.program({"31", "34", "12", "3C", "E7"}); // LXI SP,1234 (held to 8000) / INR A / E7
    f.m.stack_pointer = "5d";
    f.m.key_code = "7";
    f.m.registers[static_cast<std::size_t>(register_slot('D'))] = tavelin::cell_text();
    f.m.pc = 0x12345;
    f.m.alu_result = 70000;
    f.m.typed_address = "82";
    const machine_state before = f.m;
    f.step();
    f.step();
    ASSERT_EQ(f.m.stack_pointer, "8000");
    const machine_state after = f.m;
    ASSERT_EQ(f.history.step_back(f.m), outcome::done);
    ASSERT_EQ(f.history.step_back(f.m), outcome::done);
    EXPECT_EQ(f.m, before);
    ASSERT_EQ(f.history.replay(f.m), outcome::done);
    ASSERT_EQ(f.history.replay(f.m), outcome::done);
    EXPECT_EQ(f.m, after);
}

// IN 00 replays the key code it read, whatever key is held at the replay.
TEST(HistoryEdges, InReplaysTheKeyCodeItRead)
{
    history_fixture f;
    f.program({"DB", "00", "E7"});
    f.m.key_code = "07";
    f.step();
    f.history.step_back(f.m);
    f.m.key_code = "0C"; // another key held now
    f.history.replay(f.m);
    EXPECT_EQ(f.get('A'), "07");
    EXPECT_EQ(f.m.key_code, "07");
}

// Inside a run's history the panel is paused at the next instruction; replaying the last one gives the
// run's end, its closing steps included.
TEST(HistoryEdges, RunHistoryPausesInAddrModeAtTheNextInstruction)
{
    history_fixture f;
    f.program({"3E", "05", "32", "F8", "83", "3C", "E7"}); // MVI A,05 / STA 83F8 / INR A / E7
    button_run_MouseDown(f.m, f.port);
    const machine_state end = f.m;
    EXPECT_EQ(f.history.step_backs_available(), 4u);
    f.history.step_back(f.m); // E7
    EXPECT_EQ(f.m.current_mode, board_mode::addr);
    EXPECT_EQ(f.m.current_address, "8206");
    f.history.step_back(f.m); // INR A
    EXPECT_EQ(f.m.current_address, "8205");
    EXPECT_EQ(f.get('A'), "05");
    EXPECT_EQ(f.m.memory[display_buffer_first - memory_first], "05"); // as the program left it, no echo
    f.history.replay(f.m);
    f.history.replay(f.m);
    EXPECT_EQ(f.m, end);
}

TEST(HistoryEdges, NothingHappensWhileAProgramRuns)
{
    history_fixture f;
    f.program({"3C", "C3", "00", "82"}); // INR A / JMP 8200
    f.step();
    outcome during = outcome::done;
    f.port.after_pumps(20, [&f, &during] {
        during = f.history.step_back(f.m);
        mode(f.m, "addr");
        cell(f.m, "8200", "");
    });
    button_run_MouseDown(f.m, f.port);
    EXPECT_EQ(during, outcome::running);
}

// A power-off during a run ends the history; so does power-on after steps made with the power off.
TEST(HistoryEdges, PowerOffDuringARunEndsTheHistory)
{
    history_fixture f;
    f.program({"3C", "C3", "00", "82"});
    f.port.after_pumps(20, [&f] { cell(f.m, "INI", ""); });
    button_run_MouseDown(f.m, f.port);
    EXPECT_EQ(f.history.step_backs_available(), 0u);
    EXPECT_EQ(f.history.step_back(f.m), outcome::at_oldest);
}

} // namespace
} // namespace tavelin::testing
