#pragma once

// The window's pump lasts a fixed period. What one pass over the event queue costs moves with the host
// (its processor slows and speeds up from one moment to the next, other programs run), while the
// board's pace is a count of pumps calibrated once at start-up. A pump that is done early waits out the
// rest of its period on the clock, so the calibration counts the same pumps at every start and a run's
// pump costs what the calibration's did. A host too slow for the period pumps as fast as it can.

#include <chrono>

namespace tavelin {

class pump_period {
public:
    using clock = std::chrono::steady_clock;

    // Above what a pass costs on an ordinary desktop, including its slow moments (about 1.1 to 1.9 µs
    // here, offscreen and under X); the caption then reads "1 такт = 25мкс.".
    static constexpr clock::duration length = std::chrono::nanoseconds(2500);

    // Called once a pump's work is done: returns once `length` has passed since the previous call
    // returned, which takes in the instructions run between two pumps. After a pause of more than a
    // period (no run, a dialog) it returns at once.
    void wait_out()
    {
        auto now = clock::now();
        const auto due = last_ + length;
        while (now < due) now = clock::now();
        last_ = now;
    }

private:
    clock::time_point last_{};
};

} // namespace tavelin
