/*
 * Shows the panel's machine in a second window and lets its registers, flags and memory be edited.
 * Data flows one way: refresh reads the panel's state and hands it to the panes, prompted by the
 * panel's signals and, while the window is shown, by a periodic tick. Edits go the other way,
 * through panel_.press, and end either in a refusal at the cell or in a new refresh. Panes and
 * counters remember what they show, so forget_shown has to come before a refresh that must redraw
 * everything.
 */
#include "inspector/inspector_window.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "machine/memory.h"
#include "panel/board_status_line.h"
#include "inspector/board_notes.h"
#include "inspector/code_pane.h"
#include "inspector/view/machine_edits.h"
#include "inspector/view/machine_view.h"
#include "inspector/memory_pane.h"
#include "inspector/register_pane.h"
#include "inspector/stack_pane.h"
#include "panel/keyboard_map.h"
#include "panel/main_window.h"
#include "panel/program_files.h"
#include "locale/settings.h"
#include "panel/step_back_actions.h"
#include "panel/window_arranger.h"
#include "processor/disassembler.h"
#include "processor/execution.h"

namespace tavelin::inspector {

namespace {

constexpr int live_interval_ms = 50; // 20 refreshes a second while a program runs

// Set to true by each show, to false when the window is closed by itself, and read by restore at
// the start.
const QString open_key = QStringLiteral("inspector/open");

// The box has no parent yet; the layout it is added to gives it one, and the content becomes the
// box's child.
QGroupBox* framed(const QString& title, QWidget* content)
{
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(content);
    return box;
}

// A flag edit updates just these two lamps, where memory and register edits call display instead.
void show_lamps(const machine_state& m, panel_port& port)
{
    port.show_lamp(lamp::carry, m.flag_cy);
    port.show_lamp(lamp::zero, m.flag_z);
}

} // namespace

// A child of the panel, so the panel destroys it, yet a window of its own through Qt::Window. The
// panes are created before the connections that use them, and the window is handed to the arranger
// last.
inspector_window::inspector_window(main_window& panel) : QWidget(&panel, Qt::Window), panel_(panel)
{
    setObjectName(QStringLiteral("inspector"));
    setWindowTitle(tr("Inspector — Tavelin"));

    // Owned by and added to the panel, not this window: a shortcut works only through a visible
    // widget, and this one must also open the inspector while it is hidden.
    toggle_ = new QAction(tr("&Inspector"), &panel);
    toggle_->setObjectName(QStringLiteral("toggle_inspector"));
    toggle_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    toggle_->setShortcutContext(Qt::ApplicationShortcut); // from every window of the program
    connect(toggle_, &QAction::triggered, this, &inspector_window::toggle_open);
    panel.addAction(toggle_);
    panel.files().context_menu().addSeparator();
    panel.files().context_menu().addAction(toggle_);

    add_action("toggle_breakpoint", tr("Toggle breakpoint"), QKeySequence(Qt::Key_F9),
               &inspector_window::toggle_breakpoint);
    add_action("continue", tr("Continue"), QKeySequence(Qt::Key_F8), &inspector_window::continue_run);
    add_action("step_over", tr("Step over"), QKeySequence(Qt::SHIFT | Qt::Key_F8), &inspector_window::step_over);
    add_action("copy_state", tr("Copy state line"), QKeySequence(QKeySequence::Copy), &inspector_window::copy_state);
    add_action("go_to_address", tr("Go to address…"), QKeySequence(Qt::CTRL | Qt::Key_G),
               &inspector_window::go_to_address);
    ask_address_ = address_dialog(*this);

    registers_ = new register_pane;
    code_ = new code_pane;
    code_->set_program(panel.loaded_program());
    memory_ = new memory_pane;
    stack_ = new stack_pane;
    status_ = new board_status_line(panel);
    stop_count_ = new QLabel;
    stop_count_->setObjectName(QStringLiteral("breakpoint_count"));
    off_ = new QLabel(tr("The board is switched off."));
    off_->setObjectName(QStringLiteral("board_off"));
    off_->setAlignment(Qt::AlignCenter);

    // The board's state on top, the stack beside the registers; below them the code and memory, side by
    // side when the window is wide enough for both, else the code over memory.
    auto* state = new QHBoxLayout;
    state->addWidget(framed(tr("Registers"), registers_));
    state->addWidget(framed(tr("Stack"), stack_), 1);
    listings_ = new QSplitter(Qt::Vertical);
    listings_->setObjectName(QStringLiteral("listings"));
    listings_->setChildrenCollapsible(false);
    listings_->addWidget(framed(tr("Code"), code_));
    listings_->addWidget(framed(tr("Memory"), memory_));

    auto* board = new QWidget;
    auto* layout = new QVBoxLayout(board);
    layout->addLayout(state);
    layout->addWidget(listings_, 1);
    layout->addWidget(create_history_bar());

    pages_ = new QStackedWidget;
    // The board has to be page 0: refresh finds it by that index when the power comes back.
    pages_->addWidget(board);
    pages_->addWidget(off_);
    // The board's state on top, on every page.
    auto* status_row = new QHBoxLayout;
    status_row->setContentsMargins(9, 6, 9, 0);
    status_row->addWidget(status_, 1);
    status_row->addWidget(stop_count_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(status_row);
    outer->addWidget(pages_);

    connect(memory_, &hex_table::edited, this, &inspector_window::on_memory_edited);
    connect(&registers_->registers(), &hex_table::edited, this, &inspector_window::on_register_edited);
    connect(&registers_->flags(), &hex_table::edited, this, &inspector_window::on_flag_edited);
    connect(&panel, &main_window::pressed, this, [this] {
        // The refill of a power-off is no step's work: nothing stays marked as changed by one.
        if (!panel_.state().power_on) memory_->forget_execution();
        refresh();
    });
    connect(&panel.steps(), &step_back_actions::moved, this, &inspector_window::refresh);
    connect(&panel.files(), &program_files::board_changed, this, &inspector_window::refresh);
    connect(&panel, &main_window::breakpoints_changed, this, &inspector_window::refresh);
    // The code pane gets the new program before the refresh that draws from it.
    connect(&panel, &main_window::loaded_program_changed, this, [this] {
        code_->set_program(panel_.loaded_program());
        refresh();
    });
    // The state has to be taken before the first instruction changes it, or there would be nothing
    // to compare with afterwards. The note about an earlier press of the history buttons no longer
    // applies and goes too.
    connect(&panel, &main_window::execution_starting, this, [this] {
        memory_->remember_before_execution(panel_.state());
        history_note_->clear();
    });
    const window_places::wanted size = window_places::wanted_size(window_places::role::inspector);
    setMinimumSize(size.smallest);
    resize(size.smallest);
    panel.windows().manage(*this, window_places::role::inspector);
    panel.windows().offer_in_context_menu(*this);
}

// Step back and replay through the instructions executed, with how many there are each way, and a line
// that says why a press did nothing. Their keys, Ctrl+Z and Ctrl+Shift+Z, work here as on the panel.
QWidget* inspector_window::create_history_bar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("history"));
    step_back_ = new QPushButton(bar);
    step_back_->setObjectName(QStringLiteral("step_back"));
    replay_ = new QPushButton(bar);
    replay_->setObjectName(QStringLiteral("replay"));
    history_note_ = new QLabel(bar);
    history_note_->setObjectName(QStringLiteral("history_note"));
    // A click leaves the focus where it was, so the arrows and F9 still act on the code line after
    // a step back.
    for (QPushButton* button : {step_back_, replay_}) button->setFocusPolicy(Qt::NoFocus);
    connect(step_back_, &QPushButton::clicked, this, &inspector_window::step_back);
    connect(replay_, &QPushButton::clicked, this, &inspector_window::replay);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(step_back_);
    layout->addWidget(replay_);
    layout->addWidget(history_note_, 1);
    // The panel's own actions, shared rather than copied. Being in this window's list also lets
    // keyPressEvent find them.
    addAction(panel_.steps().step_back_action());
    addAction(panel_.steps().replay_action());
    return bar;
}

