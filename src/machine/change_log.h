#pragma once

// Bytes kept newest at the back: the history's records (forgetting from the front) and the stack of
// undone ones. The bytes lie in one piece of storage, oldest first, written through a cursor; when the
// storage is full the live bytes move down over the forgotten ones, or the storage doubles. Positions
// are logical byte counts that only grow. What the bytes mean, and where one entry ends and the next
// begins, is the records' business (change_records.h).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "note_room.h"

namespace tavelin {

class change_log {
public:
    change_log();

    // Makes room for `count` more bytes, so that the puts that follow need no check.
    void reserve(std::size_t count)
    {
        if (limit_ - room_.cursor < static_cast<std::ptrdiff_t>(count)) [[unlikely]] make_room(count);
    }
    void put(std::uint8_t byte) { *room_.cursor++ = byte; }
    // Several bytes with room made for them.
    template <typename... Bytes>
    void put_bytes(Bytes... bytes)
    {
        reserve(sizeof...(bytes));
        std::uint8_t* p = room_.cursor;
        ((*p++ = static_cast<std::uint8_t>(bytes)), ...);
        room_.cursor = p;
    }

    // The cursor itself, for encoders that store several records with one check: fits says whether
    // `count` bytes fit at p. set_cursor hands the written end back.
    std::uint8_t* cursor() const { return room_.cursor; }
    void set_cursor(std::uint8_t* p) { room_.cursor = p; }
    bool fits(const std::uint8_t* p, std::size_t count) const { return limit_ - p >= static_cast<std::ptrdiff_t>(count); }
    // The cursor and its limit for the write paths' quick records, while a run records into this log.
    note_room& room() { return room_; }

    std::uint8_t at(std::uint64_t position) const { return bytes_[static_cast<std::size_t>(position - base_)]; }
    // Four bytes from `position`, the lowest first.
    std::uint32_t word_at(std::uint64_t position) const
    {
        std::uint32_t word = 0;
        for (int i = 3; i >= 0; --i) word = word << 8 | at(position + static_cast<std::uint64_t>(i));
        return word;
    }

    // Logical positions of the oldest byte kept and one past the newest.
    std::uint64_t begin() const { return first_; }
    std::uint64_t end() const { return base_ + static_cast<std::uint64_t>(room_.cursor - bytes_.data()); }
    bool empty() const { return begin() == end(); }
    // Forgets the bytes before `position`, or from `position` on; both between begin() and end().
    void forget_before(std::uint64_t position) { first_ = position; }
    void forget_from(std::uint64_t position) { room_.cursor = bytes_.data() + (position - base_); }
    void clear();

    // Bytes of storage in use.
    std::size_t bytes_in_use() const { return static_cast<std::size_t>(end() - first_); }

private:
    void make_room(std::size_t count);
    std::uint8_t* first_byte() const { return const_cast<std::uint8_t*>(bytes_.data()) + (first_ - base_); }

    std::vector<std::uint8_t> bytes_;
    std::uint64_t base_ = 0;  // logical position of bytes_[0]
    std::uint64_t first_ = 0; // the oldest byte kept
    note_room room_;          // its cursor: one past the last byte put
    std::uint8_t* limit_;     // the storage's end
};

} // namespace tavelin
