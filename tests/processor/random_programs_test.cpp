#include <gtest/gtest.h>

#include "support/random_programs.h"

namespace tavelin::testing {
namespace {

// Thousands of random memory images, each run until the reset key stops it: no crash, no sanitizer
// report, and the machine's texts keep their shape after every instruction.
TEST(RandomPrograms, KeepTheMachineSoundUntilReset)
{
    std::mt19937 random(20261222);
    for (int program = 0; program < 3000; ++program) {
        const std::string violation = run_random_program(random, 200);
        ASSERT_EQ(violation, "") << "program " << program;
    }
}

} // namespace
} // namespace tavelin::testing