void inspector_window::step_back() { move_in_history(true); }

void inspector_window::replay() { move_in_history(false); }

// Both buttons end here. The note is written for every outcome, so the text of an earlier press
// never outlasts the next one.
void inspector_window::move_in_history(bool back)
{
    step_back_actions& steps = panel_.steps();
    const instruction_history::outcome outcome = back ? steps.step_back() : steps.replay();
    history_note_->setText(step_back_actions::reason(outcome));
    refresh();
}

// Sets a button's text only when its count has changed. The counts shown are not part of
// forget_shown, since the buttons keep their texts while the board is off.
void inspector_window::show_history_counts()
{
    const step_back_actions& steps = panel_.steps();
    if (steps.step_backs_available() != shown_step_backs_) {
        shown_step_backs_ = steps.step_backs_available();
        step_back_->setText(tr("Step back (%1)").arg(shown_step_backs_));
    }
    if (steps.replays_available() != shown_replays_) {
        shown_replays_ = steps.replays_available();
        replay_->setText(tr("Replay (%1)").arg(shown_replays_));
    }
}

// The action is owned by this window and also added to it: ownership alone would not make the
// shortcut work. The object name is the untranslated one, whatever the language of the text.
QAction* inspector_window::add_action(const char* name, const QString& text, const QKeySequence& key,
                                      void (inspector_window::*run)())
{
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut); // only while the inspector has the focus
    connect(action, &QAction::triggered, this, run);
    addAction(action);
    return action;
}

