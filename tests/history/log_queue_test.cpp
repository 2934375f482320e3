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

// Records made in the free slots in one piece and then counted (as the history's write paths make old
// values) join the queue in order however the ring lies, the piece never reaching past the ring's end
// or into the oldest record; the piece after the newest record starts right after it.
TEST(LogQueue, RecordsMadeInItsFreeSlotsJoinItInOrder)
{
    log_queue<std::uint32_t> queue;
    std::deque<std::uint32_t> expected;
    std::mt19937 random(11);
    std::uint32_t next = 0;
    for (int round = 0; round < 5000; ++round) {
        if (queue.free_slots_in_one_piece() == 0) queue.make_room();
        const std::size_t piece = queue.free_slots_in_one_piece();
        ASSERT_GT(piece, 0u) << "round " << round;
        ASSERT_LE(piece, queue.room()) << "round " << round;
        if (!expected.empty()) {
            const std::size_t after_back = queue.free_slots_after_back();
            ASSERT_LE(after_back, piece) << "round " << round;
            if (after_back > 0) {
                ASSERT_EQ(queue.free_slots(), &queue.back() + 1) << "round " << round;
            }
        }
        std::uint32_t* const slots = queue.free_slots();
        const std::size_t made = random() % (piece + 1);
        for (std::size_t i = 0; i < made; ++i) {
            slots[i] = next;
            expected.push_back(next++);
        }
        queue.added_in_place(made);
        for (unsigned i = random() % 30; i > 0 && !expected.empty(); --i) {
            queue.pop_front();
            expected.pop_front();
        }
        ASSERT_EQ(queue.size(), expected.size()) << "round " << round;
        for (std::size_t i = 0; i < expected.size(); i += 1 + expected.size() / 7)
            ASSERT_EQ(queue[i], expected[i]) << "round " << round << ", record " << i;
    }
}

} // namespace
} // namespace tavelin
