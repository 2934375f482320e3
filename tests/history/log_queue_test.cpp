#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <random>

#include "history/log_queue.h"

namespace tavelin {
namespace {

// Records added at the back and forgotten at both ends keep their order and values while the ring
// wraps round and doubles with its start anywhere in it, as a plain double-ended queue does.
TEST(LogQueue, KeepsItsRecordsInOrderThroughWrapsAndGrowth)
{
    log_queue<std::uint32_t> queue;
    std::deque<std::uint32_t> expected;
    std::mt19937 random(7);
    std::uint32_t next = 0;
    for (int round = 0; round < 20000; ++round) {
        const unsigned choice = random() % 20;
        if (choice < 12 || expected.empty()) {
            for (unsigned i = random() % 40; i > 0; --i) {
                queue.add(next);
                expected.push_back(next++);
            }
        } else if (choice < 19) {
            for (unsigned i = random() % 40; i > 0 && !expected.empty(); --i) {
                queue.pop_front();
                expected.pop_front();
            }
        } else {
            const std::size_t kept = random() % (expected.size() + 1);
            queue.keep_first(kept);
            expected.resize(kept);
        }
        ASSERT_EQ(queue.size(), expected.size()) << "round " << round;
        if (expected.empty()) continue;
        ASSERT_EQ(queue.front(), expected.front()) << "round " << round;
        ASSERT_EQ(queue.back(), expected.back()) << "round " << round;
        for (std::size_t i = 0; i < expected.size(); i += 1 + expected.size() / 7)
            ASSERT_EQ(queue[i], expected[i]) << "round " << round << ", record " << i;
    }
    EXPECT_GE(queue.storage_bytes(), 1024 * sizeof(std::uint32_t)); // it grew several times
    queue.clear();
    EXPECT_TRUE(queue.empty());
}

} // namespace
} // namespace tavelin