// Does nothing if the window was closed by itself last time, unless open_anyway is set. Showing it
// runs showEvent, which starts the tick and fills the panes.
void inspector_window::restore(bool open_anyway)
{
    if (open_anyway || settings().value(open_key, false).toBool()) show();
}

// close() runs closeEvent before it returns, so the flag is up for exactly that call. It is needed
// because a close made by the program is not spontaneous and would look like one that comes with
// the panel.
void inspector_window::toggle_open()
{
    if (isVisible()) {
        closing_by_itself_ = true;
        close();
        closing_by_itself_ = false;
        return;
    }
    show();
    raise();
    activateWindow();
}

// Decided anew at each size: with natural widths of 400 and 340 the limit is 400 + 340 + 60 = 800,
// so 800 pixels give side by side and 799 the code over memory.
void inspector_window::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Side by side once both fit at their natural widths, with their frames and the window's margins.
    const int both = code_->sizeHint().width() + memory_->minimumWidth() + 60;
    listings_->setOrientation(width() >= both ? Qt::Horizontal : Qt::Vertical);
}

// While hidden, refresh returns at once and the panes fall behind, so what they remember is
// dropped before the first refresh. Qt already counts the window as visible here, which that
// refresh depends on.
void inspector_window::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    settings().setValue(open_key, true);
    panel_.set_pump_tick([this] { refresh(); }, live_interval_ms);
    forget_shown();
    refresh();
    code_->setFocus(); // the arrows move the line F9 acts on
}

// An empty tick replaces the one set in showEvent, so a run no longer calls into a window that
// shows nothing.
void inspector_window::hideEvent(QHideEvent* event)
{
    panel_.set_pump_tick({}, 0);
    QWidget::hideEvent(event);
}

// A close from the window system, such as the title bar's button, is spontaneous; one from
// toggle_open is marked by closing_by_itself_. If the panel is hidden already, the setting stays
// true and the inspector opens again at the next start.
void inspector_window::closeEvent(QCloseEvent* event)
{
    // Closed by itself (Ctrl+I, its close button), not with the panel: the next start opens without it.
    // Its place is the arranger's to remember.
    if ((closing_by_itself_ || event->spontaneous()) && panel_.isVisible()) settings().setValue(open_key, false);
    QWidget::closeEvent(event);
}

