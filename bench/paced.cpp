// Paced speed of the real window on the offscreen platform: how close a run comes to the time the delay
// formula promises. The window starts and calibrates as always; then each program is typed on the PC
// keyboard, RUN (F5) runs it, and the wall time of the run is set against the ideal
//
//     ideal = total pumps x 500 ms / pump_count,
//
// where every instruction of s states pumps pump_count * s / 1000000 + 1 times and JMP and PCHL once
// more. The total is counted from the state table and checked against a run of the same program on a
// machine without a window that counts its pumps.
//
// The host's speed drifts (other programs, clock scaling), and the calibration is one sample of 500 ms
// at start-up. So right before every run the bench calibrates again with the window's own calibration
// and sets the run against the pumps of that moment too ("now"): the run's pump costs "now us" x
// (1 / now), and 1 / now - 1 is how much dearer a pump of the run is than a pump of the calibration.
//
// Then each program runs again in pairs, once with the inspector closed and once with it open and
// three breakpoints set that the run never reaches, one right after the other: the open inspector
// refreshes 20 times a second and the run loop checks the breakpoints on every instruction. Last the
// same pairs with the program editor open beside the inspector, the program loaded from its text
// with F7 and the three breakpoints set there with F9 on source lines after the program's end, run
// once with RUN on the panel and once with F5 in the editor (its text cursor blinking on a timer),
// against both windows closed and no breakpoints.
//
//   QT_QPA_PLATFORM=offscreen build/bench/paced [repetitions [program name part, e.g. display]]

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include "machine/hex_text.h"
#include "machine/memory.h"
#include "machine/registers.h"
#include "editor/attach_editor.h"
#include "inspector/inspector_window.h"
#include "panel/main_window.h"
#include "editor/program_editor.h"
#include "panel/program_files.h"
#include "editor/source_view.h"
#include "panel/step_back_actions.h"
#include "processor/execution.h"
#include "processor/opcode_table.h"
#include "processor/pacing.h"

#include "counting_port.h"

