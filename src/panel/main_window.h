#pragma once

// The window `main`: the front panel of the board. It owns the machine, lays the indicators, lamps,
// switch levers and key areas over the board picture, forwards presses and releases to the keypad
// logic and the processor, and is the panel_port through which the core shows its work.

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <QTimer>
#include <QWidget>

#include "assembler/line_map.h"
#include "panel/art/board_backdrop.h"
#include "panel/pump_period.h"
#include "machine/machine_state.h"
#include "machine/panel_port.h"
#include "processor/breakpoints.h"

namespace tavelin {

class indicator;
class lamp_light;
class lever_image;
class editor_window;
class program_files;
class step_back_actions;
class view_options;
class help_window;
class window_arranger;

class main_window : public QWidget, private panel_port {
    Q_OBJECT

public:
    explicit main_window(QWidget* parent = nullptr);

    using handler = std::function<void(machine&, panel_port&)>;

    const machine_state& state() const { return m_; }
    bool started() const { return started_; } // the start-up sequence and its calibration are done
    // The start-up's calibration once more, on a scratch machine: the pumps that fit into its interval
    // now. The board keeps its own pump_count; benches set runs against this figure.
    std::int32_t calibration_pumps_now();
    program_files& files() { return *files_; } // open, save, paste and copy of programs

    // The breakpoints of paced runs, kept until the board is switched off. Every window sets and clears
    // them through toggle_breakpoint, so that all of them show the change.
    const breakpoint_set& breakpoints() const { return breakpoints_; }
    breakpoint_set& breakpoints() { return breakpoints_; }
    void toggle_breakpoint(std::int32_t address);

    // The program the editor last loaded, where its lines and labels went; none after a power-off or
    // when another program was loaded.
    const assembler::line_map* loaded_program() const { return loaded_program_ ? &*loaded_program_ : nullptr; }
    void set_loaded_program(assembler::line_map program);

    // A press of a board key from another window (F5, F10 in the editor): pressed and let go.
    void click_key(const QString& name);
    // Continue (F8) and step over (Shift+F8), as the inspector and the editor offer them.
    void continue_run();
    void step_over();

    // Runs an action on the board as a press on the panel runs it (not before the start-up is done,
    // nested inside a running program too). `executes`: it runs instructions, as STEP and RUN do.
    void press(const handler& action, bool executes = false) { handle(action, executes); }

    // Calls `tick` about every interval_ms of paced time while a handler pumps events (a run, an
    // instruction's delay), timed by counted pumps as the repaints are; an empty tick: none.
    void set_pump_tick(std::function<void()> tick, int interval_ms);
    // The program editor (Ctrl+E) stands on the floor above the panel, which gives the panel its maker;
    // the panel makes it on first use, and open_editor shows it. Without a maker there is none (nullptr).
    using editor_maker = std::function<editor_window*(main_window&)>;
    void set_editor_maker(editor_maker make) { make_editor_ = std::move(make); }
    editor_window* editor();
    void open_editor();
    step_back_actions& steps() { return *steps_; } // step back and replay
    view_options& view() { return *view_; }        // view size and language
    // The help window at a page ("index", "differences"...); F1 opens it at its contents.
    void show_help(const QString& page);
    help_window* help() const { return help_; }
    // Where the panel and the windows beside it go, and the "Arrange windows" action for their menus.
    window_arranger& windows() { return *windows_; }

    // The view size: the window and every control at zoom times the board's 640 x 417, fixed at that size.
    void set_zoom(double zoom);
    double zoom() const { return zoom_; }

signals:
    // A step or a run is about to start from a board at rest.
    void execution_starting();
    // The outermost press has returned: what it changed can be shown.
    void pressed();
    // The start-up sequence and its calibration are done, just before a file given at launch is opened.
    void started_up();
    // The panel's close has gone ahead (after the editor's question, once a run has ended): the
    // program ends.
    void closed();
    // A breakpoint was set or cleared, or all were (a power-off).
    void breakpoints_changed();
    // The editor's program was loaded, or is no longer what memory holds.
    void loaded_program_changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void create_indicators();
    void create_lamps();
    void create_switches();
    void create_keys();
    void centre_on_screen();
    void add_editor_action();
    void add_help_action();
    void forget_loaded_program();

    void start_up();
    // Runs a press handler of the panel. Handlers nest while a program runs; a close asked for during a
    // run happens once the outermost one has returned.
    void handle(const handler& press, bool executes = false);
    void timer_Timer();

    // panel_port
    void show_code(int position, std::string_view code) override;
    void show_lamp(lamp which, bool lit) override;
    void pump_events() override;
    void start_calibration_timer(int interval_ms) override;
    bool calibration_timer_running() override;
    void append_caption(std::string_view text) override;
    void tell_starter(const user_message& line) override;
    void show_power_switch(bool on) override;
    void show_step_switch(bool step) override;

    // Indicators and lamps change state at once but are repainted together: inside the panel's handlers
    // once a frame's worth of pumps has passed, and when the handler returns.
    void schedule_repaint(QWidget* control);
    void flush_repaints();
    int repaint_pumps() const;
    void count_tick_pumps();

    machine m_;
    board_backdrop backdrop_;
    std::array<indicator*, 8> indicators_{};
    std::array<lamp_light*, 5> lamps_{}; // in the order of the lamp enumeration
    lever_image* switch_off_ = nullptr;
    lever_image* switch_on_ = nullptr;
    lever_image* edit_ = nullptr;
    lever_image* run_ = nullptr;

    program_files* files_ = nullptr;
    editor_maker make_editor_;
    editor_window* editor_ = nullptr;
    step_back_actions* steps_ = nullptr;
    view_options* view_ = nullptr;
    help_window* help_ = nullptr;
    window_arranger* windows_ = nullptr;
    double zoom_ = 1.0;

    breakpoint_set breakpoints_;
    std::optional<assembler::line_map> loaded_program_;
    std::function<void()> tick_;
    int tick_interval_ms_ = 0;
    int tick_pumps_ = 0; // 0: no tick
    int pumps_since_tick_ = 0;

    QTimer timer_; // the calibration timer
    std::vector<QWidget*> dirty_;
    int pumps_since_repaint_ = 0;
    pump_period pump_period_;

    bool start_up_scheduled_ = false;
    bool started_ = false;
    bool close_requested_ = false;
    bool ending_ = false; // a close has been agreed to: nothing asks again
    int handler_depth_ = 0;
};

} // namespace tavelin
