#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "machine/change_log.h"

namespace tavelin {
namespace {

std::vector<std::uint8_t> bytes_of(const change_log& log, change_log::span s)
{
    std::vector<std::uint8_t> bytes;
    for (std::uint64_t p = s.first; p < s.end; ++p) bytes.push_back(log.at(p));
    return bytes;
}

void put_entry(change_log& log, std::uint8_t value, int length)
{
    log.open_entry(value % 3 == 0);
    log.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) log.put(value);
}

// Entries pushed at the back and dropped at both ends keep their bytes while the storage grows and
// the positions wrap round it many times; each keeps its mark.
TEST(ChangeLog, KeepsEveryEntryThroughGrowthAndWrapping)
{
    change_log log;
    std::uint8_t next = 0;
    std::uint8_t oldest = 0;
    for (int round = 0; round < 20000; ++round) {
        put_entry(log, next, 1 + next % 37);
        ++next;
        if (log.entries() > 200) {
            ASSERT_EQ(bytes_of(log, log.front()), std::vector<std::uint8_t>(1 + oldest % 37, oldest));
            ASSERT_EQ(log.front_marked(), oldest % 3 == 0);
            log.drop_front();
            ++oldest;
        }
        if (round % 7 == 0) { // an undo takes the newest away
            --next;
            ASSERT_EQ(bytes_of(log, log.back()), std::vector<std::uint8_t>(1 + next % 37, next));
            ASSERT_EQ(log.back_marked(), next % 3 == 0);
            log.drop_back();
        }
    }
    EXPECT_EQ(log.entries(), static_cast<std::size_t>(static_cast<std::uint8_t>(next - oldest)));
    EXPECT_EQ(bytes_of(log, log.back()), std::vector<std::uint8_t>(1 + (next - 1) % 37, static_cast<std::uint8_t>(next - 1)));
}

// Entries too long for their header's seven bits (127 bytes and more) mixed with short ones: each is
// found again from either end, while old ones are dropped and the storage moves.
TEST(ChangeLog, LongEntriesAreFoundFromBothEnds)
{
    const int lengths[] = {126, 127, 128, 0, 300, 1, 5000, 127, 2};
    constexpr int count = sizeof lengths / sizeof lengths[0];
    change_log log;
    int oldest = 0;
    for (int round = 0; round < 40 * count; ++round) {
        put_entry(log, static_cast<std::uint8_t>(round), lengths[round % count]);
        if (round % 5 == 4) { // an undo, then the same entry again
            ASSERT_EQ(bytes_of(log, log.back()),
                      std::vector<std::uint8_t>(static_cast<std::size_t>(lengths[round % count]), static_cast<std::uint8_t>(round)));
            ASSERT_EQ(log.back_marked(), static_cast<std::uint8_t>(round) % 3 == 0);
            log.drop_back();
            put_entry(log, static_cast<std::uint8_t>(round), lengths[round % count]);
        }
        if (log.entries() > 6) {
            ASSERT_EQ(bytes_of(log, log.front()),
                      std::vector<std::uint8_t>(static_cast<std::size_t>(lengths[oldest % count]), static_cast<std::uint8_t>(oldest)));
            ASSERT_EQ(log.front_marked(), static_cast<std::uint8_t>(oldest) % 3 == 0);
            log.drop_front();
            ++oldest;
        }
    }
    while (!log.empty()) {
        ASSERT_EQ(bytes_of(log, log.front()).size(), static_cast<std::size_t>(lengths[oldest % count]));
        log.drop_front();
        ++oldest;
    }
    EXPECT_EQ(log.bytes_in_use(), 0u);
}

TEST(ChangeLog, AnEmptyEntryHasNoBytesAndClearingLeavesNone)
{
    change_log log;
    log.open_entry(false);
    put_entry(log, 7, 3);
    log.open_entry(false);
    EXPECT_EQ(log.entries(), 3u);
    EXPECT_EQ(log.back().first, log.back().end);
    log.drop_back();
    EXPECT_EQ(bytes_of(log, log.back()), (std::vector<std::uint8_t>{7, 7, 7}));
    EXPECT_EQ(log.front().first, log.front().end);
    log.clear();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(log.bytes_in_use(), 0u);
}

} // namespace
} // namespace tavelin
