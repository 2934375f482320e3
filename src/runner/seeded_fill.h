#pragma once

// A random source for the fill of INI that gives the same numbers for the same seed on every machine
// and with every standard library: SplitMix64, whose every step is fixed 64-bit integer arithmetic.
// Each number is a multiple of 2^-32, so the digit rule's r * 14 + 1 is exact in a double and rounds
// the same everywhere.

#include <cstdint>

namespace tavelin::runner {

class seeded_fill {
public:
    explicit seeded_fill(std::uint64_t seed) noexcept : state_(seed) {}

    // The next number, uniform in [0, 1).
    double operator()() noexcept
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        z ^= z >> 31;
        return static_cast<double>(z >> 32) * (1.0 / 4294967296.0);
    }

private:
    std::uint64_t state_;
};

} // namespace tavelin::runner
