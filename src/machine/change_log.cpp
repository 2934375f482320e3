#include "change_log.h"

namespace tavelin {

namespace {
constexpr std::size_t initial_bytes = 1u << 12;
} // namespace

change_log::change_log()
    : bytes_(initial_bytes), room_{bytes_.data(), bytes_.data() + initial_bytes - note_room::quick_bytes},
      limit_(bytes_.data() + initial_bytes)
{
}

// Moves the live bytes down over the forgotten ones when they are at least as many, else into storage
// twice as large (or as large as needed); the cursor and the open entry move with them.
void change_log::make_room(std::size_t count)
{
    std::uint8_t* const first = first_byte();
    const auto live = static_cast<std::size_t>(room_.cursor - first);
    const std::size_t needed = live + count;
    const auto dead = static_cast<std::size_t>(first - bytes_.data());
    if (dead >= live && needed <= bytes_.size()) {
        std::memmove(bytes_.data(), first, live);
    } else {
        std::size_t size = bytes_.size() * 2;
        while (size < needed) size *= 2;
        std::vector<std::uint8_t> grown(size);
        std::memcpy(grown.data(), first, live);
        bytes_.swap(grown);
    }
    const std::ptrdiff_t open_offset = open_ ? open_ - first : 0;
    base_ = first_;
    room_.cursor = bytes_.data() + live;
    limit_ = bytes_.data() + bytes_.size();
    room_.quick_limit = limit_ - note_room::quick_bytes;
    if (open_) open_ = bytes_.data() + open_offset;
}

void change_log::note_long_entry(std::size_t length, std::uint8_t& header)
{
    header |= long_length;
    long_lengths_.push_back(length);
}

std::size_t change_log::length_of(std::uint8_t header, bool front) const
{
    const std::size_t length = header & long_length;
    if (length != long_length) return length;
    return front ? long_lengths_.front() : long_lengths_.back();
}

change_log::span change_log::back() const
{
    const std::uint64_t end_position = end();
    if (open_) return {end_position - static_cast<std::uint64_t>(room_.cursor - open_) + 1, end_position};
    const std::size_t length = length_of(room_.cursor[-1], false);
    return {end_position - 1 - length, end_position - 1};
}

change_log::span change_log::front() const
{
    std::uint8_t* const first = first_byte();
    if (first == open_) return {first_ + 1, end()};
    const std::size_t length = length_of(*first, true);
    return {first_ + 1, first_ + 1 + length};
}

bool change_log::back_marked() const { return open_ ? open_mark_ : (room_.cursor[-1] & mark_bit) != 0; }

bool change_log::front_marked() const
{
    std::uint8_t* const first = first_byte();
    return first == open_ ? open_mark_ : (*first & mark_bit) != 0;
}

void change_log::drop_back()
{
    if (open_) {
        room_.cursor = open_;
        open_ = nullptr;
    } else {
        const std::uint8_t trailer = room_.cursor[-1];
        const std::size_t length = length_of(trailer, false);
        if ((trailer & long_length) == long_length) long_lengths_.pop_back();
        room_.cursor -= length + 2;
    }
    --count_;
}

void change_log::drop_front()
{
    std::uint8_t* const first = first_byte();
    if (first == open_) {
        clear();
        return;
    }
    const std::size_t length = length_of(*first, true);
    if ((*first & long_length) == long_length) long_lengths_.pop_front();
    first_ += length + 2;
    --count_;
}

void change_log::clear()
{
    base_ = first_ = end();
    room_.cursor = bytes_.data();
    open_ = nullptr;
    count_ = 0;
    long_lengths_.clear();
}

} // namespace tavelin
