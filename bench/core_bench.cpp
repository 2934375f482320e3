// Instructions per second of the run loop with a port that does nothing, over a mix of real programs;
// each program once without breakpoints (armed:0) and once with three that the run never reaches
// (armed:1), which costs the run loop its breakpoint check on every instruction.

#include <benchmark/benchmark.h>

#include <algorithm>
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

std::vector<std::string> image_of(std::initializer_list<program> parts)
{
    std::vector<std::string> image(memory_size, "00");
    for (const program& part : parts) {
        int address = part.address;
        for (std::string_view byte : part.bytes) image[static_cast<std::size_t>(address++ - memory_first)] = byte;
    }
    return image;
}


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

// Runs the memory image from start over and over; the program must end by itself (E7 or past 87FF).
// With `recording`, a history of the default size records every instruction, and the bytes it keeps per
// instruction are reported.
void run_image(benchmark::State& state, const std::vector<std::string>& image, std::string_view start, bool recording = false)
{
    breakpoint_set stops;
    if (state.range(1) != 0) stops = unreached_stops(start);
    machine_state m;
    counting_port port;
    cell(m, "INI", "");
    register_(m, "A", "");
    m.pump_count = 1; // one pump per instruction, as on a fast host
    instruction_history history;
    if (recording) history.attach(m);
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(image.begin(), image.end(), m.memory.begin()); // the programs may change themselves
        history.forget(); // what the copy overwrote is not part of any instruction
        cell(m, start, "");
        state.ResumeTiming();
        button_run_MouseDown(m, port, stops);
    }
    state.counters["instructions/s"] = benchmark::Counter(static_cast<double>(port.pumps), benchmark::Counter::kIsRate);
    state.counters["ns/instruction"] = benchmark::Counter(static_cast<double>(port.pumps),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                          benchmark::Counter::kIs1000);
    if (recording && history.step_backs_available() > 0)
        state.counters["history bytes/instruction"] =
            static_cast<double>(history.bytes_in_use()) / static_cast<double>(history.step_backs_available());
}

void run_program(benchmark::State& state, std::initializer_list<program> parts)
{
    run_image(state, image_of(parts), "8200", state.range(0) != 0);
}

// LXI B,FFFF / loop: DCX B / MOV A,B / ORA C / JNZ loop / E7
void countdown(benchmark::State& state)
{
    run_program(state, {{0x8200, {"01", "FF", "FF", "0B", "78", "B1", "C2", "03", "82", "E7"}}});
}

// MVI D,FF / outer: LXI H,83F8 / MVI B,08 / inner: MVI M,7F / INX H / DCR B / JNZ inner / DCR D /
// JNZ outer / E7: lights all eight digits again and again.
void display_writer(benchmark::State& state)
{
    run_program(state, {{0x8200, {"16", "FF", "21", "F8", "83", "06", "08", "36", "7F", "23", "05", "C2", "07",
                                  "82", "15", "C2", "02", "82", "E7"}}});
}

// MVI B,FF / loop: CALL 8300 / DCR B / JNZ loop / E7; at 8300: PUSH B / PUSH H / POP H / POP B / RET
void subroutine_calls(benchmark::State& state)
{
    run_program(state, {{0x8200, {"06", "FF", "CD", "00", "83", "05", "C2", "02", "82", "E7"}},
                        {0x8300, {"C5", "E5", "E1", "C1", "C9"}}});
}

// MVI B,00 / loop: INR B / MOV A,B / ADI 07 / DAA / RLC / CMP B / MOV A,B / CPI FF / JNZ loop / E7:
// arithmetic, rotates and compares, 255 passes.
void arithmetic_mix(benchmark::State& state)
{
    run_program(state, {{0x8200, {"06", "00", "04", "78", "C6", "07", "27", "07", "B8", "78", "FE", "FF", "C2", "02",
                                  "82", "E7"}}});
}

// Straight-line code without jumps over the whole memory, from 8000 until the run passes 87FF: register
// moves, arithmetic, the cell at HL, register pairs and the accumulator operations. BC and HL are set
// afresh in every block, so every access stays inside memory and nothing writes into the program.
void straight_line_mix(benchmark::State& state)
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
            if (next + each.size() > memory_size - 1) return run_image(state, image, "8000", state.range(0) != 0);
            for (std::string_view byte : each) image[next++] = std::string(byte);
        }
    }
}

// recording 0: no history attached; 1: every instruction recorded for stepping back. armed 1: three
// breakpoints set that the run never reaches.
BENCHMARK(straight_line_mix)->ArgNames({"recording", "armed"})->Args({0, 0})->Args({1, 0})->Args({0, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(countdown)->ArgNames({"recording", "armed"})->Args({0, 0})->Args({1, 0})->Args({0, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(display_writer)->ArgNames({"recording", "armed"})->Args({0, 0})->Args({1, 0})->Args({0, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(subroutine_calls)->ArgNames({"recording", "armed"})->Args({0, 0})->Args({1, 0})->Args({0, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(arithmetic_mix)->ArgNames({"recording", "armed"})->Args({0, 0})->Args({1, 0})->Args({0, 1})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
