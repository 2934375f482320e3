#include "change_log.h"

namespace tavelin {

namespace {
constexpr std::size_t initial_bytes = 1u << 12;
constexpr std::size_t initial_entries = 1u << 8;
} // namespace

change_log::change_log()
    : bytes_(initial_bytes), byte_mask_(initial_bytes - 1), starts_(initial_entries), start_mask_(initial_entries - 1)
{
}

std::uint64_t change_log::start_of(std::size_t entry) const
{
    const std::uint64_t low = starts_[(head_ + entry) & start_mask_] & position_bits;
    return end_ - ((end_ - low) & position_bits);
}

void change_log::grow_index()
{
    std::vector<std::uint32_t> grown(starts_.size() * 2);
    for (std::size_t i = 0; i < count_; ++i) grown[i] = starts_[(head_ + i) & start_mask_];
    starts_.swap(grown);
    start_mask_ = starts_.size() - 1;
    head_ = 0;
}

void change_log::grow(std::size_t count)
{
    std::size_t size = bytes_.size();
    while (end_ - first_ + count > size) size *= 2;
    std::vector<std::uint8_t> grown(size);
    const std::uint64_t mask = size - 1;
    for (std::uint64_t p = first_; p != end_; ++p) grown[p & mask] = bytes_[p & byte_mask_];
    bytes_.swap(grown);
    byte_mask_ = mask;
}

change_log::span change_log::back() const
{
    return {start_of(count_ - 1), end_};
}

change_log::span change_log::front() const
{
    return {first_, count_ > 1 ? start_of(1) : end_};
}

void change_log::drop_back()
{
    end_ = start_of(count_ - 1);
    --count_;
    if (count_ == 0) first_ = end_;
}

void change_log::drop_front()
{
    first_ = count_ > 1 ? start_of(1) : end_;
    head_ = (head_ + 1) & start_mask_;
    --count_;
}

void change_log::clear()
{
    first_ = end_;
    count_ = 0;
    head_ = 0;
}

std::size_t change_log::bytes_in_use() const
{
    return static_cast<std::size_t>(end_ - first_) + count_ * sizeof(std::uint32_t);
}

} // namespace tavelin
