// Start-up time and memory of the program: from the launch of the process to the moment the window is
// up and calibrated (main_window::started()), and the resident memory then, from /proc/self/status.
//
//   QT_QPA_PLATFORM=offscreen build/bench/startup

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <QApplication>

#include "panel/main_window.h"

namespace {

// Milliseconds since the kernel started this process (to the resolution of the clock tick).
double process_age_ms()
{
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    // The fields after the command name in parentheses; starttime is field 22 of the whole line.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 22; ++i) fields >> field;
    unsigned long long start_ticks = 0;
    fields >> start_ticks;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double now_ms = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    return now_ms - start_ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string status_field(const char* name)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name, 0) == 0) return line.substr(line.find_first_not_of(":\t ", std::string(name).size()));
    return "?";
}

} // namespace

int main(int argc, char* argv[])
{
    const double at_main_ms = process_age_ms();
    const auto entered = std::chrono::steady_clock::now();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication application(argc, argv);
    tavelin::main_window window;
    window.show();
    const auto shown = std::chrono::steady_clock::now();
    while (!window.started()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const auto started = std::chrono::steady_clock::now();

    using ms = std::chrono::duration<double, std::milli>;
    const double to_shown = ms(shown - entered).count();
    const double to_started = ms(started - entered).count();
    std::printf("platform %s, pump_count %d\n", qPrintable(QApplication::platformName()), window.state().pump_count);
    std::printf("launch to main          %8.1f ms (clock tick resolution)\n", at_main_ms);
    std::printf("main to window shown    %8.1f ms\n", to_shown);
    std::printf("main to calibrated      %8.1f ms (of which the calibration interval is 500 ms)\n", to_started);
    std::printf("launch to calibrated    %8.1f ms\n", at_main_ms + to_started);
    std::printf("VmRSS %s, VmHWM %s\n", status_field("VmRSS").c_str(), status_field("VmHWM").c_str());
    return 0;
}
