#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "machine/user_message.h"

namespace tavelin {

// The lamps of the front panel.
enum class lamp { power, load, save, carry, zero };

// The one way the Qt-free core reaches the window. The window implements it; tests use a recording fake.
class panel_port {
public:
    virtual ~panel_port() = default;

    // Sets the Code of one indicator; position 0..7 left to right: addr(3) addr(2) addr(1) addr(0)
    // reg(1) reg(0) mem(1) mem(0).
    virtual void show_code(int position, std::string_view code) = 0;

    // Fills a lamp lit red or dark red.
    virtual void show_lamp(lamp which, bool lit) = 0;

    // Processes the pending window events once and returns.
    virtual void pump_events() = 0;

    // The calibration timer: started once at start-up; running until its first tick.
    virtual void start_calibration_timer(int interval_ms) = 0;
    virtual bool calibration_timer_running() = 0;
    // The clock the calibration checks its timer and its pumps by: nanoseconds from any fixed start.
    virtual std::int64_t clock_ns()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    // A line about the start-up for whoever started the program (the window writes it on stderr).
    virtual void tell_starter(const user_message&) {}

    // Appends text to the window caption.
    virtual void append_caption(std::string_view text) = 0;

    // Shows the lever of the power switch up (on) or down (off).
    virtual void show_power_switch(bool on) = 0;

    // Shows the lever of the step/auto switch down (step, "ОТЛАДКА") or up (auto, "ПРОГОН").
    virtual void show_step_switch(bool step) = 0;
};

} // namespace tavelin
