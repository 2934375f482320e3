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
// twice as large (or as large as needed); the cursor moves with them.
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
    base_ = first_;
    room_.cursor = bytes_.data() + live;
    limit_ = bytes_.data() + bytes_.size();
    room_.quick_limit = limit_ - note_room::quick_bytes;
}

void change_log::clear()
{
    base_ = first_ = end();
    room_.cursor = bytes_.data();
}

} // namespace tavelin
