#include "core/web_board.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assembler/assembler.h"
#include "core/board_events.h"
#include "core/board_json.h"
#include "core/inspection.h"
#include "first_program.h"
#include "machine/hex_text.h"
#include "machine/intel_hex.h"
#include "machine/memory.h"
#include "monitor/program_transfer.h"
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
    std::vector<std::string> kept;   // every kept memory handed on, in order
    std::vector<bool> views_running; // at each running view: whether a program was running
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
        [this](std::string_view hex) { kept.emplace_back(hex); },
        [this] { views_running.push_back(running(board.machine())); },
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
    void type(std::initializer_list<std::string_view> keys)
    {
        for (std::string_view key : keys) tap(key);
    }
    std::string hex_of(std::initializer_list<cell_range> ranges)
    {
        return write_intel_hex(board.machine(), cell_ranges(ranges));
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
    for (std::string_view key :
         {"8",    "2", "0",    "0",    "mem", "D",    "B",    "next", "0",    "0",    "next", "F",  "E",
          "next", "F", "F",    "next", "C",   "A",    "next", "0",    "0",    "next", "8",    "2",  "next",
          "3",    "2", "next", "0",    "0",   "next", "8",    "3",    "next", "E",    "7",    "rst"})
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

TEST_F(board_fixture, the_typed_cells_are_kept_once_typed_and_not_a_programs_writes)
{
    board.start();
    queue.push_back(event_code(event_kind::power_lever, 0));
    board.drain();
    EXPECT_TRUE(kept.empty()) << "nothing typed yet";
    // 8200 MVI A,05; STA 8300; E7, run: the program's write to 8300 is no edit of the user's.
    type({"8", "2",    "0", "0", "mem",  "3", "E", "next", "0", "5", "next", "3",
          "2", "next", "0", "0", "next", "8", "3", "next", "E", "7", "rst"});
    board.drain();
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_EQ(kept.back(), hex_of({{0x8200, 0x8205}}));
    tap("run");
    board.drain();
    EXPECT_EQ(board.machine().memory[0x300], "05");
    EXPECT_EQ(kept.size(), 1U) << "the run changed no typed cell";
}

TEST_F(board_fixture, a_power_off_keeps_the_typed_cells_before_it_refills_memory)
{
    board.start();
    queue.push_back(event_code(event_kind::power_lever, 0));
    type({"8", "3", "0", "0", "mem", "A", "B"});
    queue.push_back(event_code(event_kind::power_lever, 1));
    board.drain();
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_NE(kept.back().find(":01830000AB"), std::string::npos) << kept.back();
    // Switched on again: the refilled memory is nobody's work, the copy kept stays.
    queue.push_back(event_code(event_kind::power_lever, 0));
    board.drain();
    EXPECT_EQ(kept.size(), 1U);
}

TEST_F(board_fixture, a_loaded_program_is_kept_as_typed_cells_are)
{
    board.start();
    queue.push_back(event_code(event_kind::power_lever, 0));
    board.drain();
    const hex_parse_result parsed = parse_intel_hex(":03820000DB00E7B9\n:00000001FF\n");
    ASSERT_TRUE(parsed.image);
    board.load(*parsed.image);
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_EQ(kept.back(), hex_of({{0x8200, 0x8202}}));
}

TEST_F(board_fixture, the_editors_names_last_until_a_power_off)
{
    board.start();
    queue.push_back(event_code(event_kind::power_lever, 0));
    board.drain();
    const assembler::assembly program = assembler::assemble("        ORG 8200H\nLOOP:   JMP LOOP\n");
    hex_image image;
    for (const auto& [address, byte] : program.bytes()) image.bytes.emplace_back(address, hex_width(byte, 2));
    board.load(image, assembler::line_map(program));
    ASSERT_NE(board.program(), nullptr);
    EXPECT_EQ(board.program()->label_at(0x8200), "LOOP");
    queue.push_back(event_code(event_kind::power_lever, 1));
    board.drain();
    EXPECT_EQ(board.program(), nullptr);
}

TEST_F(board_fixture, a_running_program_is_shown_a_few_times_a_second)
{
    board.start();
    queue.push_back(event_code(event_kind::power_lever, 0));
    // 8200 JMP 8203, 8203 JMP 8200: runs until RST.
    type({"8", "2",    "0", "0", "mem",  "C", "3", "next", "0", "3", "next", "8",
          "2", "next", "C", "3", "next", "0", "0", "next", "8", "2", "rst"});
    board.drain();
    EXPECT_TRUE(views_running.empty()) << "no view between runs";
    queue.push_back(event_code(event_kind::key_press, key_index("run")));
    const double start_ms = clock_ms;
    queue.insert(queue.end(), 110000, idle_pump); // 1.1 s of pumps: no view falls due right at the end
    queue.push_back(event_code(event_kind::key_press, key_index("rst")));
    board.drain();
    const double run_ms = clock_ms - start_ms;
    ASSERT_FALSE(views_running.empty());
    EXPECT_EQ(std::count(views_running.begin(), views_running.end(), false), 0);
    // The first at once, then one each period.
    EXPECT_EQ(static_cast<double>(views_running.size()), 1 + std::floor(run_ms / web_board::running_view_period_ms));
}

TEST_F(board_fixture, the_code_lines_stay_while_next_moves_inside_them)
{
    board.start();
    queue.push_back(event_code(event_kind::power_lever, 0));
    board.drain();
    hex_image nops; // one-byte lines from 81F0 to 830F, whatever memory was filled with
    for (int address = 0x81F0; address < 0x8310; ++address) nops.bytes.emplace_back(address, "00");
    nops.first_address = 0x8200;
    board.load(nops);
    code_lines code;
    EXPECT_EQ(code.follow(board.machine()).front(), 0x8200 - code_lines::lines_before_anchor);
    type({"8", "2", "0", "4"});
    board.drain();
    EXPECT_EQ(code.follow(board.machine()).front(), 0x81FC) << "8204 is still among the first lines";
    type({"8", "3", "0", "0"});
    board.drain();
    EXPECT_EQ(code.follow(board.machine()).front(), 0x8300 - code_lines::lines_before_anchor);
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
