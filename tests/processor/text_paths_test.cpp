#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "machine/text_paths.h"
#include "support/random_programs.h"

namespace tavelin::testing {
namespace {

// The invariant port that also keeps the whole machine as it is at every pump.
class state_recorder : public invariant_port {
public:
    std::vector<machine_state> states;
    using invariant_port::invariant_port;
    void pump_events() override
    {
        states.push_back(m);
        invariant_port::pump_events();
    }
};

struct recorded_run {
    std::vector<machine_state> states; // at every pump, then once the run has ended
    std::string violation;
};

recorded_run run_with(std::mt19937 random, bool text_paths)
{
    text_paths_only = text_paths;
    machine_state m;
    state_recorder port(m);
    load_random_program(m, random);
    port.reset_after_pumps = 150;
    button_run_MouseDown(m, port);
    text_paths_only = false;
    port.states.push_back(m);
    return {std::move(port.states), port.violation};
}

// Every fast path of a run (bytes in place, numeric addresses, the opcode and parity tables, the
// display held between pumps) gives the machine the text paths give it, at every pump of hundreds of
// random programs and at their ends, whole state against whole state.
TEST(TextPaths, FastPathsGiveTheMachineTheTextPathsGive)
{
    std::mt19937 seeds(1722);
    long pumps = 0;
    for (int program = 0; program < 300; ++program) {
        const std::mt19937 random(seeds());
        const recorded_run fast = run_with(random, false);
        const recorded_run text = run_with(random, true);
        ASSERT_EQ(fast.violation, "") << "program " << program;
        ASSERT_EQ(fast.states.size(), text.states.size()) << "program " << program;
        for (std::size_t i = 0; i < fast.states.size(); ++i)
            ASSERT_TRUE(fast.states[i] == text.states[i]) << "program " << program << ", pump " << i + 1;
        pumps += static_cast<long>(fast.states.size());
    }
    EXPECT_GT(pumps, 300 * 20); // the programs ran for a while, most until the reset
}

} // namespace
} // namespace tavelin::testing
