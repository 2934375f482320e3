#pragma once

// A port that batches a run's writes to the panel. After every instruction the run loop sets the carry
// and zero lamps and copies the display buffer to the indicators; here those writes are held and handed
// to the window just before its next pump, and only the ones that changed since the pump before. The
// window holds the same codes and lamps at every pump as if each write had reached it at once, while an
// instruction that does not pump costs a few comparisons instead of ten calls into the window.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "machine/machine_state.h"
#include "machine/panel_port.h"

namespace tavelin {

class batching_port final : public panel_port {
public:
    explicit batching_port(panel_port& window) noexcept : window_(window) {}

    // The run loop's writes of one instruction: the flag lamps, then the display buffer's codes.
    // The lamps held are compared with the lamps handed over at the next pump, not here: every
    // instruction that takes time pumps, so at most one instruction's lamps are held between two pumps,
    // and two stores here do what a comparison per instruction did.
    void hold_flag_lamps(bool carry, bool zero) noexcept
    {
        lamps_[carry_lamp] = static_cast<std::uint8_t>(carry);
        lamps_[zero_lamp] = static_cast<std::uint8_t>(zero);
    }
    void hold_display(const machine& m)
    {
        // No write into the buffer since the last look: the codes held are its codes. Checked in line,
        // since most instructions write no cell of the buffer.
        if (m.display_writes.value() == display_writes_seen_) return;
        hold_display_cells(m);
    }

    // Hands everything held to the window, changed or not: the end of a run, after which the window
    // may have been written by others (a key's handler) and must hold the run's last picture.
    void hand_over_all();

    // panel_port: codes and the flag lamps are held, everything else goes straight to the window.
    void show_code(int position, std::string_view code) override;
    void show_lamp(lamp which, bool lit) override;
    void pump_events() override
    {
        if (changed_codes_ != 0 || lamps_ != handed_lamps_) hand_over_changes();
        window_.pump_events();
    }
    void start_calibration_timer(int interval_ms) override { window_.start_calibration_timer(interval_ms); }
    bool calibration_timer_running() override { return window_.calibration_timer_running(); }
    std::int64_t clock_ns() override { return window_.clock_ns(); }
    void tell_starter(const user_message& line) override { window_.tell_starter(line); }
    void append_caption(std::string_view text) override { window_.append_caption(text); }
    void show_power_switch(bool on) override { window_.show_power_switch(on); }
    void show_step_switch(bool step) override { window_.show_step_switch(step); }

private:
    static constexpr std::size_t carry_lamp = 0;
    static constexpr std::size_t zero_lamp = 1;

    // Every code comes from a cell of the buffer: two characters at most.
    void hold_code(int position, cell_text code)
    {
        const auto bit = static_cast<std::uint8_t>(1u << position);
        cell_text& held = codes_[static_cast<std::size_t>(position)];
        if ((held_codes_ & bit) && held == code) return;
        held = code;
        held_codes_ |= bit;
        changed_codes_ |= bit;
    }
    void hand_over_changes();
    void hold_display_cells(const machine& m);

    panel_port& window_;
    std::array<cell_text, display_buffer_size> codes_{};
    std::uint8_t held_codes_ = 0; // the codes held at least once
    // m.display_writes when hold_display last ran, or a count no machine has (one bit wider than the
    // count) before the first time, so that the one comparison per instruction also tells that.
    static constexpr std::uint64_t never_held = std::uint64_t{1} << 32;
    std::uint64_t display_writes_seen_ = never_held;
    // Lamps held and handed over, carry then zero: 0 dark, 1 lit, none_held before the run's first
    // instruction. A code or lamp that was never held is never handed over: until then the window keeps
    // what it showed before the run.
    static constexpr std::uint8_t none_held = 2;
    std::array<std::uint8_t, 2> lamps_{none_held, none_held};
    std::array<std::uint8_t, 2> handed_lamps_{none_held, none_held};
    std::uint8_t changed_codes_ = 0;
};

} // namespace tavelin