namespace {

using namespace tavelin;
using clock_type = std::chrono::steady_clock;

constexpr std::int64_t delay_step = 1000000;
constexpr double calibration_ms = calibration_interval_ms;

// An instruction of a program's trace: how often it runs, with how many states each time.
struct traced {
    int opcode;
    std::int64_t times;
    int states; // the table's count, or the not-taken count of a conditional instruction
};

struct paced_program {
    const char* name;
    std::vector<int> bytes; // from 8200 on
    std::vector<traced> trace;
};

// LXI B,0000 / loop: DCX B / MOV A,B / ORA C / JNZ loop / E7: 65536 passes of 24 states.
paced_program countdown()
{
    constexpr std::int64_t passes = 65536;
    return {"16-bit countdown",
            {0x01, 0x00, 0x00, 0x0B, 0x78, 0xB1, 0xC2, 0x03, 0x82, 0xE7},
            {{0x01, 1, state_counts[0x01]},
             {0x0B, passes, state_counts[0x0B]},
             {0x78, passes, state_counts[0x78]},
             {0xB1, passes, state_counts[0xB1]},
             {0xC2, passes - 1, state_counts[0xC2]},
             {0xC2, 1, instruction_table[0xC2].not_taken_states}}};
}

// LXI B,4E20 / pass: LXI H,83F8 / 8 x (MOV M,C / INX H) / DCX B / MOV A,B / ORA C / JNZ pass / E7:
// 20000 passes of 130 states, each writing a new code into all eight display cells.
paced_program display_rewrite()
{
    constexpr std::int64_t passes = 0x4E20;
    std::vector<int> bytes{0x01, 0x20, 0x4E, 0x21, 0xF8, 0x83};
    for (int i = 0; i < 8; ++i) bytes.insert(bytes.end(), {0x71, 0x23});
    bytes.insert(bytes.end(), {0x0B, 0x78, 0xB1, 0xC2, 0x03, 0x82, 0xE7});
    return {"display rewrite",
            bytes,
            {{0x01, 1, state_counts[0x01]},
             {0x21, passes, state_counts[0x21]},
             {0x71, 8 * passes, state_counts[0x71]},
             {0x23, 8 * passes, state_counts[0x23]},
             {0x0B, passes, state_counts[0x0B]},
             {0x78, passes, state_counts[0x78]},
             {0xB1, passes, state_counts[0xB1]},
             {0xC2, passes - 1, state_counts[0xC2]},
             {0xC2, 1, instruction_table[0xC2].not_taken_states}}};
}

// LXI B,0000 / loop: DCX B / MOV A,B / CMC / ORA C / JNZ loop / E7: the countdown with the carry lamp
// lit by CMC and put out by ORA on every pass.
paced_program carry_blink()
{
    constexpr std::int64_t passes = 65536;
    return {"carry lamp blink",
            {0x01, 0x00, 0x00, 0x0B, 0x78, 0x3F, 0xB1, 0xC2, 0x03, 0x82, 0xE7},
            {{0x01, 1, state_counts[0x01]},
             {0x0B, passes, state_counts[0x0B]},
             {0x78, passes, state_counts[0x78]},
             {0x3F, passes, state_counts[0x3F]},
             {0xB1, passes, state_counts[0xB1]},
             {0xC2, passes - 1, state_counts[0xC2]},
             {0xC2, 1, instruction_table[0xC2].not_taken_states}}};
}

std::int64_t pumps_of(int pump_count, int states)
{
    return static_cast<std::int64_t>(pump_count) * states / delay_step + 1;
}

std::int64_t trace_pumps(const paced_program& p, int pump_count)
{
    std::int64_t pumps = 0;
    for (const traced& t : p.trace) {
        pumps += t.times * pumps_of(pump_count, t.states);
        if (t.opcode == 0xC3 || t.opcode == 0xE9) pumps += t.times; // JMP and PCHL pump once more
    }
    return pumps;
}

std::int64_t trace_states(const paced_program& p)
{
    std::int64_t states = 0;
    for (const traced& t : p.trace) states += t.times * t.states;
    return states;
}

// The same program on a machine without a window, counting what the run pumps.
std::int64_t counted_pumps(const paced_program& p, int pump_count)
{
    machine m;
    counting_port port;
    cell(m, "INI", "");
    register_(m, "A", "");
    for (std::size_t i = 0; i < p.bytes.size(); ++i) m.memory[0x200 + i] = cell_text::fitted(hex_width(p.bytes[i], 2));
    m.pump_count = pump_count;
    m.power_on = true;
    button_run_MouseDown(m, port);
    return port.pumps;
}

void send_key(main_window& window, QEvent::Type type, int key)
{
    QKeyEvent event(type, key, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
}

void click_key(main_window& window, int key)
{
    send_key(window, QEvent::KeyPress, key);
    send_key(window, QEvent::KeyRelease, key);
}

int hex_key(int digit) { return digit < 10 ? Qt::Key_0 + digit : Qt::Key_A + digit - 10; }

// Types the program into 8200.. on the PC keyboard: 8 2 0 0 M, two digits and Enter per byte, Esc.
bool type_program(main_window& window, const paced_program& p)
{
    for (int digit : {8, 2, 0, 0}) click_key(window, hex_key(digit));
    click_key(window, Qt::Key_M);
    for (int byte : p.bytes) {
        click_key(window, hex_key(byte >> 4));
        click_key(window, hex_key(byte & 15));
        click_key(window, Qt::Key_Return);
    }
    click_key(window, Qt::Key_Escape);
    for (std::size_t i = 0; i < p.bytes.size(); ++i)
        if (window.state().memory[0x200 + i] != hex_width(p.bytes[i], 2)) return false;
    return window.state().current_address == "8200";
}

// Wall time and the CPU time of the window's thread, in milliseconds. A host busy with other work takes
// the CPU away now and then: that shows in the wall time only, so the CPU times compare the run's own
// cost with the pumps' own cost.
struct span {
    double wall_ms = 0;
    double cpu_ms = 0;
};

class stopwatch {
public:
    stopwatch() : wall_(clock_type::now()), cpu_(cpu_now_ms()) {}
    span elapsed() const
    {
        return {std::chrono::duration<double, std::milli>(clock_type::now() - wall_).count(), cpu_now_ms() - cpu_};
    }

private:
    static double cpu_now_ms()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    }
    clock_type::time_point wall_;
    double cpu_;
};

span run(main_window& window)
{
    const stopwatch watch;
    send_key(window, QEvent::KeyPress, Qt::Key_F5); // returns when the program has ended
    const span taken = watch.elapsed();
    send_key(window, QEvent::KeyRelease, Qt::Key_F5);
    return taken;
}

// One pump measured by the window's own calibration, exactly as at start-up (the window's timer, the
// window's pump, reached as a run reaches it); microseconds of wall time and of CPU time per pump.
span calibration_pump_now(main_window& window)
{
    const stopwatch watch;
    const std::int32_t pumps = window.calibration_pumps_now();
    const span taken = watch.elapsed();
    const double count = static_cast<double>(std::max<std::int32_t>(pumps, 1));
    return {taken.wall_ms * 1000.0 / count, taken.cpu_ms * 1000.0 / count};
}

std::string peak_memory()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return line.substr(line.find_first_not_of(" \t", 6));
    return "?";
}

