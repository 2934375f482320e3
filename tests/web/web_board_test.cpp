#include "core/web_board.h"

#include <algorithm>
#include <deque>
#include <string>

#include <gtest/gtest.h>

#include "assembler/assembler.h"
#include "core/board_events.h"
#include "core/board_json.h"
#include "first_program.h"
#include "machine/memory.h"
#include "processor/execution.h"

namespace tavelin::web {
namespace {

int key_index(std::string_view role)
{
    return static_cast<int>(std::find(key_roles.begin(), key_roles.end(), role) - key_roles.begin());
}

// A board over a queue the test fills and a clock that moves a microsecond a reading, so a calibration
// takes no real time.
struct board_fixture : ::testing::Test {
    static constexpr int idle_pump = -2; // a queue entry that makes one pump find nothing
    std::deque<int> queue;
    double clock_ms = 0;
    std::string switches;
    web_board board{board_io{
        [this] {
            if (queue.empty()) return -1;
            const int event = queue.front();
            queue.pop_front();
            return event == idle_pump ? -1 : event;
        },
        [this] { return clock_ms += 0.001; },
        {},
        {},
        [this](bool power, bool step) { switches = std::string(power ? "on" : "off") + (step ? " step" : " auto"); },
    }};

    void tap(std::string_view role)
    {
        queue.push_back(event_code(event_kind::key_press, key_index(role)));
        queue.push_back(event_code(event_kind::key_release, key_index(role)));
    }
    std::string shown(int first, int count) const
    {
        std::string codes;
        for (int i = first; i < first + count; ++i) codes += board.codes()[static_cast<std::size_t>(i)];
        return codes;
    }
    static std::string segments_of(std::string_view hex)
    {
        std::string codes;
        for (const char digit : hex) codes += std::string(convert(std::string_view(&digit, 1)));
        return codes;
    }
};

TEST_F(board_fixture, start_up_calibrates_pumps_of_the_fixed_period)
{
    board.start();
    // 500 ms of pumps of 10 µs at most, each a little longer on a clock that moves on every reading; the
    // caption is the window's for that count.
    EXPECT_GT(board.machine().pump_count, 40000);
    EXPECT_LE(board.machine().pump_count, 50000);
    EXPECT_EQ(board.caption(), caption_suffix(board.machine().pump_count));
}

TEST(board_clock, pumps_last_their_period_on_a_clock_of_five_microsecond_steps)
{
    // A browser's clock when isolated: readings in milliseconds of whole 5 µs steps, moving a microsecond
    // a reading. A due time compared in milliseconds would miss the step it falls on: 15 µs a pump.
    std::int64_t microseconds = 0;
    web_board board{board_io{
        [] { return -1; },
        [&] { return static_cast<double>(++microseconds / 5 * 5) / 1000; },
        {},
        {},
        {},
    }};
    board.start();
    EXPECT_NEAR(board.machine().pump_count, 500000 / web_board::pump_period_us, 100);
}

TEST_F(board_fixture, first_program_shows_its_address_and_code)
{
    board.start();
    queue.push_back(event_code(event_kind::power_lever, 0));
    for (std::string_view key : testing::first_program_keys) tap(key);
    board.drain();
    EXPECT_EQ(switches, "on step");
    EXPECT_EQ(shown(0, 4), segments_of("8202"));
    EXPECT_EQ(shown(6, 2), segments_of("E7"));
}

TEST_F(board_fixture, a_key_held_during_a_run_reaches_the_program)
{
    board.start();
    queue.push_back(event_code(event_kind::power_lever, 0));
    board.drain();
    // Waits for a key and keeps its code at 8300: 8200 IN 00, CPI FF, JZ 8200, STA 8300, E7; then run,
    // and 5 held for a few pumps, queued behind the run key; RST ends a run that never saw it.
    for (std::string_view key : {"8", "2", "0", "0", "mem", "D", "B", "next", "0", "0", "next", "F", "E", "next",
                                 "F", "F", "next", "C", "A", "next", "0", "0", "next", "8", "2", "next", "3", "2",
                                 "next", "0", "0", "next", "8", "3", "next", "E", "7", "rst"})
        tap(key);
    board.drain();
    queue.push_back(event_code(event_kind::key_press, key_index("run")));
    queue.push_back(event_code(event_kind::key_press, key_index("5")));
    queue.insert(queue.end(), 20, idle_pump);
    queue.push_back(event_code(event_kind::key_release, key_index("5")));
    queue.insert(queue.end(), 1000, idle_pump);
    queue.push_back(event_code(event_kind::key_press, key_index("rst")));
    board.drain();
    EXPECT_EQ(board.machine().memory[0x300], "05");
    EXPECT_FALSE(running(board.machine()));
}

TEST(board_json, assembles_the_first_program_to_the_bytes_typed_on_the_keypad)
{
    const assembler::assembly result = assembler::assemble("        MVI A,5\n        RST 4\n");
    EXPECT_NE(assembly_json(result).find("\"bytes\":[[33280,62],[33281,5],[33282,231]]"), std::string::npos);
}

TEST(board_json, escapes_quotes_and_control_characters)
{
    EXPECT_EQ(json_string("a\"b\\c\n"), "\"a\\\"b\\\\c\\u000a\"");
}

} // namespace
} // namespace tavelin::web
