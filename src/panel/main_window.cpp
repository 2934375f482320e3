#include "main_window.h"

#include <algorithm>
#include <cstdio>

#include <QAction>
#include <QMenu>
#include <QCloseEvent>
#include <QMenu>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QScreen>
#include <QTextBrowser>

#include "panel/art/board_icon.h"
#include "board_note.h"
#include "dialog_focus.h"
#include "indicator.h"
#include "keyboard_keypad.h"
#include "keyboard_map.h"
#include "locale/message_text.h"
#include "monitor/keypad.h"
#include "machine/hex_text.h"
#include "machine/registers.h"
#include "panel_controls.h"
#include "panel/art/panel_layout.h"
#include "editor_window.h"
#include "program_files.h"
#include "step_back_actions.h"
#include "step_switch_hints.h"
#include "view_options.h"
#include "help/help_window.h"
#include "window_arranger.h"
#include "processor/execution.h"
#include "panel/art/zoom.h"

namespace tavelin {

namespace {

constexpr int repaint_interval_ms = 16;

// Control names in the order of the layout's tables.
constexpr const char* indicator_names[8] = {"addr3", "addr2", "addr1", "addr0", "reg1", "reg0", "mem1", "mem0"};

struct lamp_place {
    const char* name;
    layout::twips_rect place;
};
// In the order of the lamp enumeration: power, load, save, carry, zero.
constexpr lamp_place lamp_places[5] = {
    {"switch", layout::lamp_switch}, {"load", layout::lamp_load},   {"save", layout::lamp_save},
    {"flagC", layout::lamp_flagC},   {"flagZ", layout::lamp_flagZ},
};

struct command_binding {
    std::string_view name;
    void (*press)(machine&, panel_port&);
};
constexpr command_binding command_keys[] = {
    {"reg", button_reg_MouseDown}, {"mem", button_mem_MouseDown},   {"brk", button_brk_MouseDown},
    {"clr", button_clr_MouseDown}, {"rst", button_rst_MouseDown},   {"step", button_step_MouseDown},
    {"run", button_run_MouseDown}, {"addr", button_addr_MouseDown}, {"next", button_next_MouseDown},
};

QString caption_text() { return QStringLiteral("Учебно-отладочное устройство \"Тавелин\""); }

} // namespace

main_window::main_window(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(caption_text());
    setWindowIcon(board_icon());
    setFixedSize(layout::pixels(layout::client_area).size());

    create_indicators();
    create_lamps();
    create_switches();
    create_keys();
    new keyboard_keypad(*this);
    new dialog_focus(this);
    centre_on_screen();
    files_ = new program_files(*this, m_, *this, [this] { return started_; });
    connect(files_, &program_files::program_loaded, this, &main_window::forget_loaded_program);
    windows_ = new window_arranger(*this);
    add_editor_action();
    steps_ = new step_back_actions(*this, m_, *this, [this] { return started_ && !close_requested_; });
    view_ = new view_options(*this, files_->context_menu());
    add_help_action();
    setToolTip(keyboard_table(actions())); // over the board: every key and shortcut at a glance

    timer_.setObjectName(QStringLiteral("timer"));
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &main_window::timer_Timer);
}

