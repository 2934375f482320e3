// Instructions per second of the run loop with a port that does nothing, over a mix of real programs;
// each program once without breakpoints (armed:0) and once with three that the run never reaches
// (armed:1), which costs the run loop its breakpoint check on every instruction, and once recorded for
// stepping back (recording:1). recording_cost/ then sets the speed with recording against the speed
// without, run by run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "history/instruction_history.h"
#include "machine/memory.h"
#include "machine/registers.h"
#include "processor/execution.h"

#include "counting_port.h"

namespace {

using namespace tavelin;

struct program {
    int address;
    std::initializer_list<std::string_view> bytes;
};

// Three breakpoints on cells no program here fetches an instruction from: far beyond the short
// programs at 8200, and on operand bytes of the first block of the straight-line code at 8000.
breakpoint_set unreached_stops(std::string_view start)
{
    static constexpr int operand_bytes[] = {0x8001, 0x8002, 0x8004};
    static constexpr int far_cells[] = {0x8600, 0x8700, 0x87F0};
    breakpoint_set stops;
    for (int address : start == "8000" ? operand_bytes : far_cells) stops.toggle(address);
    return stops;
}

// A machine set up as a student leaves it, with the image copied in and the current address on start.
struct bench_board {
    machine m;
    counting_port port;

