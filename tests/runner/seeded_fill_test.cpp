#include <gtest/gtest.h>

#include <cmath>

#include "machine/memory.h"
#include "runner/seeded_fill.h"

namespace tavelin::runner {
namespace {

std::string fill_of(std::uint64_t seed)
{
    machine m;
    initialise(m, seeded_fill(seed));
    std::string all;
    for (const cell_text& content : m.memory) all += content;
    return all;
}

TEST(SeededFill, GivesTheSameNumbersOnEveryMachine)
{
    // Fixed integer arithmetic: these are the first numbers of seed 1 everywhere.
    seeded_fill fill(1);
    EXPECT_EQ(fill(), 0x910a2dec / 4294967296.0);
    EXPECT_EQ(fill(), 0xbeeb8da1 / 4294967296.0);
}

TEST(SeededFill, SameSeedSameFillAnotherSeedAnother)
{
    EXPECT_EQ(fill_of(1), fill_of(1));
    EXPECT_NE(fill_of(1), fill_of(2));
    EXPECT_EQ(fill_of(1).substr(0, 8), "9BF77CD8"); // cells 8000..8003 of seed 1, everywhere
}

TEST(SeededFill, KeepsTheDigitsOfTheFill)
{
    // No 0 digit, and 1 and F half as often as the others.
    std::array<int, 16> counts{};
    seeded_fill fill(7);
    for (int i = 0; i < 140000; ++i) ++counts[static_cast<std::size_t>(std::nearbyint(fill() * 14.0 + 1.0))];
    EXPECT_EQ(counts[0], 0);
    for (int digit = 2; digit <= 14; ++digit) EXPECT_NEAR(counts[static_cast<std::size_t>(digit)], 10000, 400) << digit;
    EXPECT_NEAR(counts[1], 5000, 300);
    EXPECT_NEAR(counts[15], 5000, 300);
}

} // namespace
} // namespace tavelin::runner
