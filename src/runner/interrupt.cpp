#include "interrupt.h"

#include <array>
#include <csignal>

namespace tavelin::runner {

namespace {

// What the handler may touch: lock-free atomics, which are safe in a signal handler.
std::atomic<bool> stop_flag{false};
std::atomic<int> caught_signal{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

constexpr std::array<int, 2> caught_signals{SIGINT, SIGTERM};
std::array<struct sigaction, 2> actions_before{};

extern "C" void note_signal(int signal_number)
{
    caught_signal.store(signal_number, std::memory_order_relaxed);
    stop_flag.store(true, std::memory_order_relaxed);
}

} // namespace

interrupt_catcher::interrupt_catcher()
{
    stop_flag.store(false);
    caught_signal.store(0);
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls (a write to a slow pipe) go on; the handler is used once.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (std::size_t i = 0; i < caught_signals.size(); ++i) {
        sigaction(caught_signals[i], nullptr, &actions_before[i]);
        // A signal the caller chose to ignore (a background job of a script ignores SIGINT) stays ignored.
        if (actions_before[i].sa_handler != SIG_IGN) sigaction(caught_signals[i], &action, nullptr);
    }
}

interrupt_catcher::~interrupt_catcher()
{
    for (std::size_t i = 0; i < caught_signals.size(); ++i) sigaction(caught_signals[i], &actions_before[i], nullptr);
}

std::atomic<bool>& interrupt_catcher::stop() noexcept { return stop_flag; }

int interrupt_catcher::caught() const noexcept { return caught_signal.load(std::memory_order_relaxed); }

void interrupt_catcher::die_of_caught_signal() const
{
    const int signal_number = caught();
    if (signal_number == 0) return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
    sigset_t just_this;
    sigemptyset(&just_this);
    sigaddset(&just_this, signal_number);
    sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
    std::raise(signal_number);
}

} // namespace tavelin::runner
