// One of core_bench's mixes run a few times on the same board as core_bench's (a port that does
// nothing, one pump per instruction, no history), for counting the host instructions the run loop
// spends per emulated instruction under callgrind, which a timing cannot give as steadily. Under
//
//   valgrind --tool=callgrind --toggle-collect='tavelin::button_run_MouseDown(tavelin::machine&,
//       tavelin::panel_port&)' build/bench/callgrind_mix countdown 3
//
// (one line) callgrind counts only inside the runs; their Ir over the instructions printed here is the
// figure. The toggle names one overload alone, since it calls the other and a second toggle would stop
// the count. bench/callgrind_mixes.sh does this for every mix. With `recording` after the runs, a
// history records every instruction as core_bench's recording:1 does, after one run outside the count
// (through the other overload) has grown its storage, which core_bench's runs find grown too.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "history/instruction_history.h"
#include "machine/memory.h"
#include "machine/registers.h"
#include "processor/execution.h"

#include "core_mixes.h"
#include "counting_port.h"

int main(int argc, char** argv)
{
    using namespace tavelin;
    const std::string_view name = argc > 1 ? argv[1] : "";
    const int runs = argc > 2 ? std::atoi(argv[2]) : 1;
    const bool recording = argc > 3 && std::string_view(argv[3]) == "recording";
    const bench::mix* program = nullptr;
    for (const bench::mix& each : bench::mixes)
        if (name == each.name) program = &each;
    if (!program || runs < 1) {
        std::fprintf(stderr, "usage: callgrind_mix MIX [RUNS [recording]]; MIX is one of:");
        for (const bench::mix& each : bench::mixes) std::fprintf(stderr, " %s", each.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    const std::vector<std::string> image = program->image();
    machine m;
    counting_port port;
    start_bench_board(m);
    instruction_history history;
    const auto run_once = [&](bool counted) {
        std::transform(image.begin(), image.end(), m.memory.begin(), cell_text::fitted);
        history.forget(); // what the copy overwrote is not part of any instruction
        cell(m, program->start, "");
        breakpoint_set none;
        if (counted)
            button_run_MouseDown(m, port);
        else
            button_run_MouseDown(m, port, none);
    };
    if (recording) {
        history.attach(m);
        run_once(false);
        port.pumps = 0;
    }
    for (int run = 0; run < runs; ++run) run_once(true);
    // With one pump per instruction the pumps count the instructions (see counting_port.h).
    std::printf("%s: %lld instructions in %d runs\n", program->name, static_cast<long long>(port.pumps), runs);
    return 0;
}
