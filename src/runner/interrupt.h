#pragma once

// SIGINT (Ctrl+C) and SIGTERM during `tavelin run`. The handler only notes the signal and sets the stop
// flag, which every run checks between its instructions; the command then writes the results it keeps
// and dies of the same signal, so that the caller sees what ended it (a shell's 130 or 143). A second
// signal of the same kind finds the default action in place and ends the process at once.

#include <atomic>

namespace tavelin::runner {

class interrupt_catcher {
public:
    // Installs the handlers; there is one catcher at a time.
    interrupt_catcher();
    // Puts back the actions found before.
    ~interrupt_catcher();
    interrupt_catcher(const interrupt_catcher&) = delete;
    interrupt_catcher& operator=(const interrupt_catcher&) = delete;

    // Set by the handler; whoever else must stop the runs may set it too.
    std::atomic<bool>& stop() noexcept;
    // The signal that came, or 0.
    int caught() const noexcept;
    // With a signal caught: its default action restored and the signal raised again, which ends the
    // process. Without one it returns.
    void die_of_caught_signal() const;
};

} // namespace tavelin::runner
