/*
 * Checks how programs get into and out of the board's memory, 8000..87FF: address ranges typed as
 * text, Intel HEX images loaded, bytes pasted, and the cells a save offers by default. Most tests
 * build a switched-off board, drive it with a string of key words through the panel's own button
 * handlers, then compare cells, machine state and display codes. Key presses go through one helper
 * that wraps the handler in the edit watch, so cells typed that way reach the edit record, while
 * cells a test sets directly do not. The parameterised suites keep their inputs and expected
 * results in tables, one named row per case.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "machine/hex_text.h"
#include "machine/intel_hex.h"
#include "monitor/keypad.h"
#include "monitor/program_transfer.h"
#include "processor/execution.h"
#include "support/machine_fixture.h"
#include "support/panel_text.h"

namespace tavelin {

// These overloads stand in tavelin, outside the testing namespaces, where googletest's
// argument-dependent lookup finds them; a failed comparison then prints text such as 8200-8202.
inline void PrintTo(const cell_range& r, std::ostream* os) { *os << range_text(r); }
inline void PrintTo(const cell_ranges& r, std::ostream* os) { *os << "{" << ranges_text(r) << "}"; }

namespace testing {
namespace {

using press_handler = void (*)(machine&, panel_port&);

// ON maps to switchOFF_MouseDown and OFF to switchON_MouseDown; the crossing is needed, since the
// tests expect ON to power the board up. Words found here win over digits, so a new name must not
// consist of hex digits only, or that number could no longer be typed.
const std::map<std::string, press_handler> presses{
    {"ADDR", button_addr_MouseDown}, {"MEM", button_mem_MouseDown}, {"NEXT", button_next_MouseDown},
    {"CLR", button_clr_MouseDown},   {"RST", button_rst_MouseDown}, {"RUN", button_run_MouseDown},
    {"STEP", button_step_MouseDown}, {"REG", button_reg_MouseDown}, {"ON", switchOFF_MouseDown},
    {"OFF", switchON_MouseDown},
};

// A board switched off whose every cell holds "11", so that typing and clearing always change a cell.
struct board : machine_fixture {
    // Starts empty with each board; press() feeds it, and the save tests also add cells to it
    // directly.
    user_edits edits;

    board()
    {
        m.power_on = false;
        for (auto& content : m.memory) content = "11";
        cell(m, "8200", "");
    }

    // Presses keys as the window does, with the edit watch around each: "ON 8210 MEM 3E NEXT" - hex words
    // digit by digit, other words as command keys and switches.
    void keys(const std::string& words)
    {
        std::istringstream in(words);
        for (std::string word; in >> word;) {
            if (presses.count(word) != 0) {
                press(presses.at(word));
                continue;
            }
            // Each digit is a press of its own with its own watch: 3E becomes two presses, with
            // the values 3 and 14.
            for (char digit : word)
                press([](machine& s, panel_port& p, int d) { button_hex_MouseDown(s, p, d); }, hex_digit_value(digit));
        }
    }

    // Passes extra arguments on to the handler, so command keys, which take none, and hex keys,
    // which take the digit's value, share the same watch.
    template <typename Press, typename... Args>
    void press(Press handler, Args... args)
    {
        // The handler must run between the two calls: before_press sees the machine as it was, and
        // after_press gets that watch together with the machine the handler left.
        const auto watch = edits.before_press(m);
        handler(m, port, args...);
        edits.after_press(watch, m);
    }
};

// Uses EXPECT because googletest's ASSERT macros need a function returning void. A bad text
// therefore fails the test with the parser's message, and the empty image lets the test go on
// without reading an empty optional.
hex_image image_of(std::string_view text)
{
    auto parsed = parse_intel_hex(text);
    EXPECT_TRUE(parsed.image) << parsed.error;
    return parsed.image.value_or(hex_image{});
}

// ---- Ranges typed into the save dialog -----------------------------------------------------------

struct range_case {
    const char* name;
    const char* text;
    // Holds nullopt for a text that must be refused.
    std::optional<cell_ranges> ranges;
    const char* error; // part of the message
    // Prints the row's name in googletest's messages in place of a dump of the struct.
    friend void PrintTo(const range_case& c, std::ostream* os) { *os << c.name; }
};

class range_parsing : public ::testing::TestWithParam<range_case> {};

TEST_P(range_parsing, reads_or_names_the_fault)
{
    const range_case& c = GetParam();
    // Starts with a text that contains none of the expected faults, so a refused input passes only
    // if the parser replaces the message.
    tavelin::user_message error = tavelin::plain("stale");
    EXPECT_EQ(parse_cell_ranges(c.text, error), c.ranges);
    // Looks for a part only, so a row can pin the offending word, such as 83G0, without fixing the
    // whole wording.
    EXPECT_NE(error.english().find(c.error), std::string::npos) << error;
}

// Accepted lists come back sorted by address with overlapping and touching ranges joined:
// 8200-8206 overlaps 8205-8210, 8211 touches the result, so they become 8200-8211, while 8300
// stays apart. One bad word refuses the whole text, even after good ranges. The row names become
// test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    texts, range_parsing,
    ::testing::Values(
        range_case{"dash", "8200-8202", cell_ranges{{0x8200, 0x8202}}, ""},
        range_case{"dots_lower_case_blanks", "  82ff..87ff \n", cell_ranges{{0x82FF, 0x87FF}}, ""},
        range_case{"blanks_around_the_dash", "8200 - 8201", cell_ranges{{0x8200, 0x8201}}, ""},
        range_case{"blanks_around_the_dots", "8200 .. 8201 8300", cell_ranges{{0x8200, 0x8201}, {0x8300, 0x8300}}, ""},
        range_case{"one_cell", "8200", cell_ranges{{0x8200, 0x8200}}, ""},
        range_case{"a_list", "8200-820B 8300-8302", cell_ranges{{0x8200, 0x820B}, {0x8300, 0x8302}}, ""},
        range_case{"a_list_with_commas_and_lines", "8300-8302,8200-820b\n\t8400, 8500",
                   cell_ranges{{0x8200, 0x820B}, {0x8300, 0x8302}, {0x8400, 0x8400}, {0x8500, 0x8500}}, ""},
        range_case{"two_addresses_are_two_cells", "8000 87FF", cell_ranges{{0x8000, 0x8000}, {0x87FF, 0x87FF}}, ""},
        range_case{"overlapping_and_touching_ranges_join", "8205-8210 8200-8206 8211 8300",
                   cell_ranges{{0x8200, 0x8211}, {0x8300, 0x8300}}, ""},
        range_case{"empty", " ", std::nullopt, "no range"}, range_case{"only_commas", " , ,", std::nullopt, "no range"},
        range_case{"below_memory", "7FFF-8200", std::nullopt, "\"7FFF\" is no address of memory 8000..87FF"},
        range_case{"above_memory", "8200-8800", std::nullopt, "\"8800\" is no address"},
        range_case{"five_digits", "08200-8201", std::nullopt, "\"08200\" is no address"},
        range_case{"missing_end", "8200-", std::nullopt, "\"\" is no address"},
        range_case{"words", "all", std::nullopt, "\"all\" is no address"},
        range_case{"a_fault_after_good_ranges", "8200-8202 8300-83G0", std::nullopt, "\"83G0\" is no address"},
        range_case{"backwards", "8202-8200", std::nullopt, "the range 8202-8200 runs backwards"},
        range_case{"backwards_in_a_list", "8200 8302-8300", std::nullopt, "the range 8302-8300 runs backwards"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(range_text, is_read_back)
{
    // A one-cell range is written as a single address. The ranges are in order and apart from each
    // other, which the round trip needs, since the parser would join touching ones.
    const cell_ranges ranges{{0x8000, 0x81FF}, {0x8300, 0x8300}, {0x8400, 0x87FF}};
    tavelin::user_message error;
    EXPECT_EQ(range_text(ranges[0]), "8000-81FF");
    EXPECT_EQ(ranges_text(ranges), "8000-81FF 8300 8400-87FF");
    EXPECT_EQ(parse_cell_ranges(ranges_text(ranges), error), ranges);
}

// ---- Loading and pasting -------------------------------------------------------------------------

TEST(load_program, opens_the_first_address_in_addr_mode)
{
    board b;
    // A single digit leaves an entry open at 8300, which the load has to end.
    b.keys("ON 8300 MEM 4");
    ASSERT_TRUE(b.m.mem_entry_started);
    load_program(b.m, b.port, image_of(":02821000AABB07\n:038200003E05E751\n:00000001FF\n"));
    EXPECT_EQ(b.at(0x8210), "AA");
    EXPECT_EQ(b.at(0x8202), "E7");
    EXPECT_EQ(b.m.current_mode, board_mode::addr);
    EXPECT_EQ(b.m.current_address, "8210"); // the file's first record, not its lowest address
    EXPECT_FALSE(b.m.mem_entry_started);
    EXPECT_FALSE(b.m.addr_entry_started);
    EXPECT_EQ(panel_text(b.port.codes), "8210  AA");
}

TEST(load_program, opens_the_start_address_of_a_linked_file)
{
    board b;
    b.keys("ON");
    // The start address record (03, CS:IP 0000:8202) names the E7, not the first record's 8200.
    load_program(b.m, b.port, image_of(":038200003E05E751\n:040000030000820275\n:00000001FF\n"));
    EXPECT_EQ(b.m.current_address, "8202");
    EXPECT_EQ(panel_text(b.port.codes), "8202  E7");
}

TEST(load_program, with_the_power_off_shows_nothing_until_power_on_then_runs)
{
    board b;
    // Counting the writes, and not comparing codes, also catches a write that would repeat what
    // the panel already shows.
    const int writes = b.port.code_writes;
    load_program(b.m, b.port, image_of(":038200003E05E751\n:00000001FF\n"));
    EXPECT_EQ(b.port.code_writes, writes);
    b.keys("ON"); // power-on keeps memory and shows the prepared display buffer
    EXPECT_EQ(panel_text(b.port.codes), "8200  3E");
    // The run starts at 8200, where 3E 05 loads 05 into A, and stops at the E7 in 8202; that is
    // why the panel shows 8202.
    b.keys("RUN");
    EXPECT_EQ(panel_text(b.port.codes), "8202  E7");
    EXPECT_EQ(b.get('A'), "05");
}

// A paste is the keypad's MEM, two digits and NEXT for every byte: same memory, same panel, same state.
struct paste_case {
    const char* name;
    const char* before; // keys that open the cell to paste from
    std::vector<std::string> bytes;
    // The addresses paste_bytes returns, in the order the bytes were written.
    std::vector<int> written;
    const char* shown;
    friend void PrintTo(const paste_case& c, std::ostream* os) { *os << c.name; }
};

class pasting : public ::testing::TestWithParam<paste_case> {};

TEST_P(pasting, is_typing_with_next_after_each_byte)
{
    const paste_case& c = GetParam();
    // Two boards get the same opening keys; one is then pasted into and the other typed on, so the
    // typed board serves as the expected result.
    board pasted, typed;
    pasted.keys(c.before);
    typed.keys(c.before);
    EXPECT_EQ(paste_bytes(pasted.m, pasted.port, c.bytes), c.written);
    // MEM is pressed only when needed: the mid-entry row is already in memory mode with a lone 4
    // typed.
    if (typed.m.current_mode != board_mode::mem) typed.keys("MEM");
    for (const std::string& byte : c.bytes) typed.keys(byte + " NEXT");
    EXPECT_EQ(pasted.m, typed.m);
    EXPECT_EQ(panel_text(pasted.port.codes), c.shown);
    EXPECT_EQ(pasted.port.codes, typed.port.codes);
}

// The panel ends on the cell after the last byte, in memory mode, which the dot marks. After 87FF
// the address wraps to 8000, so three bytes from 87FE end at 8001. The last row writes into cells
// the board uses for its display, so the next cell shows 71 and not the 11 the fixture stored.
INSTANTIATE_TEST_SUITE_P(
    cells, pasting,
    ::testing::Values(
        paste_case{"from_addr_mode", "ON 8200", {"3E", "05", "E7"}, {0x8200, 0x8201, 0x8202}, "8203 .11"},
        paste_case{"from_mem_mode_mid_entry", "ON 8200 MEM 4", {"00"}, {0x8200}, "8201 .11"},
        paste_case{"across_87FF_to_8000", "ON 87FE", {"01", "02", "03"}, {0x87FE, 0x87FF, 0x8000}, "8001 .11"},
        paste_case{"into_the_display_buffer", "ON 83F7", {"3F", "06", "5B"}, {0x83F7, 0x83F8, 0x83F9}, "83FA .71"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The cells the user changed, and what a save offers -----------------------------------------

struct edit_case {
    const char* name;
    const char* keys;
    cell_ranges changed;
    friend void PrintTo(const edit_case& c, std::ostream* os) { *os << c.name; }
};

class user_edit_tracking : public ::testing::TestWithParam<edit_case> {};

TEST_P(user_edit_tracking, notes_typed_and_cleared_cells_only)
{
    const edit_case& c = GetParam();
    // Cells set through at() bypass press(), so the program at 8400 does not count as an edit.
    board b;
    // A program to run and to step through: it writes 8300 and ends.
    for (int address = 0x8400; const char* byte : {"32", "00", "83", "E7"})
        b.at(address++) = cell_text::fitted(byte); // STA 8300H; RST 4
    b.keys(c.keys);
    EXPECT_EQ(b.edits.ranges(), c.changed);
    EXPECT_EQ(b.edits.any(), !c.changed.empty());
}

// One digit is enough to note a cell, but opening it is not: 3E NEXT 05 NEXT gives 8210-8211,
// although the last NEXT opened 8212. What a running program stores is not noted, and switching
// off empties the record.
INSTANTIATE_TEST_SUITE_P(
    keys, user_edit_tracking,
    ::testing::Values(edit_case{"typed_cells", "ON 8210 MEM 3E NEXT 05 NEXT", {{0x8210, 0x8211}}},
                      edit_case{"a_correction_below_is_a_range_of_its_own",
                                "ON 8210 MEM 1 NEXT 2 NEXT 3 ADDR 8205 MEM 4",
                                {{0x8205, 0x8205}, {0x8210, 0x8212}}},
                      edit_case{"program_and_data_apart",
                                "ON 8200 MEM 3A NEXT 00 NEXT 83 NEXT ADDR 8300 MEM 7 NEXT 9",
                                {{0x8200, 0x8202}, {0x8300, 0x8301}}},
                      edit_case{"clr_in_addr_mode", "ON 8300 CLR", {{0x8300, 0x8300}}},
                      edit_case{"clr_in_mem_mode", "ON 8100 MEM CLR", {{0x8100, 0x8100}}},
                      edit_case{"opened_and_passed_with_next", "ON 8200 MEM NEXT NEXT MEM", {}},
                      edit_case{"addresses_typed_only", "ON 8300 ADDR 8 7 F 0 1 NEXT RST", {}},
                      edit_case{"a_run_and_a_step_write_memory", "ON 8400 RUN STEP 8401 MEM STEP", {}},
                      edit_case{"power_off_forgets", "ON 8210 MEM 5 OFF", {}},
                      edit_case{"power_off_keys_do_nothing", "8210 MEM 5 CLR", {}},
                      edit_case{"after_power_off_and_on", "ON 8210 MEM 5 OFF ON 8220 MEM 6", {{0x8220, 0x8220}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A cell that a program left at 05 stays 05 when 5 is typed into it: it is typed all the same.
TEST(user_edit_tracking, a_cell_typed_with_what_it_holds_is_typed)
{
    board b;
    b.at(0x8300) = "05";
    // The 5 is held as 05, so the cell reads the same before and after; comparing contents alone
    // would miss this edit.
    b.keys("ON 8300 MEM 5 NEXT");
    EXPECT_EQ(b.edits.ranges(), (cell_ranges{{0x8300, 0x8300}}));
}

TEST(default_save_ranges, without_changes_end_at_the_first_E7_up_to_82FF)
{
    board b;
    // The E7 cells below are set directly, so the edit record stays empty and the fallback range
    // from 8200 applies throughout.
    EXPECT_EQ(default_save_ranges(b.m, b.edits), (cell_ranges{{0x8200, 0x82FF}}));
    b.at(0x8300) = "E7";
    EXPECT_EQ(default_save_ranges(b.m, b.edits), (cell_ranges{{0x8200, 0x82FF}}));
    b.at(0x8205) = "E7";
    EXPECT_EQ(default_save_ranges(b.m, b.edits), (cell_ranges{{0x8200, 0x8205}}));
    // The lowest E7 wins over the one at 8205, and its own cell is included, which leaves a range
    // of one cell.
    b.at(0x8200) = "E7";
    EXPECT_EQ(default_save_ranges(b.m, b.edits), (cell_ranges{{0x8200, 0x8200}}));
}

TEST(default_save_ranges, are_the_changed_cells_and_no_cell_between)
{
    board b;
    // Without edits this E7 would give 8200-8201; once a cell is noted, it no longer matters.
    b.at(0x8201) = "E7";
    b.edits.changed(0x8210);
    EXPECT_EQ(default_save_ranges(b.m, b.edits), (cell_ranges{{0x8210, 0x8210}}));
    // Calls add up and need no order: 820F and 8211 close around the 8210 noted before, giving
    // 820F-8211.
    b.edits.changed(std::vector<int>{0x8300, 0x8211, 0x820F});
    EXPECT_EQ(default_save_ranges(b.m, b.edits), (cell_ranges{{0x820F, 0x8211}, {0x8300, 0x8300}}));
    b.edits.changed(image_of(":028100004243F8\n:0187FF004237\n:00000001FF\n")); // 8100..8101, 87FF
    EXPECT_EQ(default_save_ranges(b.m, b.edits),
              (cell_ranges{{0x8100, 0x8101}, {0x820F, 0x8211}, {0x8300, 0x8300}, {0x87FF, 0x87FF}}));
    b.edits.changed(0x8000);
    EXPECT_EQ(default_save_ranges(b.m, b.edits).front(), (cell_range{0x8000, 0x8000}));
}

} // namespace
} // namespace testing
} // namespace tavelin
