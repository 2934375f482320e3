#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "machine/change_log.h"
#include "machine/change_records.h"

namespace tavelin {
namespace {

// Bytes put at the back and forgotten at both ends keep their values and positions while the storage
// grows and the live bytes move down over the forgotten ones many times.
TEST(ChangeLog, KeepsItsBytesThroughGrowthAndMoves)
{
    change_log log;
    std::mt19937 random(3);
    for (int round = 0; round < 20000; ++round) {
        const int count = 1 + static_cast<int>(random() % 300);
        log.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) log.put(static_cast<std::uint8_t>(log.end() * 7));
        if (round % 7 == 0) log.forget_from(log.end() - random() % static_cast<unsigned>(count)); // an undo
        if (log.bytes_in_use() > 4000) log.forget_before(log.begin() + random() % 3000);
        for (std::uint64_t p = log.begin(); p < log.end(); p += 97)
            ASSERT_EQ(log.at(p), static_cast<std::uint8_t>(p * 7)) << "round " << round;
    }
    log.clear();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(log.bytes_in_use(), 0u);
}

// Entries of records of every kind, texts of 0 to 5000 characters among them, are found record by
// record from the back (as a step back reads them) and entry by entry from the front (as the ring
// forgets them), while old ones are forgotten and the storage moves.
TEST(ChangeRecords, EntriesAreFoundFromBothEnds)
{
    const std::size_t text_lengths[] = {0, 1, 3, 4, 126, 127, 128, 300, 5000};
    std::mt19937 random(5);
    change_log log;
    std::deque<std::vector<std::uint64_t>> entries; // each entry's record positions, its start first
    // The positions of what was put from `start` on (a frame in records of its own is several), read
    // forwards.
    const auto note_positions = [&](std::vector<std::uint64_t>& records, std::uint64_t start) {
        for (std::uint64_t p = start; p < log.end(); p += records::record_length(log, p)) records.push_back(p);
    };
    const auto put_record = [&](std::vector<std::uint64_t>& records) {
        const std::uint64_t start = log.end();
        switch (random() % 9) {
        case 0: records::note_cell(log, static_cast<int>(random() % memory_size), "A5"); break;
        case 1: records::note_cell(log, static_cast<int>(random() % memory_size), std::string(text_lengths[random() % 9], 'C')); break;
        case 2: records::note_register(log, 1 + static_cast<int>(random() % 8), "0F"); break;
        case 3: records::note_register(log, 2, std::string(text_lengths[random() % 9], 'R')); break;
        case 4: records::note_alu_result(log, static_cast<std::int32_t>(random() % 3 == 0 ? 70000 : random() % 256)); break;
        case 5: records::note_text(log, records::stack_pointer_field, random() % 2 ? "87FD" : std::string(text_lengths[random() % 9], 'S')); break;
        case 6: records::note_key_code(log, random() % 2 ? "" : "13"); break;
        case 7: records::note_flags(log, static_cast<unsigned>(random() % 16)); break;
        default: records::note_current_register(log, random() % 2 ? register_name::A : register_name::NO); break;
        }
        note_positions(records, start);
    };
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint64_t> records;
        const std::uint64_t start = log.end();
        const bool instruction = random() % 3 != 0;
        if (instruction) // a frame of its own, or in records of their own after a start record (a pc above FFFF)
            records::open_instruction(log, static_cast<std::int32_t>(random() % 4 != 0 ? random() % 0x10000 : 0x10000 + random() % 16),
                                      random() % 16, register_name::C, static_cast<std::int32_t>(random()));
        else
            records::open_entry(log, false);
        note_positions(records, start);
        for (int i = static_cast<int>(random() % 5); i > 0; --i) put_record(records);
        ASSERT_EQ(records::starts_instruction(log, records[0]), instruction);
        entries.push_back(records);

        if (round % 5 == 4) { // a step back: the back entry read from its end
            std::uint64_t p = log.end();
            for (auto expected = entries.back().rbegin(); expected != entries.back().rend(); ++expected) {
                p = records::record_before(log, p);
                ASSERT_EQ(p, *expected);
                ASSERT_EQ(records::starts_entry(log, p), expected + 1 == entries.back().rend());
            }
            log.forget_from(p);
            entries.pop_back();
        }
        while (entries.size() > 40) { // the ring forgets its oldest
            ASSERT_EQ(log.begin(), entries.front()[0]);
            const std::uint64_t end = records::entry_end(log, log.begin());
            entries.pop_front();
            ASSERT_EQ(end, entries.front()[0]);
            log.forget_before(end);
        }
    }
}

} // namespace
} // namespace tavelin
