#pragma once

// A queue of small records in one piece of storage, for the instruction log: added at the back,
// forgotten at both ends, read by position from the front. Forgetting the front only moves a start
// index; when the storage is full the kept records move down over the forgotten ones, as long as those
// are at least as many, or the storage doubles. Emptying keeps the storage, for the next history.

#include <algorithm>
#include <cstddef>
#include <new>
#include <type_traits>
#include <vector>

namespace tavelin {

template <typename T>
class log_queue {
    static_assert(std::is_trivially_copyable_v<T>, "records are copied as bytes and made over old ones");

public:
    std::size_t size() const noexcept { return end_ - first_; }
    bool empty() const noexcept { return end_ == first_; }

    T& operator[](std::size_t i) noexcept { return storage_[first_ + i]; }
    const T& operator[](std::size_t i) const noexcept { return storage_[first_ + i]; }
    T& front() noexcept { return storage_[first_]; }
    T& back() noexcept { return storage_[end_ - 1]; }

    // A new record at the back, made in place from the arguments.
    template <typename... Arguments>
    T& add(const Arguments&... arguments)
    {
        if (end_ == room_) [[unlikely]] make_room();
        return *::new (static_cast<void*>(&storage_[end_++])) T(arguments...);
    }

    void pop_front() noexcept { ++first_; }
    // Keeps the first `count` records.
    void keep_first(std::size_t count) noexcept { end_ = first_ + count; }
    void clear() noexcept { first_ = end_ = 0; }

private:
    [[gnu::noinline]] void make_room()
    {
        const std::size_t kept = size();
        if (first_ < kept || storage_.empty()) storage_.resize(std::max<std::size_t>(64, storage_.size() * 2));
        room_ = storage_.size();
        std::copy(storage_.begin() + static_cast<std::ptrdiff_t>(first_), storage_.begin() + static_cast<std::ptrdiff_t>(end_),
                  storage_.begin());
        first_ = 0;
        end_ = kept;
    }

    std::vector<T> storage_;
    std::size_t first_ = 0; // the oldest record kept
    std::size_t end_ = 0;   // one past the newest
    std::size_t room_ = 0;  // storage_.size(), kept at hand
};

} // namespace tavelin