void main_window::add_editor_action()
{
    auto* action = new QAction(tr("Program &editor…"), this);
    action->setObjectName(QStringLiteral("editor"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    action->setShortcutContext(Qt::ApplicationShortcut); // from every window, as Ctrl+I
    connect(action, &QAction::triggered, this, &main_window::open_editor);
    addAction(action);
    files_->context_menu().addSeparator();
    files_->context_menu().addAction(action);
    files_->context_menu().addAction(windows_->arrange_action());
}

editor_window* main_window::editor()
{
    if (editor_ == nullptr && make_editor_) editor_ = make_editor_(*this);
    return editor_;
}

void main_window::open_editor()
{
    editor_window* window = editor();
    if (window == nullptr) return;
    window->show();
    window->raise();
    window->activateWindow();
}

void main_window::create_indicators()
{
    for (std::size_t i = 0; i < indicators_.size(); ++i) {
        auto* digit = new indicator(this);
        digit->setObjectName(QString::fromLatin1(indicator_names[i]));
        place_control(*digit, layout::pixels(layout::indicators[i]), zoom_);
        digit->set_repaint_request([this, digit] { schedule_repaint(digit); });
        indicators_[i] = digit;
    }
}

void main_window::create_lamps()
{
    for (std::size_t i = 0; i < lamps_.size(); ++i) {
        auto* light = new lamp_light(this);
        light->setObjectName(QString::fromLatin1(lamp_places[i].name));
        place_control(*light, layout::pixels(lamp_places[i].place), zoom_);
        lamps_[i] = light;
    }
}

void main_window::create_switches()
{
    const auto lever = [this](const char* name, const layout::twips_rect& place, bool up,
                              void (*press)(machine&, panel_port&), bool refills = false) {
        auto* image = new lever_image(up, this);
        image->setObjectName(QString::fromLatin1(name));
        place_control(*image, layout::pixels(place), zoom_);
        connect(image, &lever_image::pressed, this, [this, press, refills] {
            // Power-off refills memory: the typed cells are kept first.
            if (refills && started_ && !files_->asking()) files_->keep_memory();
            handle(press);
        });
        return image;
    };
    switch_off_ = lever("switchOFF", layout::power_lever, false, switchOFF_MouseDown);
    switch_on_ = lever("switchON", layout::power_lever, true, switchON_MouseDown, true);
    edit_ = lever("edit", layout::step_lever, false, edit_MouseDown);
    run_ = lever("run", layout::step_lever, true, run_MouseDown);
    edit_->setToolTip(step_switch_hints::lever_tooltip(true));
    run_->setToolTip(step_switch_hints::lever_tooltip(false));
    show_power_switch(m_.power_on);
    show_step_switch(m_.step_position);
}

void main_window::create_keys()
{
    auto* step_note = new board_note(*this); // STEP pressed in ПРОГОН while no program runs
    step_note->setObjectName(QStringLiteral("step_note"));
    for (int row = 0; row < layout::key_rows; ++row) {
        for (int column = 0; column < layout::key_columns; ++column) {
            const std::string_view label =
                layout::key_names[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            auto* key = new key_area(this);
            key->setObjectName(QStringLiteral("button_") + QString::fromLatin1(label.data(), label.size()));
            place_control(*key, layout::pixels(layout::key_area(row, column)), zoom_);

            handler press;
            if (label.size() == 1) {
                const int digit = hex_digit_value(label[0]);
                press = [digit](machine& m, panel_port& port) { button_hex_MouseDown(m, port, digit); };
            } else {
                const auto* binding = std::find_if(std::begin(command_keys), std::end(command_keys),
                                                   [label](const command_binding& b) { return b.name == label; });
                press = binding->press;
            }
            // The run key honours the breakpoints; STEP and RUN are the keys that execute instructions.
            if (label == "run")
                press = [this](machine& m, panel_port& port) { button_run_MouseDown(m, port, breakpoints_); };
            // STEP in ПРОГОН does nothing, as on the board; a note says where it works. It changes no
            // state and pumps nothing; during a run STEP only posts its code.
            if (label == "step")
                press = [step_note](machine& m, panel_port& port) {
                    if (!running(m) && !m.step_position)
                        step_note->show_note(step_switch_hints::step_needs_debug_position());
                    button_step_MouseDown(m, port);
                };
            const bool executes = label == "run" || label == "step";
            connect(key, &key_area::pressed, this, [this, press, executes] { handle(press, executes); });
            if (label != "rst") connect(key, &key_area::released, this, [this] { button_MouseUp(m_); });
        }
    }
}

void main_window::add_help_action()
{
    auto* help = new QAction(tr("&Help"), this);
    help->setObjectName(QStringLiteral("help"));
    help->setShortcuts(QKeySequence::HelpContents);
    // F1 works from every window of the program.
    help->setShortcutContext(Qt::ApplicationShortcut);
    connect(help, &QAction::triggered, this, [this] { show_help(QStringLiteral("index")); });
    addAction(help);
    files_->context_menu().addSeparator();
    files_->context_menu().addAction(help);
}

void main_window::show_help(const QString& page)
{
    if (!help_) {
        help_ = new help_window(this);
        windows_->manage(*help_, window_places::role::help);
        windows_->offer_in_context_menu(help_->browser());
    }
    help_->show_page(page);
}

void main_window::set_zoom(double zoom)
{
    if (zoom <= 0) return;
    zoom_ = zoom;
    setFixedSize(zoomed(layout::pixels(layout::client_area), zoom).size());
    for (QWidget* control : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QVariant place = control->property("logical_geometry");
        if (place.isValid()) place_control(*control, place.toRect(), zoom);
    }
    update();
}

void main_window::toggle_breakpoint(std::int32_t address)
{
    if (!m_.power_on) return;
    breakpoints_.toggle(address);
    emit breakpoints_changed();
}

void main_window::set_loaded_program(assembler::line_map program)
{
    loaded_program_ = std::move(program);
    emit loaded_program_changed();
}

void main_window::forget_loaded_program()
{
    if (!loaded_program_) return;
    loaded_program_.reset();
    emit loaded_program_changed();
}

void main_window::click_key(const QString& name)
{
    auto* key = findChild<key_area*>(QStringLiteral("button_") + name, Qt::FindDirectChildrenOnly);
    if (key == nullptr) return;
    // RUN returns from its press once the program has stopped: the release comes after it.
    key->press();
    key->release();
}

void main_window::continue_run()
{
    handle([this](machine& m, panel_port& port) { tavelin::continue_run(m, port, breakpoints_); }, true);
}

void main_window::step_over()
{
    handle([this](machine& m, panel_port& port) { tavelin::step_over(m, port, breakpoints_); }, true);
}

void main_window::centre_on_screen()
{
    if (const QScreen* where = screen()) move(where->availableGeometry().center() - rect().center());
}

void main_window::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    backdrop_.paint(painter, zoom_);
    // The start-up sequence runs once the panel is on the screen, so its calibration pumps the events of
    // a shown window, as a run does.
    if (!start_up_scheduled_) {
        start_up_scheduled_ = true;
        QTimer::singleShot(0, this, &main_window::start_up);
    }
}

void main_window::start_up()
{
    ++handler_depth_;
    // The calibration counts steady pumps only: the panel's first frame is on the screen and the window
    // system has answered all that was asked of it (under X a round trip), so no late reply of the
    // start-up falls into the counted interval.
    QGuiApplication::sync();
    Form_Load(m_, *this);
    --handler_depth_;
    flush_repaints();
    started_ = true;
    count_tick_pumps();
    if (close_requested_) {
        close();
        return;
    }
    emit started_up();
    files_->start_up_done();
}

std::int32_t main_window::calibration_pumps_now()
{
    machine scratch;
    ++handler_depth_;
    const std::int32_t pumps = calibrate(scratch, *this);
    --handler_depth_;
    flush_repaints();
    return pumps;
}

void main_window::handle(const handler& press, bool executes)
{
    // Nothing on the panel acts before the start-up is done, while a question of the file actions is
    // open, or once the window is closing.
    if (!started_ || close_requested_ || files_->asking()) return;
    // A timer that is running makes every pump of a run dearer. The pixmap cache, which the style
    // fills as menus and other windows paint, keeps a flush timer running while it holds anything.
    if (handler_depth_ == 0) files_->pause_keeping();
    if (executes && handler_depth_ == 0) {
        breakpoints_.forget_last_run(); // a run notes anew how it ends; a step leaves none
        QPixmapCache::clear();
        emit execution_starting();
    }
    ++handler_depth_;
    const bool was_on = m_.power_on;
    const auto edit = files_->before_press();
    press(m_, *this);
    files_->after_press(edit);
    --handler_depth_;
    if (!m_.power_on && breakpoints_.armed()) { // kept until the board is switched off
        breakpoints_.clear();
        emit breakpoints_changed();
    }
    if (was_on && !m_.power_on) forget_loaded_program(); // memory is refilled
    if (handler_depth_ == 0) files_->resume_keeping();
    flush_repaints();
    if (handler_depth_ == 0) emit pressed();
    if (close_requested_ && handler_depth_ == 0) close();
}

void main_window::closeEvent(QCloseEvent* event)
{
    // Only unsaved text in the editor can stop a close: its question comes before anything closes, and
    // its answer counts for the whole program. Then every close closes: open questions are cancelled,
    // a run is ended first.
    if (!ending_) {
        if (editor_ && !editor_->agree_to_end()) {
            event->ignore();
            return;
        }
        ending_ = true;
    }
    files_->close_dialogs();
    if (handler_depth_ > 0) {
        // A run (or the calibration) is on the stack: end it, and close once it has returned.
        close_requested_ = true;
        if (running(m_)) mode(m_, board_mode::addr);
        timer_.stop();
        event->ignore();
        return;
    }
    if (started_) files_->keep_memory();
    event->accept();
    emit closed();
}

void main_window::timer_Timer() { timer_.stop(); }

void main_window::show_code(int position, std::string_view code)
{
    // A running program rewrites the same codes after every instruction: those that did not change cost
    // one comparison, no new text.
    indicator* digit = indicators_.at(static_cast<std::size_t>(position));
    if (!digit->holds(code)) digit->setCode(QLatin1StringView(code.data(), static_cast<qsizetype>(code.size())));
}

void main_window::show_lamp(lamp which, bool lit)
{
    lamp_light* light = lamps_.at(static_cast<std::size_t>(which));
    if (light->set_lit(lit)) schedule_repaint(light);
}

void main_window::pump_events()
{
    // Counting pumps against the calibration keeps time for the repaints without a timer: an active
    // timer would make every pump of the run dearer than the pumps that were calibrated.
    if (!dirty_.empty() && ++pumps_since_repaint_ >= repaint_pumps()) flush_repaints();
    if (tick_pumps_ != 0 && ++pumps_since_tick_ >= tick_pumps_) {
        pumps_since_tick_ = 0;
        tick_();
    }
    QCoreApplication::processEvents();
    pump_period_.wait_out();
}

void main_window::start_calibration_timer(int interval_ms)
{
    if (close_requested_) return; // the program is ending: no interval more
    timer_.start(interval_ms);
}

bool main_window::calibration_timer_running() { return timer_.isActive(); }

void main_window::append_caption(std::string_view text)
{
    setWindowTitle(windowTitle() + QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void main_window::tell_starter(const user_message& line)
{
    std::fputs((QStringLiteral("tavelin: ") + message_text(line) + QLatin1Char('\n')).toLocal8Bit().constData(),
               stderr);
    std::fflush(stderr);
}

void main_window::show_power_switch(bool on)
{
    switch_on_->setVisible(on);
    switch_off_->setVisible(!on);
}

void main_window::show_step_switch(bool step)
{
    edit_->setVisible(step);
    run_->setVisible(!step);
}

void main_window::schedule_repaint(QWidget* control)
{
    // Outside the handlers nothing pumps events in a loop: the toolkit's own update is soon enough.
    if (handler_depth_ == 0) {
        control->update();
        return;
    }
    if (std::find(dirty_.begin(), dirty_.end(), control) == dirty_.end()) dirty_.push_back(control);
}

void main_window::flush_repaints()
{
    for (QWidget* control : dirty_) control->update();
    dirty_.clear();
    pumps_since_repaint_ = 0;
}

void main_window::set_pump_tick(std::function<void()> tick, int interval_ms)
{
    tick_ = std::move(tick);
    tick_interval_ms_ = interval_ms;
    count_tick_pumps();
}

void main_window::count_tick_pumps()
{
    // Before the calibration there is no pump count to time by (and the calibration must not be slowed).
    pumps_since_tick_ = 0;
    if (!tick_ || !started_ || m_.pump_count <= 0) {
        tick_pumps_ = 0;
        return;
    }
    tick_pumps_ =
        std::max(1, static_cast<int>(std::int64_t{m_.pump_count} * tick_interval_ms_ / calibration_interval_ms));
}

int main_window::repaint_pumps() const
{
    return std::max(1, static_cast<int>(std::int64_t{m_.pump_count} * repaint_interval_ms / calibration_interval_ms));
}

} // namespace tavelin