    bench_board()
    {
        cell(m, "INI", "");
        register_(m, "A", "");
        m.pump_count = 1; // one pump per instruction, as on a fast host
    }
    void load(const std::vector<std::string>& image, std::string_view start, instruction_history* history)
    {
        std::transform(image.begin(), image.end(), m.memory.begin(), cell_text::fitted); // the programs may change themselves
        if (history) history->forget(); // what the copy overwrote is not part of any instruction
        cell(m, start, "");
    }
};

// A program of the mix: its memory image and where it starts.
struct mix {
    const char* name;
    std::vector<std::string> (*image)();
    std::string_view start;
};

// Runs the memory image from start over and over; the program must end by itself (E7 or past 87FF).
// With `recording`, a history of the default size records every instruction, and the bytes it keeps per
// instruction are reported.
void run_mix(benchmark::State& state, const mix* program)
{
    const std::vector<std::string> image = program->image();
    const bool recording = state.range(0) != 0;
    breakpoint_set stops;
    if (state.range(1) != 0) stops = unreached_stops(program->start);
    bench_board board;
    instruction_history history;
    if (recording) history.attach(board.m);
    for (auto _ : state) {
        state.PauseTiming();
        board.load(image, program->start, &history);
        state.ResumeTiming();
        button_run_MouseDown(board.m, board.port, stops);
    }
    const auto instructions = static_cast<double>(board.port.pumps);
    state.counters["instructions/s"] = benchmark::Counter(instructions, benchmark::Counter::kIsRate);
    state.counters["ns/instruction"] = benchmark::Counter(instructions, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                          benchmark::Counter::kIs1000);
    if (recording && history.step_backs_available() > 0)
        state.counters["history bytes/instruction"] =
            static_cast<double>(history.bytes_in_use()) / static_cast<double>(history.step_backs_available());
}

// What recording costs, measured so that the host's moods fall on both sides alike: every iteration
// runs the program once on a board without a history and once on a board with one, in turns, and the
// speed with recording over the speed without is the median of the iterations' ratios.
void recording_cost(benchmark::State& state, const mix* program)
{
    using clock = std::chrono::steady_clock;
    const std::vector<std::string> image = program->image();
    bench_board plain;
    bench_board recorded;
    instruction_history history;
    history.attach(recorded.m);
    std::vector<double> ratios;
    for (auto _ : state) {
        plain.load(image, program->start, nullptr);
        recorded.load(image, program->start, &history);
        clock::duration times[2]{};
        for (int turn = 0; turn < 2; ++turn) {
            const bool with_history = (turn == 0) == (ratios.size() % 2 == 0);
            bench_board& board = with_history ? recorded : plain;
            const clock::time_point started = clock::now();
            button_run_MouseDown(board.m, board.port);
            times[with_history] += clock::now() - started;
        }
        ratios.push_back(std::chrono::duration<double>(times[0]) / std::chrono::duration<double>(times[1]));
    }
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
    state.counters["speed with recording"] = ratios[ratios.size() / 2];
}

std::vector<std::string> image_of(std::initializer_list<program> parts)
{
    std::vector<std::string> image(memory_size, "00");
    for (const program& part : parts) {
        int address = part.address;
        for (std::string_view byte : part.bytes) image[static_cast<std::size_t>(address++ - memory_first)] = byte;
    }
    return image;
}

// LXI B,FFFF / loop: DCX B / MOV A,B / ORA C / JNZ loop / E7
std::vector<std::string> countdown()
{
    return image_of({{0x8200, {"01", "FF", "FF", "0B", "78", "B1", "C2", "03", "82", "E7"}}});
}

// MVI D,FF / outer: LXI H,83F8 / MVI B,08 / inner: MVI M,7F / INX H / DCR B / JNZ inner / DCR D /
// JNZ outer / E7: lights all eight digits again and again.
std::vector<std::string> display_writer()
{
    return image_of({{0x8200, {"16", "FF", "21", "F8", "83", "06", "08", "36", "7F", "23", "05", "C2", "07", "82",
                               "15", "C2", "02", "82", "E7"}}});
}

// MVI B,FF / loop: CALL 8300 / DCR B / JNZ loop / E7; at 8300: PUSH B / PUSH H / POP H / POP B / RET
std::vector<std::string> subroutine_calls()
{
    return image_of({{0x8200, {"06", "FF", "CD", "00", "83", "05", "C2", "02", "82", "E7"}},
                     {0x8300, {"C5", "E5", "E1", "C1", "C9"}}});
}

// MVI B,00 / loop: INR B / MOV A,B / ADI 07 / DAA / RLC / CMP B / MOV A,B / CPI FF / JNZ loop / E7:
// arithmetic, rotates and compares, 255 passes.
std::vector<std::string> arithmetic_mix()
{
    return image_of({{0x8200, {"06", "00", "04", "78", "C6", "07", "27", "07", "B8", "78", "FE", "FF", "C2", "02",
                               "82", "E7"}}});
}

// Straight-line code without jumps over the whole memory, from 8000 until the run passes 87FF: register
// moves, arithmetic, the cell at HL, register pairs and the accumulator operations. BC and HL are set
// afresh in every block, so every access stays inside memory and nothing writes into the program.
std::vector<std::string> straight_line_mix()
{
    using instruction = std::vector<std::string_view>;
    static const std::vector<instruction> block{
        {"21", "FF", "87"}, {"01", "00", "83"},                         // LXI H,87FF  LXI B,8300
        {"78"}, {"81"}, {"14"}, {"1D"}, {"47"}, {"91"}, {"07"}, {"03"}, // MOV A,B ADD C INR D DCR E MOV B,A SUB C RLC INX B
        {"7E"}, {"0A"}, {"3E", "5A"}, {"36", "00"}, {"86"}, {"27"},    // MOV A,M LDAX B MVI A,5A MVI M,00 ADD M DAA
        {"2F"}, {"13"}, {"1B"}, {"3F"}, {"00"}, {"1F"}, {"50"}, {"5A"}, // CMA INX D DCX D CMC NOP RAR MOV D,B MOV E,D
        {"8A"}, {"9B"}, {"34"}, {"35"}, {"4F"}, {"5D"}, {"6B"}, {"29"}, // ADC D SBB E INR M DCR M MOV C,A MOV E,L MOV L,E DAD H
    };
    std::vector<std::string> image(memory_size, "00"); // the cells the blocks leave, 87FF among them, are NOPs
    for (std::size_t next = 0;;) {
        for (const instruction& each : block) {
            if (next + each.size() > memory_size - 1) return image;
            for (std::string_view byte : each) image[next++] = std::string(byte);
        }
    }
}

const mix mixes[] = {
    {"straight_line_mix", straight_line_mix, "8000"}, {"countdown", countdown, "8200"},
    {"display_writer", display_writer, "8200"},       {"subroutine_calls", subroutine_calls, "8200"},
    {"arithmetic_mix", arithmetic_mix, "8200"},
};

// recording 0: no history attached; 1: every instruction recorded for stepping back. armed 1: three
// breakpoints set that the run never reaches. Then recording_cost/ each mix.
const bool registered = [] {
    for (const mix& each : mixes)
        benchmark::RegisterBenchmark(each.name, run_mix, &each)
            ->ArgNames({"recording", "armed"})
            ->Args({0, 0})
            ->Args({1, 0})
            ->Args({0, 1})
            ->Unit(benchmark::kMillisecond);
    for (const mix& each : mixes)
        benchmark::RegisterBenchmark((std::string("recording_cost/") + each.name).c_str(), recording_cost, &each)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

BENCHMARK_MAIN();