std::string percent(double fraction)
{
    char text[32];
    std::snprintf(text, sizeof text, "%+.1f %%", fraction * 100.0);
    return text;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Lets the window system paint what was shown or hidden before a run is timed.
void settle()
{
    const stopwatch watch;
    while (watch.elapsed().wall_ms < 200) QCoreApplication::processEvents();
}

// The program as editor text: its bytes as DB lines from 8200 on, then three NOP lines the run never
// reaches (it ends on its E7 before them), the lines the breakpoints go on.
QString source_of(const paced_program& p)
{
    QString text = QStringLiteral("        ORG 8200H\n");
    for (int byte : p.bytes) text += QStringLiteral("        DB %1H\n").arg(QString::fromStdString(hex_width(byte, 3)));
    for (int i = 0; i < 3; ++i) text += QStringLiteral("        NOP\n");
    return text;
}

// Loads the program from the editor (F7, the load question answered yes); true when memory holds it.
bool load_from_editor(main_window& window, program_editor& editor, const paced_program& p)
{
    editor.text().setPlainText(source_of(p));
    if (!editor.assemble_and_load()) return false;
    for (std::size_t i = 0; i < p.bytes.size(); ++i)
        if (window.state().memory[0x200 + i] != hex_width(p.bytes[i], 2)) return false;
    return window.state().current_address == "8200";
}

// F9 on the three NOP lines: the breakpoints land after the program's end.
bool set_breakpoints_in_editor(main_window& window, program_editor& editor, const paced_program& p)
{
    const int first_nop_line = 2 + static_cast<int>(p.bytes.size());
    for (int line = first_nop_line; line < first_nop_line + 3; ++line) {
        editor.text().go_to(line, 1);
        editor.toggle_breakpoint();
    }
    return window.breakpoints().count() == 3 && editor.text().shown_line_marks().breakpoints.size() == 3;
}

void clear_breakpoints(main_window& window)
{
    for (const std::int32_t address : window.breakpoints().addresses()) window.toggle_breakpoint(address);
}

void power_on(main_window& window)
{
    QWidget* lever = window.findChild<QWidget*>(QStringLiteral("switchOFF"));
    const QPointF centre = QRectF(lever->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, lever->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(lever, &press);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string only = argc > 2 ? argv[2] : "";
    QApplication application(argc, argv);

    main_window window;
    attach_editor(window);
    window.show();
    while (!window.started()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    power_on(window);
    QCoreApplication::processEvents();

    const int pump_count = window.state().pump_count;
    const double calibration_pump_us = calibration_ms * 1000.0 / pump_count;
    std::printf("platform %s, pump_count %d, caption \"%s\"\n", qPrintable(QApplication::platformName()), pump_count,
                qPrintable(window.windowTitle().section(QStringLiteral("   "), -1).trimmed()));
    std::printf("pump at calibration: %.3f us\n\n", calibration_pump_us);
    std::printf("%-17s %8s %8s %9s %8s %8s %6s %8s %6s %6s %10s %8s %7s\n", "program", "states", "pumps", "ideal ms",
                "run ms", "pump us", "ratio", "now us", "now", "cpu", "states/s", "bare ms", "record");

    int failures = 0;
    std::vector<std::string> summaries;
    for (const paced_program& p : {countdown(), display_rewrite(), carry_blink()}) {
        if (std::string(p.name).find(only) == std::string::npos) continue;
        const std::int64_t pumps = trace_pumps(p, pump_count);
        const std::int64_t counted = counted_pumps(p, pump_count);
        if (counted != pumps) {
            std::printf("%s: the trace gives %lld pumps, a counted run %lld\n", p.name, static_cast<long long>(pumps),
                        static_cast<long long>(counted));
            ++failures;
            continue;
        }
        if (!type_program(window, p)) {
            std::printf("%s: typing the program on the keyboard failed\n", p.name);
            ++failures;
            continue;
        }
        std::vector<double> runs, ratios_now, pumps_now, ratios_cpu, bare_runs, bare_ratios_now, bare_ratios_cpu;
        for (int r = 0; r < repetitions; ++r) {
            // The same run without the history recording it, for what recording costs, and with a
            // calibration right before it: the goals for a run's pumps hold with recording off.
            window.steps().set_recording(false);
            const span bare_pump = calibration_pump_now(window);
            const span bare = run(window);
            click_key(window, Qt::Key_Escape);
            window.steps().set_recording(true);
            bare_runs.push_back(bare.wall_ms);
            bare_ratios_now.push_back(static_cast<double>(pumps) * bare_pump.wall_ms / 1000.0 / bare.wall_ms);
            bare_ratios_cpu.push_back(static_cast<double>(pumps) * bare_pump.cpu_ms / 1000.0 / bare.cpu_ms);

            const span pump = calibration_pump_now(window);
            const span taken = run(window);
            if (window.state().current_address != hex_width(0x8200 + int(p.bytes.size()) - 1, 4)) {
                std::printf("%s: the run did not end on its E7\n", p.name);
                ++failures;
            }
            click_key(window, Qt::Key_Escape);
            runs.push_back(taken.wall_ms);
            pumps_now.push_back(pump.wall_ms);
            ratios_now.push_back(static_cast<double>(pumps) * pump.wall_ms / 1000.0 / taken.wall_ms);
            ratios_cpu.push_back(static_cast<double>(pumps) * pump.cpu_ms / 1000.0 / taken.cpu_ms);
        }
        const std::int64_t states = trace_states(p);
        const double ideal_ms = static_cast<double>(pumps) * calibration_ms / pump_count;
        const double run_ms = median(runs);
        const double bare_ms = median(bare_runs);
        std::printf("%-17s %8lld %8lld %9.1f %8.1f %8.3f %6.3f %8.3f %6.3f %6.3f %10.0f %8.1f %+6.1f%%\n", p.name,
                    static_cast<long long>(states), static_cast<long long>(pumps), ideal_ms, run_ms,
                    run_ms * 1000.0 / static_cast<double>(pumps), ideal_ms / run_ms, median(pumps_now),
                    median(ratios_now), median(ratios_cpu), static_cast<double>(states) / (run_ms / 1000.0), bare_ms,
                    100.0 * (run_ms - bare_ms) / bare_ms);
        summaries.push_back(std::string(p.name) + ", recording off: a pump of the run costs " +
                            percent(1.0 / median(bare_ratios_now) - 1.0) +
                            " against a calibration pump just before it (CPU time " +
                            percent(1.0 / median(bare_ratios_cpu) - 1.0) + "); the run takes " +
                            percent(bare_ms / ideal_ms - 1.0) + " against the ideal");
    }
    std::printf("\nwith the inspector open and three breakpoints armed, against closed (%d pairs):\n", repetitions);
    std::printf("%-17s %9s %9s %8s %9s %9s %8s %10s\n", "program", "closed ms", "open ms", "open", "closed cpu",
                "open cpu", "cpu", "refresh/s");
    auto* inspector = new inspector::inspector_window(window);
    for (const paced_program& p : {countdown(), display_rewrite(), carry_blink()}) {
        if (std::string(p.name).find(only) == std::string::npos) continue;
        if (!type_program(window, p)) {
            ++failures;
            continue;
        }
        std::vector<double> closed_ms, open_ms, closed_cpu, open_cpu, refreshes;
        for (int r = 0; r < repetitions; ++r) {
            inspector->close();
            window.breakpoints().clear();
            settle();
            const span closed = run(window);
            click_key(window, Qt::Key_Escape);
            inspector->show();
            for (int address : {0x8600, 0x8700, 0x87F0}) window.breakpoints().toggle(address);
            settle();
            const int before = inspector->refresh_count();
            const span open = run(window);
            if (window.state().current_address != hex_width(0x8200 + int(p.bytes.size()) - 1, 4)) ++failures;
            click_key(window, Qt::Key_Escape);
            closed_ms.push_back(closed.wall_ms);
            open_ms.push_back(open.wall_ms);
            closed_cpu.push_back(closed.cpu_ms);
            open_cpu.push_back(open.cpu_ms);
            refreshes.push_back((inspector->refresh_count() - before) * 1000.0 / open.wall_ms);
        }
        std::printf("%-17s %9.1f %9.1f %8.3f %9.1f %9.1f %8.3f %10.1f\n", p.name, median(closed_ms), median(open_ms),
                    median(open_ms) / median(closed_ms), median(closed_cpu), median(open_cpu),
                    median(open_cpu) / median(closed_cpu), median(refreshes));
    }
    inspector->close();

    std::printf("\nwith the editor and the inspector open and three breakpoints set in the editor, against both "
                "closed (%d triples): RUN\non the panel, and F5 in the editor with its text cursor blinking:\n",
                repetitions);
    std::printf("%-17s %9s %9s %8s %9s %8s %9s %9s %9s\n", "program", "closed ms", "panel ms", "panel", "editor ms",
                "editor", "closed cpu", "panel cpu", "editor cpu");
    program_editor& editor = editor_of(window);
    window.files().dialogs().confirm = [](const QString&, const QString&) { return true; };
    editor.dialogs().unsaved_changes = [](const QString&) { return editor_dialogs::keep::discard; };
    auto* editor_run = editor.findChild<QAction*>(QStringLiteral("run"));
    std::vector<double> workbench_ratios;
    for (const paced_program& p : {countdown(), display_rewrite(), carry_blink()}) {
        if (std::string(p.name).find(only) == std::string::npos) continue;
        editor.show();
        if (!load_from_editor(window, editor, p)) {
            std::printf("%s: loading the program from the editor failed\n", p.name);
            ++failures;
            continue;
        }
        std::vector<double> closed_ms, panel_ms, editor_ms, closed_cpu, panel_cpu, editor_cpu;
        for (int r = 0; r < repetitions; ++r) {
            editor.close();
            inspector->close();
            clear_breakpoints(window);
            settle();
            const span closed = run(window);
            click_key(window, Qt::Key_Escape);
            editor.show();
            inspector->show();
            if (!set_breakpoints_in_editor(window, editor, p)) {
                std::printf("%s: the editor's breakpoints were not set\n", p.name);
                ++failures;
                break;
            }
            window.activateWindow();
            settle();
            const span on_panel = run(window);
            const bool panel_ended = window.state().current_address == hex_width(0x8200 + int(p.bytes.size()) - 1, 4);
            click_key(window, Qt::Key_Escape);
            // F5 in the editor: its window active and its text focused, so the cursor blinks on a timer.
            editor.activateWindow();
            editor.text().setFocus();
            settle();
            const stopwatch watch;
            editor_run->trigger();
            const span in_editor = watch.elapsed();
            if (!panel_ended || window.state().current_address != hex_width(0x8200 + int(p.bytes.size()) - 1, 4) ||
                QApplication::focusWidget() != &editor.text())
                ++failures;
            click_key(window, Qt::Key_Escape);
            closed_ms.push_back(closed.wall_ms);
            panel_ms.push_back(on_panel.wall_ms);
            editor_ms.push_back(in_editor.wall_ms);
            closed_cpu.push_back(closed.cpu_ms);
            panel_cpu.push_back(on_panel.cpu_ms);
            editor_cpu.push_back(in_editor.cpu_ms);
        }
        if (editor_ms.empty()) continue;
        const double panel_ratio = median(panel_ms) / median(closed_ms);
        const double editor_ratio = median(editor_ms) / median(closed_ms);
        workbench_ratios.push_back(std::max(panel_ratio, editor_ratio));
        std::printf("%-17s %9.1f %9.1f %8.3f %9.1f %8.3f %9.1f %9.1f %9.1f\n", p.name, median(closed_ms),
                    median(panel_ms), panel_ratio, median(editor_ms), editor_ratio, median(closed_cpu),
                    median(panel_cpu), median(editor_cpu));
    }
    editor.close();
    inspector->close();
    clear_breakpoints(window);

    std::printf("\nmedians of %d runs. ratio = ideal / run, the ideal from this process's pump_count; now = the\n"
                "run's pumps at the cost of a calibration pump measured just before it, / run; cpu = the same in\n"
                "CPU time of the window's thread. A 2 MHz 8080 makes 2000000 states/s. bare = the same run with\n"
                "step-back recording off; record = what recording adds. Peak resident memory %s.\n",
                repetitions, peak_memory().c_str());
    for (const std::string& line : summaries) std::printf("%s\n", line.c_str());
    if (!workbench_ratios.empty())
        std::printf("editor and inspector open with three breakpoints: a run takes at most %s against both closed "
                    "(the goal is within +2.0 %%)\n",
                    percent(*std::max_element(workbench_ratios.begin(), workbench_ratios.end()) - 1.0).c_str());
    return failures == 0 ? 0 : 1;
}
