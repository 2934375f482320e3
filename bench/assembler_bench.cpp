// Assembling a program that fills the whole memory, 8000H..87FFH (2048 bytes of code and data in about
// 650 lines with labels, EQUs, expressions and strings). The goal is under 10 ms.

#include <algorithm>
#include <string>

#include <benchmark/benchmark.h>

#include "assembler/assembler.h"
#include "assembler/hex_output.h"

namespace {

// 40 blocks of 50 bytes from 8000H on, then 48 bytes of data up to 87FFH.
std::string whole_memory_program()
{
    // STEP is defined here once and every block uses it in its expressions.
    std::string source = "; a program filling the board's memory\n        ORG 8000H\nSTEP    EQU 3\n";
    for (int block = 0; block < 40; ++block) {
        // The block number makes the labels unique, for example BLOCK7, LOOP7 and DATA7.
        const std::string n = std::to_string(block);
        // DATA is defined only later in the block, so the assembler has to resolve a forward
        // reference here.
        source += "BLOCK" + n + ":  LXI H,DATA" + n + "      ; 3\n";
        // The code before DATA takes 28 bytes, so the operand is 28 + 3*2 = 34.
        source += "        MVI B,LOW(DATA" + n + "-BLOCK" + n + ")+STEP*2 ; 2\n";
        source += "LOOP" + n + ":   MOV A,M\n        ADI 'A'-1\n        MOV M,A\n        INX H\n";          // 5
        source += "        DCR B\n        JNZ LOOP" + n + "\n        CALL BLOCK" + n + "\n";                // 7
        source += "        LDA DATA" + n + "+1\n        STA DATA" + n + "+2\n        CPI (STEP+1) MOD 4\n"; // 8
        // The target skips the three bytes of LXI and lands on the MVI.
        source += "        JMP BLOCK" + n + "+3\n";                                                         // 3
        source += "DATA" + n + ":   DB 'TEXT',1,2,3,HIGH($),LOW($)\n";                                      // 9
        source += "        DW BLOCK" + n + ",DATA" + n + ",$,0\n";                                          // 8
        source += "        DB 0,0,0,0,0\n";                                                                 // 5
    }
    for (int row = 0; row < 3; ++row) source += "        DB 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\n";
    source += "        END 8000H\n";
    return source;
}

void assemble_whole_memory(benchmark::State& state)
{
    // Built outside the loop, so that making the text is not timed.
    const std::string source = whole_memory_program();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto program = tavelin::assembler::assemble(source);
        // 40 * 50 + 48 = 2048, so a change to a block's length must be balanced elsewhere or this
        // check reports an error.
        if (program.has_errors() || program.bytes().size() != 2048) state.SkipWithError("the program is not 2 KB");
        bytes = program.bytes().size();
        // The hex text is made inside the timed loop too, and DoNotOptimize keeps the compiler
        // from dropping the unused result.
        benchmark::DoNotOptimize(tavelin::assembler::intel_hex_text(program));
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    // Every source line ends in a newline, so this gives 3 + 40 * 16 + 3 + 1 = 647.
    state.counters["source_lines"] = static_cast<double>(std::count(source.begin(), source.end(), '\n'));
}
BENCHMARK(assemble_whole_memory)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
