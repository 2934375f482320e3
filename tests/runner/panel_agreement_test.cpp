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

// Watches a run on the panel as the runner would judge it, from the outside: after every instruction's
// display it knows the next instruction's address and opcode, stops the run with RST's mode change at
// a self-jump or when the budget is spent, and keeps the board as it stood then.
class watching_port : public fake_port {
public:
    machine_state& m;
    bool watching = false;
    std::int64_t budget = 0;
    std::int64_t instructions = 0;
    int next_address = 0;
    int next_opcode = 0;
    std::optional<stop_reason> stopped_by; // self-jump or budget
    machine_state frozen;
    long frozen_pumps = 0;

    explicit watching_port(machine_state& machine) : m(machine) {}

    void expect_instruction_at(int address)
    {
        next_address = address;
        next_opcode = address < memory_first || address > memory_last
                          ? 0xFF
                          : byte_value(m.memory[static_cast<std::size_t>(address - memory_first)]);
    }

    void show_lamp(lamp which, bool lit) override
    {
        fake_port::show_lamp(which, lit);
        if (watching && which == lamp::carry) ++instructions;
    }

    void show_code(int position, std::string_view code) override
    {
        fake_port::show_code(position, code);
        if (!watching || position != 7 || !running(m)) return; // not the end of an instruction in a run
        const int after = m.pc + 1;
        const bool self_jump = next_opcode == 0xC3 && after == next_address;
        if (self_jump || (instructions >= budget && after <= memory_last)) {
            stopped_by = self_jump ? stop_reason::self_jump : stop_reason::budget;
            frozen = m;
            frozen.pc = after;
            frozen_pumps = pumps;
            watching = false;
            mode(m, "addr"); // what RST does to a run: it ends after this instruction
            return;
        }
        expect_instruction_at(after);
    }
};

// Types the program as a student does: the address of each part in "addr" mode, MEM, then two digits
// and NEXT for every byte; the keys released after each press.
void type_program(machine_state& m, panel_port& port, const std::vector<testing::program_part>& parts)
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
};

// The program on the panel with the given pump count; the result read from the board as the runner
// reads it, its states left to the caller.
panel_run run_on_panel(const std::vector<testing::program_part>& parts, int start, const board_settings& settings,
                       int pump_count)
{
    machine_state m;
    watching_port port(m);
    initialise(m, seeded_fill(settings.seed)); // the start-up's INI, with the runner's fill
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
    port.budget = settings.max_instructions;
    port.expect_instruction_at(start);
    port.watching = true;
    const long pumps_before = port.pumps;
    button_run_MouseDown(m, port);

    const machine_state& board = port.stopped_by ? port.frozen : m;
    panel_run run;
    run.pumps = (port.stopped_by ? port.frozen_pumps : port.pumps) - pumps_before;
    run_result& r = run.result;
    if (port.stopped_by)
        r.stop = *port.stopped_by;
    else
        r.stop = m.pc > memory_last ? stop_reason::end_of_memory : stop_reason::monitor;
    r.pc = board.pc;
    r.sp = board.stack_pointer;
    for (std::size_t i = 0; i < result_register_names.size(); ++i) {
        const std::string& value = board.registers[static_cast<std::size_t>(register_slot(result_register_names[i]))];
        if (!value.empty()) r.registers[i] = upper(value);
    }
    r.cy = board.flag_cy;
    r.z = board.flag_z;
    r.s = board.flag_s;
    r.p = board.flag_p;
    for (std::size_t i = 0; i < r.display.size(); ++i)
        r.display[i] = upper(board.memory[static_cast<std::size_t>(display_buffer_first - memory_first) + i]);
    r.instructions = port.instructions;
    return run;
}

// The whole result as the panel gives it: states are the pumps of a run paced at one pump per state
// (pump_count 1000000: a delay of n states pumps n + 1 times) less those of an unpaced one (one pump per
// delay), which leaves exactly what the delays were asked for.
run_result panel_result(const std::vector<testing::program_part>& parts, int start, const board_settings& settings)
{
    panel_run paced = run_on_panel(parts, start, settings, 1000000);
    const panel_run unpaced = run_on_panel(parts, start, settings, 0);
    paced.result.states = paced.pumps - unpaced.pumps;
    return paced.result;
}

hex_image image_of(const std::vector<testing::program_part>& parts)
{
    hex_parse_result parsed = parse_intel_hex(testing::intel_hex_of(parts));
    EXPECT_TRUE(parsed.image) << parsed.error;
    return parsed.image.value_or(hex_image{});
}

class PanelAgreement : public ::testing::TestWithParam<testing::sample_program> {};

TEST_P(PanelAgreement, SampleProgramGivesThePanelsWholeResult)
{
    board_settings settings;
    settings.max_instructions = 50000;
    for (std::uint64_t seed : {1u, 2u}) {
        settings.seed = seed;
        const hex_image image = image_of(GetParam().parts);
        const int start = start_address(image, settings.from);
        run_result expected = panel_result(GetParam().parts, start, settings);
        expected.file = "p.hex";
        EXPECT_EQ(run_program("p.hex", image, settings), expected) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, PanelAgreement, ::testing::ValuesIn(testing::sample_programs()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PanelAgreement, RandomMemoryImagesFromRandomAddresses)
{
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> address(memory_first, memory_last);
    board_settings settings;
    settings.max_instructions = 3000;
    for (int program = 0; program < 150; ++program) {
        std::vector<testing::program_part> parts{{memory_first, std::vector<std::uint8_t>(memory_size)}};
        for (auto& b : parts[0].bytes) b = static_cast<std::uint8_t>(byte(random));
        settings.from = address(random);
        settings.seed = static_cast<std::uint64_t>(program);
        run_result expected = panel_result(parts, *settings.from, settings);
        expected.file = "random.hex";
        ASSERT_EQ(run_program("random.hex", image_of(parts), settings), expected)
            << "program " << program << " from " << hex_width(*settings.from, 4);
    }
}

} // namespace
} // namespace tavelin::runner
