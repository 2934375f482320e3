#pragma once

// Entries of bytes, newest at the back: the ring the history keeps (forgetting from the front) and the
// stack of undone entries. Each entry carries one mark bit (instruction or move). Positions are
// logical byte counts that only grow; the storage is a power of two that doubles when full.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavelin {

class change_log {
public:
    // Bytes [first, end) of one entry, in logical positions.
    struct span {
        std::uint64_t first;
        std::uint64_t end;
    };

    change_log();

    // Opens a new entry at the back; bytes put from now on belong to it.
    void open_entry(bool mark)
    {
        if (count_ == starts_.size()) [[unlikely]] grow_index();
        starts_[(head_ + count_) & start_mask_] = static_cast<std::uint32_t>(end_ & position_bits) | (mark ? mark_bit : 0);
        ++count_;
    }

    // Makes room for `count` more bytes, so that the puts that follow need no check.
    void reserve(std::size_t count)
    {
        if (end_ - first_ + count > bytes_.size()) [[unlikely]] grow(count);
    }
    void put(std::uint8_t byte) { bytes_[end_++ & byte_mask_] = byte; }
    // Several bytes with room made for them; the storage and the end are read once (a byte store may
    // alias anything, so put after put would reload them).
    template <typename... Bytes>
    void put_bytes(Bytes... bytes)
    {
        reserve(sizeof...(bytes));
        std::uint8_t* const data = bytes_.data();
        const std::uint64_t mask = byte_mask_;
        std::uint64_t end = end_;
        ((data[end++ & mask] = static_cast<std::uint8_t>(bytes)), ...);
        end_ = end;
    }
    std::uint8_t at(std::uint64_t position) const { return bytes_[position & byte_mask_]; }

    std::size_t entries() const { return count_; }
    bool empty() const { return count_ == 0; }
    span back() const;
    span front() const;
    bool back_marked() const { return starts_[(head_ + count_ - 1) & start_mask_] & mark_bit; }
    bool front_marked() const { return starts_[head_] & mark_bit; }
    void drop_back();
    void drop_front();
    void clear();

    std::uint64_t end() const { return end_; }
    // Bytes of storage in use: the entries' bytes and their index.
    std::size_t bytes_in_use() const;

private:
    static constexpr std::uint32_t mark_bit = 0x80000000u;
    static constexpr std::uint64_t position_bits = 0x7FFFFFFFu; // a live entry starts less than 2^31 bytes back

    void grow(std::size_t count);
    void grow_index();
    std::uint64_t start_of(std::size_t entry) const; // entry 0 = the front

    std::vector<std::uint8_t> bytes_;
    std::uint64_t byte_mask_;
    std::uint64_t first_ = 0; // first byte of the front entry
    std::uint64_t end_ = 0;   // one past the last byte put

    std::vector<std::uint32_t> starts_; // every entry's first byte (low 31 bits) and its mark, a ring
    std::size_t start_mask_;
    std::size_t head_ = 0; // ring index of the front entry
    std::size_t count_ = 0;
};

} // namespace tavelin
