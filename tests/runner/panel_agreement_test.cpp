// tavelin run's answers are the panel's: every sample program and a few hundred random memory images
// run once through the runner and once as a student drives the panel: the program typed on the
// keypad, RST, the start address typed, RUN, with the recording port of the core tests watching the
// run (instructions by the carry lamp, states by the pumps of a port paced at one pump per state).

#include <gtest/gtest.h>

#include <random>

#include "machine/hex_text.h"
#include "machine/memory.h"
#include "machine/registers.h"
#include "monitor/keypad.h"
#include "processor/execution.h"
#include "runner/board_run.h"
#include "runner/seeded_fill.h"
#include "support/fake_port.h"
#include "support/sample_programs.h"

namespace tavelin::runner {

void PrintTo(const run_result& r, std::ostream* os) { *os << to_json(to_json_value(r)); }

namespace {

using testing::fake_port;

// The panel's run as a student's window sees it: RST pressed during a given pump ends it, and the
// board is kept as it stood during that pump (inside an instruction's delay, after its own changes).
class watching_port : public fake_port {
public:
    machine& m;
    long press_rst_at = -1;
    std::optional<machine_state> frozen;

    explicit watching_port(machine& watched) : m(watched) {}

    void pump_events() override
    {
        fake_port::pump_events();
        if (pumps != press_rst_at) return;
        frozen = m;
        button_rst_MouseDown(m, *this);
    }
};

// Types the program as a student does: the address of each part in "addr" mode, MEM, then two digits
// and NEXT for every byte; the keys released after each press.
void type_program(machine& m, panel_port& port, const std::vector<testing::program_part>& parts)
{
    const auto tap = [&](int digit) {
        button_hex_MouseDown(m, port, digit);
        button_MouseUp(m);
    };
    for (const auto& part : parts) {
        button_addr_MouseDown(m, port);
        button_MouseUp(m);
        for (char c : hex_width(part.address, 4)) tap(hex_digit_value(c));
        button_mem_MouseDown(m, port);
        button_MouseUp(m);
        for (std::uint8_t byte : part.bytes) {
            tap(byte >> 4);
            tap(byte & 15);
            button_next_MouseDown(m, port);
            button_MouseUp(m);
        }
    }
}

struct panel_run {
    run_result result;
    long pumps = 0;
    bool stopped_by_rst = false;
};

// The program on the panel with the given pump count, RST pressed at the given pump of the run (or
// never). The result is read from the board as the runner reads it; instructions and states are left
// to the caller.
panel_run run_on_panel(const std::vector<testing::program_part>& parts, int start, std::uint64_t seed, int pump_count,
                       long rst_at_pump)
{
    machine m;
    watching_port port(m);
    initialise(m, seeded_fill(seed)); // the start-up's INI, with the runner's fill
    register_(m, "A", "");
    m.pump_count = pump_count;
    switchOFF_MouseDown(m, port);
    type_program(m, port, parts);
    button_rst_MouseDown(m, port);
    if (start != 0x8200)
        for (char c : hex_width(start, 4)) {
            button_hex_MouseDown(m, port, hex_digit_value(c));
            button_MouseUp(m);
        }
    const long pumps_before = port.pumps;
    if (rst_at_pump > 0) port.press_rst_at = pumps_before + rst_at_pump;
    button_run_MouseDown(m, port);

    panel_run run;
    run.pumps = port.pumps - pumps_before;
    run.stopped_by_rst = port.frozen.has_value();
    const machine_state& board = port.frozen ? *port.frozen : m;
    run_result& r = run.result;
    // Frozen inside the jump's delay, pc is one below its target, the jump itself.
    r.stop = port.frozen          ? stop_reason::self_jump
             : m.pc > memory_last ? stop_reason::end_of_memory
                                  : stop_reason::monitor;
    r.pc = port.frozen ? board.pc + 1 : board.pc;
    r.sp = board.stack_pointer;
    for (std::size_t i = 0; i < result_register_names.size(); ++i) {
        const tavelin::cell_text value =
            board.registers[static_cast<std::size_t>(register_slot(result_register_names[i]))];
        if (!value.empty()) r.registers[i] = upper(value);
    }
    r.cy = board.flag_cy;
    r.z = board.flag_z;
    r.s = board.flag_s;
    r.p = board.flag_p;
    for (std::size_t i = 0; i < r.display.size(); ++i)
        r.display[i] = upper(board.memory[static_cast<std::size_t>(display_buffer_first - memory_first) + i]);
    return run;
}

// A program that ends by itself on the panel: its whole result but the instruction count, which no
// window sees. Its states are the pumps of a run paced at one pump per state (pump_count 1000000: a
// delay of n states pumps n + 1 times) less those of an unpaced one (one pump per delay), which leaves
// exactly what the delays were asked for. Nothing when it did not end within the guard's pumps.
std::optional<run_result> ended_on_panel(const std::vector<testing::program_part>& parts, int start, std::uint64_t seed)
{
    constexpr long guard = 50'000'000;
    panel_run paced = run_on_panel(parts, start, seed, 1000000, guard);
    if (paced.stopped_by_rst) return std::nullopt;
    const panel_run unpaced = run_on_panel(parts, start, seed, 0, -1);
    paced.result.states = paced.pumps - unpaced.pumps;
    return paced.result;
}

// A program that ends in a jump to itself, caught on the panel long after it got there: all but the
// instruction and state counts, which depend on when the window stopped it.
run_result self_jump_on_panel(const std::vector<testing::program_part>& parts, int start, std::uint64_t seed)
{
    return run_on_panel(parts, start, seed, 0, 200000).result;
}

hex_image image_of(const std::vector<testing::program_part>& parts)
{
    hex_parse_result parsed = parse_intel_hex(testing::intel_hex_of(parts));
    EXPECT_TRUE(parsed.image) << parsed.error;
    return parsed.image.value_or(hex_image{});
}

// The runner's result with what the panel cannot see blanked.
run_result seen_by_window(run_result r, bool with_states)
{
    r.instructions = 0;
    if (!with_states) r.states = 0;
    return r;
}

class PanelAgreement : public ::testing::TestWithParam<testing::sample_program> {};

TEST_P(PanelAgreement, SampleProgramGivesThePanelsResult)
{
    board_settings settings;
    settings.max_instructions = 1'000'000;
    for (std::uint64_t seed : {1u, 2u}) {
        settings.seed = seed;
        const hex_image image = image_of(GetParam().parts);
        const int start = start_address(image, settings.from);
        const run_result ran = run_program("p.hex", image, settings);
        if (ran.stop == stop_reason::budget) continue; // the window never stops by itself there
        run_result expected = ran.stop == stop_reason::self_jump
                                  ? self_jump_on_panel(GetParam().parts, start, seed)
                                  : ended_on_panel(GetParam().parts, start, seed).value();
        expected.file = "p.hex";
        const bool with_states = ran.stop != stop_reason::self_jump;
        EXPECT_EQ(seen_by_window(ran, with_states), seen_by_window(expected, with_states)) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, PanelAgreement, ::testing::ValuesIn(testing::sample_programs()),
                         [](const auto& info) { return std::string(info.param.name); });

// The instruction counts, which no window shows, counted by hand.
TEST(PanelAgreement, InstructionsAsCountedByHand)
{
    const auto count = [](std::string_view name) {
        for (const auto& program : testing::sample_programs())
            if (program.name == name)
                return run_program("p.hex", image_of(program.parts), board_settings{}).instructions;
        return std::int64_t{-1};
    };
    EXPECT_EQ(count("load_and_return"), 2);
    EXPECT_EQ(count("digits_then_self_jump"), 1 + 8 + 7 + 1); // LXI, 8 MVI M, 7 INX H, the self-jump
    EXPECT_EQ(count("countdown"), 1 + 4 * 0x400 + 1);         // LXI, 1024 rounds of 4, E7
    EXPECT_EQ(count("subroutine_calls"), 1 + 0x20 * 8 + 1);   // MVI, 32 rounds of CALL, 5 in the subroutine, DCR, JNZ
    EXPECT_EQ(count("nops_to_the_end"), 16);
    EXPECT_EQ(count("two_bytes_at_the_end"), 2);
    EXPECT_EQ(count("jump_above_memory"), 1);
    EXPECT_EQ(count("reads_the_keypad"), 4);
    EXPECT_EQ(count("loops_forever"), 10'000'000);
}

TEST(PanelAgreement, RandomMemoryImagesThatEndByThemselves)
{
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> address(memory_first, memory_last);
    board_settings settings;
    settings.max_instructions = 20000;
    int compared = 0;
    for (int program = 0; program < 200; ++program) {
        std::vector<testing::program_part> parts{{memory_first, std::vector<std::uint8_t>(memory_size)}};
        for (auto& b : parts[0].bytes) b = static_cast<std::uint8_t>(byte(random));
        settings.from = address(random);
        settings.seed = static_cast<std::uint64_t>(program);
        const run_result ran = run_program("random.hex", image_of(parts), settings);
        if (ran.stop != stop_reason::monitor && ran.stop != stop_reason::end_of_memory) continue;
        const std::optional<run_result> on_panel = ended_on_panel(parts, *settings.from, settings.seed);
        ASSERT_TRUE(on_panel) << "program " << program << " ended in the runner but not on the panel";
        run_result expected = *on_panel;
        expected.file = "random.hex";
        ASSERT_EQ(seen_by_window(ran, true), seen_by_window(expected, true))
            << "program " << program << " from " << hex_width(*settings.from, 4);
        ++compared;
    }
    EXPECT_GE(compared, 50) << "too few random programs ended by themselves to compare";
}

} // namespace
} // namespace tavelin::runner
