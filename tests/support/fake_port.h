#pragma once

// A recording panel_port for tests of the Qt-free core: keeps the last code of every indicator and
// the state of every lamp, counts pumps, and runs scheduled actions "during" a given pump, which is how
// a key pressed while a program runs is tested without a window. Its clock moves only with the pumps,
// each taking pump_time (and what extra_time adds, the host holding one up); its calibration timer
// ticks once its interval has passed on that clock, as late as late_ticks says.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "machine/panel_port.h"

namespace tavelin::testing {

class fake_port : public panel_port {
public:
    std::array<std::string, 8> codes{"00", "00", "00", "00", "00", "00", "00", "00"};
    std::map<lamp, bool> lamps;
    long pumps = 0;
    int code_writes = 0;
    std::string caption;
    std::int64_t clock = 0;                            // nanoseconds
    std::int64_t pump_time = 5000;                     // a pump's nanoseconds: 100000 pumps in the 500 ms interval
    std::function<std::int64_t(long pump)> extra_time; // what pump number `pump` takes besides
    std::vector<std::int64_t> late_ticks;              // per start of the calibration timer in turn: ns it ticks late
    int calibration_starts = 0;
    std::int64_t calibration_due = -1; // the clock at which the running timer ticks
    int calibration_interval = 0;
    std::vector<std::string> starter_lines; // told to the starter, in English
    bool power_switch_on = false;           // lever shown by the power switch
    bool step_switch_step = true;           // lever shown by the step/auto switch
    int switch_writes = 0;                  // calls of show_power_switch and show_step_switch

    // Runs action during pump number `pump` (1-based, counted from the creation of the port).
    void at_pump(long pump, std::function<void()> action) { actions_.emplace(pump, std::move(action)); }

    // Runs action during the next pump from now plus `after` (1 = the very next pump).
    void after_pumps(long after, std::function<void()> action) { at_pump(pumps + after, std::move(action)); }

    // Stops every scheduled action from running.
    void clear_actions() { actions_.clear(); }

    void show_code(int position, std::string_view code) override
    {
        codes.at(static_cast<std::size_t>(position)) = std::string(code);
        ++code_writes;
    }
    void show_lamp(lamp which, bool lit) override { lamps[which] = lit; }
    void pump_events() override
    {
        ++pumps;
        clock += pump_time + (extra_time ? extra_time(pumps) : 0);
        auto range = actions_.equal_range(pumps);
        std::multimap<long, std::function<void()>> due(range.first, range.second);
        actions_.erase(range.first, range.second);
        for (auto& [pump, action] : due) action();
    }
    void start_calibration_timer(int interval_ms) override
    {
        calibration_interval = interval_ms;
        const auto start = static_cast<std::size_t>(calibration_starts++);
        calibration_due =
            clock + std::int64_t{interval_ms} * 1'000'000 + (start < late_ticks.size() ? late_ticks[start] : 0);
    }
    bool calibration_timer_running() override { return calibration_due >= 0 && clock < calibration_due; }
    std::int64_t clock_ns() override { return clock; }
    void tell_starter(const user_message& line) override { starter_lines.push_back(line.english()); }
    void append_caption(std::string_view text) override { caption += text; }
    void show_power_switch(bool on) override
    {
        power_switch_on = on;
        ++switch_writes;
    }
    void show_step_switch(bool step) override
    {
        step_switch_step = step;
        ++switch_writes;
    }

    bool lamp_lit(lamp which) const
    {
        auto it = lamps.find(which);
        return it != lamps.end() && it->second;
    }

    // The eight codes joined, for compact comparisons: "7F5B3F3F00004F79".
    std::string joined_codes() const
    {
        std::string all;
        for (const auto& code : codes) all += code;
        return all;
    }

private:
    std::multimap<long, std::function<void()>> actions_;
};

} // namespace tavelin::testing