// Lets Ctrl shortcuts work when the key reported differs from the one layout_key counts. If the
// event carries another letter but counts as G, Ctrl+G is looked up here and opens the address
// dialog. Without Ctrl, or when both keys agree, the event takes Qt's usual way.
void inspector_window::keyPressEvent(QKeyEvent* event)
{
    const int counted = layout_key(event->key(), event->nativeScanCode(), native_scan_code_set());
    if ((event->modifiers() & Qt::ControlModifier) && counted != event->key()) {
        // The keypad modifier is taken out because the shortcuts are written without it. Shift
        // stays, which keeps Ctrl+Shift+Z apart from Ctrl+Z.
        const QKeySequence sequence(QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(counted)));
        QList<QAction*> candidates = actions();
        // The toggle is added to the panel, not to this window, so it has to be put in by hand.
        candidates << toggle_;
        for (QAction* action : candidates) {
            // The first enabled match runs and ends the search; a disabled one is passed over.
            if (!action->isEnabled() || !action->shortcuts().contains(sequence)) continue;
            action->trigger();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

// A count is never -1, so the next refresh writes the breakpoint label whatever the number is.
void inspector_window::forget_shown()
{
    registers_->forget_shown();
    code_->forget_shown();
    memory_->forget_shown();
    stack_->forget_shown();
    shown_stops_ = -1;
}

// The status line and the breakpoint count come before the power check, as they stand above both
// pages and have to be right with the board off too. The panes are reached only with the power on.
void inspector_window::refresh()
{
    if (!isVisible()) return;
    ++refresh_count_;
    status_->refresh(); // a breakpoint set or cleared where a run paused changes it too
    const int stops = panel_.breakpoints().count();
    if (stops != shown_stops_) {
        shown_stops_ = stops;
        stop_count_->setText(tr("Breakpoints: %1").arg(stops));
    }
    const machine_state& m = panel_.state();
    if (!m.power_on) {
        // Nothing of the time before power-off stays on the screen: the panes are filled afresh at power-on.
        if (!showing_off_) {
            // Done once, at the change to off; later refreshes with the power off just return.
            showing_off_ = true;
            pages_->setCurrentWidget(off_);
            forget_shown();
        }
        return;
    }
    if (showing_off_) {
        showing_off_ = false;
        pages_->setCurrentWidget(pages_->widget(0));
    }
    // Taken once for both panes, so registers and memory cannot disagree about whether edits are
    // allowed.
    const bool edits = editable(m);
    registers_->allow_edits(edits);
    memory_->allow_edits(edits);
    registers_->refresh(m);
    code_->refresh(m, panel_.breakpoints());
    memory_->refresh(m);
    stack_->refresh(m);
    // The counts grow with every instruction a run records, and a button repaints through the style's
    // pixmap cache, whose timer would make every pump of the run dearer: they follow when it stops.
    if (!running(m)) show_history_counts();
}

// One line for the state and, if there is a next instruction, a second with its code, followed by
// "  ; " and a note when there is one. A negative next address leaves the first line alone.
QString inspector_window::state_text() const
{
    const machine_state& m = panel_.state();
    QString text = QString::fromStdString(state_line(m));
    const std::int32_t next = next_address(m);
    if (next >= 0) {
        const disassembly d = disassemble_at(m, next);
        text += QLatin1Char('\n') + QString::fromStdString(code_line(m, next, d));
        const QString note = translated_note(d);
        if (!note.isEmpty()) text += QStringLiteral("  ; ") + note;
    }
    return text;
}

// A negative address means the cursor is on no line with an address. The redraw is left to the
// panel's breakpoints_changed signal.
void inspector_window::toggle_breakpoint()
{
    if (!panel_.state().power_on) return;
    const std::int32_t address = code_->cursor_address();
    if (address < 0) return;
    panel_.toggle_breakpoint(address);
}

void inspector_window::continue_run() { panel_.continue_run(); }

void inspector_window::step_over() { panel_.step_over(); }

// No dialog is shown with the power off, and a dialog that gives no address changes nothing. go_to
// checks the power again for itself.
void inspector_window::go_to_address()
{
    if (!panel_.state().power_on) return;
    if (const std::optional<std::int32_t> address = ask_memory_address(ask_address_)) go_to(*address);
}

void inspector_window::go_to(std::int32_t address)
{
    const machine_state& m = panel_.state();
    if (!m.power_on) return;
    memory_->go_to(address);
    code_->go_to(m, panel_.breakpoints(), address);
    code_->setFocus(); // F9 acts on the line gone to
}

void inspector_window::copy_state() { QGuiApplication::clipboard()->setText(state_text()); }

// The edit runs inside press, which hands out the machine that can be changed. accepted starts as
// false, so a press that does not run the function counts as refused as well. The result is read
// right after the call, which relies on press running the function before it returns.
void inspector_window::on_memory_edited(int row, int column, const QString& text)
{
    const std::int32_t address = memory_pane::address_of(row, column);
    bool accepted = false;
    panel_.press([&](machine& m, panel_port& port) {
        accepted = edit_cell(m, address, text.toStdString());
        if (accepted) display(m, port);
    });
    if (accepted) panel_.files().cell_edited(address); // saved, copied and kept as a typed cell is
    if (!accepted) {
        memory_->refuse(row, column,
                        editable(panel_.state())
                            ? tr("Two hex digits, such as 3E.")
                            : tr("Memory can be changed only with the power on and no program running."));
        return;
    }
    // The cell holds the typed text, not one that came from the state, so the pane has to forget
    // what it shows before the refresh fills it again.
    memory_->forget_shown();
    refresh();
}

// One table holds the registers and the stack pointer, and the column tells them apart. The stack
// pointer has its own edit function and its own message, as it takes up to four digits.
void inspector_window::on_register_edited(int row, int column, const QString& text)
{
    bool accepted = false;
    const bool stack_pointer = column == register_pane::stack_pointer_column;
    panel_.press([&](machine& m, panel_port& port) {
        if (stack_pointer) {
            accepted = edit_stack_pointer(m, text.toStdString());
            // Leaves only the inner function, without calling display; accepted still carries the
            // result out.
            return;
        }
        // The column is used as the index, so the table's columns and register_order have to stay
        // in the same order.
        accepted = edit_register(m, register_order[static_cast<std::size_t>(column)], text.toStdString());
        if (accepted) display(m, port);
    });
    if (!accepted) {
        // The board's condition comes first: with the power off even a well-formed 3E is refused,
        // and a hint about digits would mislead.
        const QString reason = !editable(panel_.state())
                                   ? tr("Registers can be changed only with the power on and no program running.")
                               : stack_pointer ? tr("One to four hex digits, such as 87FF.")
                                               : tr("One or two hex digits, such as 3E.");
        registers_->registers().refuse(row, column, reason);
        return;
    }
    registers_->forget_shown();
    refresh();
}

void inspector_window::on_flag_edited(int row, int column, const QString& text)
{
    bool accepted = false;
    panel_.press([&](machine& m, panel_port& port) {
        // As with the registers, the column is the index, here into flag_order, so the two orders
        // have to match.
        accepted = edit_flag(m, register_pane::flag_order[static_cast<std::size_t>(column)], text.toStdString());
        if (accepted) show_lamps(m, port);
    });
    if (!accepted) {
        registers_->flags().refuse(row, column,
                                   editable(panel_.state())
                                       ? tr("0 or 1.")
                                       : tr("Flags can be changed only with the power on and no program running."));
        return;
    }
    // The flags belong to the register pane, so forgetting there covers this table too.
    registers_->forget_shown();
    refresh();
}

} // namespace tavelin::inspector
