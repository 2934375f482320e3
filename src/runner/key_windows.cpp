/*
 * Plays key presses and releases into the machine as a run reaches their instruction counts. The
 * constructor turns each window into a press event and, if it ends, a release event, sorted by
 * count. at() then works through them with an index that only moves forward, and returns the count
 * at which it is next needed.
 */
#include "key_windows.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "machine/hex_text.h"
#include "monitor/keypad.h"
#include "processor/execution.h"

namespace tavelin::runner {

namespace {

void press(machine& m, panel_port& port, const std::string& key)
{
    struct named_press {
        std::string_view name;
        void (*press)(machine&, panel_port&);
    };
    static constexpr std::array<named_press, 8> command_keys{{
        {"NEXT", button_next_MouseDown},
        {"MEM", button_mem_MouseDown},
        {"REG", button_reg_MouseDown},
        {"ADDR", button_addr_MouseDown},
        {"CLR", button_clr_MouseDown},
        {"BRK", button_brk_MouseDown},
        {"STEP", button_step_MouseDown},
        {"RUN", button_run_MouseDown},
    }};
    // One-character names are the hex digits; longer ones are looked up in the table, and a name
    // found in neither place does nothing.
    if (key.size() == 1) {
        button_hex_MouseDown(m, port, hex_digit_value(key[0]));
        return;
    }
    for (const auto& [name, handler] : command_keys)
        if (name == key) return handler(m, port);
}

} // namespace

key_schedule::key_schedule(machine& m, panel_port& port, const std::vector<key_window>& windows) : m_(m), port_(port)
{
    for (const key_window& window : windows) {
        events_.push_back({window.at, true, window.key});
        if (window.until) events_.push_back({*window.until, false, window.key});
    }
    // button_MouseUp is not told which key, so for windows 0 to 100 and 100 to 200 the release at
    // 100 has to come before the second press.
    std::stable_sort(events_.begin(), events_.end(), [](const event& a, const event& b) {
        return a.count != b.count ? a.count < b.count : !a.press && b.press;
    });
}

std::int64_t key_schedule::first_count() const noexcept
{
    // Events at count 0 are passed over here; they are carried out by a call of at(0).
    for (const event& e : events_)
        if (e.count > 0) return e.count;
    return 0;
}

std::int64_t key_schedule::at(std::int64_t executed)
{
    // Uses `<=`, so a call that comes late still does everything overdue, in order.
    for (; next_ < events_.size() && events_[next_].count <= executed; ++next_) {
        if (events_[next_].press)
            press(m_, port_, events_[next_].key);
        else
            button_MouseUp(m_);
    }
    return next_ < events_.size() ? events_[next_].count : 0;
}

} // namespace tavelin::runner
