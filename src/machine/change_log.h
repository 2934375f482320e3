#pragma once

// Entries of bytes, newest at the back: the history's instructions (forgetting from the front) and the
// stack of undone entries. Each entry carries one mark bit (instruction or move). The bytes lie in one
// piece of storage, oldest first, written through a cursor; when the storage is full the live bytes
// move down over the forgotten ones, or the storage doubles. Positions are logical byte counts that
// only grow.
//
// An entry is a header byte, its bytes and a trailer byte equal to the header: the mark in bit 7, the
// length in the other seven, 0x7F for a long entry whose length is kept aside. So the front entry is
// found from its header and the back one from its trailer, at two bytes an entry. While an entry is
// open its header is a placeholder, written when it closes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

#include "note_room.h"

namespace tavelin {

class change_log {
public:
    // Bytes [first, end) of one entry's contents, in logical positions.
    struct span {
        std::uint64_t first;
        std::uint64_t end;
    };

    // What the run loop may write at one instruction's boundary without a check of its own, once
    // fits_step has said yes: the records closing one instruction and the next one's start.
    static constexpr std::ptrdiff_t step_bytes = 32;

    change_log();

    // Opens a new entry at the back, closing the open one; bytes put from now on belong to it.
    void open_entry(bool mark)
    {
        close_entry();
        room_.cursor = open_entry_at(room_.cursor, mark, 0);
    }
    // Writes the open entry's trailer; nothing when none is open.
    void close_entry()
    {
        if (!open_) return;
        reserve(1);
        room_.cursor = close_entry_at(room_.cursor);
    }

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
    // `count` bytes fit at p; room_at makes room for them (p becomes the cursor) and returns where to
    // write them, which moves when the storage does. set_cursor hands the written end back.
    std::uint8_t* cursor() const { return room_.cursor; }
    // The cursor and its limit for the write paths' quick records, while a run records into this log.
    note_room& room() { return room_; }
    void set_cursor(std::uint8_t* p) { room_.cursor = p; }
    bool fits(const std::uint8_t* p, std::size_t count) const { return limit_ - p >= static_cast<std::ptrdiff_t>(count); }
    std::uint8_t* room_at(std::uint8_t* p, std::size_t count)
    {
        if (limit_ - p >= static_cast<std::ptrdiff_t>(count)) [[likely]] return p;
        room_.cursor = p;
        make_room(count);
        return room_.cursor;
    }

    // The same as open_entry / close_entry with the cursor at p: return the new cursor. open_entry_at
    // also makes room for `count` bytes of the new entry; close_entry_at needs a byte of room at p.
    std::uint8_t* close_entry_at(std::uint8_t* p)
    {
        if (!open_) return p;
        const auto length = static_cast<std::size_t>(p - open_ - 1);
        std::uint8_t header = open_mark_ ? mark_bit : 0;
        if (length < long_length) [[likely]]
            header |= static_cast<std::uint8_t>(length);
        else
            note_long_entry(length, header);
        *open_ = header;
        *p = header;
        open_ = nullptr;
        return p + 1;
    }
    std::uint8_t* open_entry_at(std::uint8_t* p, bool mark, std::size_t count)
    {
        p = room_at(p, count + 1);
        open_ = p;
        open_mark_ = mark;
        ++count_;
        return p + 1;
    }

    // Whether the run loop's step at p fits: step_bytes of room, and the open entry short enough to
    // stay short with them.
    bool fits_step(const std::uint8_t* p) const
    {
        return limit_ - p >= step_bytes && p - open_ < long_length - step_bytes;
    }
    // The run loop's step from one instruction to the next, after fits_step: closes the open entry, an
    // instruction's, at p and opens the next instruction; returns where its bytes go.
    std::uint8_t* next_instruction_at(std::uint8_t* p)
    {
        const auto header = static_cast<std::uint8_t>(mark_bit | (p - open_ - 1));
        *open_ = header;
        *p = header;
        open_ = p + 1;
        ++count_;
        return p + 2;
    }

    std::uint8_t at(std::uint64_t position) const { return bytes_[static_cast<std::size_t>(position - base_)]; }

    std::size_t entries() const { return count_; }
    bool empty() const { return count_ == 0; }
    span back() const;
    span front() const;
    bool back_marked() const;
    bool front_marked() const;
    void drop_back();
    void drop_front();
    void clear();

    std::uint64_t end() const { return base_ + static_cast<std::uint64_t>(room_.cursor - bytes_.data()); }
    // Bytes of storage in use: the entries' bytes with their headers and trailers.
    std::size_t bytes_in_use() const { return static_cast<std::size_t>(end() - first_); }

private:
    static constexpr std::uint8_t mark_bit = 0x80;
    static constexpr std::uint8_t long_length = 0x7F;

    void make_room(std::size_t count);
    void note_long_entry(std::size_t length, std::uint8_t& header);
    std::size_t length_of(std::uint8_t header, bool front) const;
    std::uint8_t* first_byte() const { return const_cast<std::uint8_t*>(bytes_.data()) + (first_ - base_); }

    std::vector<std::uint8_t> bytes_;
    std::uint64_t base_ = 0;  // logical position of bytes_[0]
    std::uint64_t first_ = 0; // first byte of the front entry
    note_room room_;       // its cursor: one past the last byte put
    std::uint8_t* limit_;  // the storage's end
    std::uint8_t* open_ = nullptr; // header of the open entry
    bool open_mark_ = false;
    std::size_t count_ = 0;
    std::deque<std::size_t> long_lengths_; // of the closed long entries, oldest first
};

} // namespace tavelin
