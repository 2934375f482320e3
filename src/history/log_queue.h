#pragma once

// A queue of small records for the instruction log: added at the back, forgotten at both ends, read by
// position from the front. The records lie in a ring of storage whose size is a power of two, found by
// counts of records added and forgotten: forgetting the oldest only counts it, and a full ring doubles,
// its records copied in order. Emptying keeps the storage, for the next history.

#include <cstddef>
#include <new>
#include <type_traits>
#include <vector>

namespace tavelin {

template <typename T>
class log_queue {
    static_assert(std::is_trivially_copyable_v<T>, "records are copied as bytes and made over old ones");

public:
    log_queue() : ring_(64), mask_(ring_.size() - 1) {}

    std::size_t size() const noexcept { return end_ - first_; }
    bool empty() const noexcept { return end_ == first_; }

    T& operator[](std::size_t i) noexcept { return ring_[(first_ + i) & mask_]; }
    const T& operator[](std::size_t i) const noexcept { return ring_[(first_ + i) & mask_]; }
    T& front() noexcept { return ring_[first_ & mask_]; }
    T& back() noexcept { return ring_[(end_ - 1) & mask_]; }

    // A new record at the back, made in place from the arguments. In line and without a call but a full
    // ring's, so that it needs no registers saved.
    template <typename... Arguments>
    void add(Arguments... arguments)
    {
        if (end_ - first_ > mask_) [[unlikely]]
            return add_to_grown(arguments...);
        ::new (static_cast<void*>(&ring_[end_ & mask_])) T(arguments...);
        ++end_;
    }

    // Records that fit before the ring must grow, a record added in room made for it without a check,
    // and room made for one more.
    std::size_t room() const noexcept { return ring_.size() - size(); }
    template <typename... Arguments>
    T& add_in_room(Arguments... arguments)
    {
        T* const made = ::new (static_cast<void*>(&ring_[end_ & mask_])) T(arguments...);
        ++end_;
        return *made;
    }
    void make_room()
    {
        if (room() == 0) grow();
    }

    // The free slots after the newest record that lie in one piece, up to the ring's end or its oldest
    // record, for records made there in place and then counted as added.
    T* free_slots() noexcept { return &ring_[end_ & mask_]; }
    std::size_t free_slots_in_one_piece() const noexcept
    {
        const std::size_t to_end = ring_.size() - (end_ & mask_);
        return room() < to_end ? room() : to_end;
    }
    void added_in_place(std::size_t count) noexcept { end_ += count; }
    // The free slots right after the newest record in one piece (none when it lies at the ring's end).
    std::size_t free_slots_after_back() const noexcept
    {
        const std::size_t to_end = ring_.size() - 1 - ((end_ - 1) & mask_);
        return room() < to_end ? room() : to_end;
    }

    void pop_front() noexcept { ++first_; }
    // Keeps the first `count` records.
    void keep_first(std::size_t count) noexcept { end_ = first_ + count; }
    void clear() noexcept { first_ = end_ = 0; }

    // Bytes of storage the ring holds.
    std::size_t storage_bytes() const noexcept { return ring_.size() * sizeof(T); }

private:
    template <typename... Arguments>
    [[gnu::noinline]] void add_to_grown(Arguments... arguments)
    {
        grow();
        add_in_room(arguments...);
    }

    void grow()
    {
        const std::size_t count = size();
        std::vector<T> grown(ring_.size() * 2);
        for (std::size_t i = 0; i < count; ++i) grown[i] = (*this)[i];
        ring_.swap(grown);
        mask_ = ring_.size() - 1;
        first_ = 0;
        end_ = count;
    }

    std::vector<T> ring_;
    std::size_t mask_;      // ring_.size() - 1
    std::size_t first_ = 0; // the oldest record kept, counted from the first ever added
    std::size_t end_ = 0;   // one past the newest, counted the same way
};

} // namespace tavelin
