// The inspector beside the real panel: what it shows, what its keys do and that looking changes
// nothing the board can see.
#define QTEST_QPA_MOUSE_HANDLING

#include <QtTest>

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolTip>

#include <algorithm>
#include <memory>
#include <vector>

#include "machine/hex_text.h"
#include "machine/intel_hex.h"
#include "inspector/code_pane.h"
#include "inspector/inspector_window.h"
#include "inspector/memory_pane.h"
#include "inspector/register_pane.h"
#include "panel/main_window.h"
#include "panel/panel_controls.h"
#include "editor/attach_editor.h"
#include "editor/program_editor.h"
#include "panel/program_files.h"
#include "panel/step_back_actions.h"
#include "locale/settings.h"
#include "support/window_driver.h"

using tavelin::machine_state;
using tavelin::main_window;
using tavelin::panel_port;
using tavelin::inspector::inspector_window;
using namespace tavelin::testing;

namespace {

QString label(inspector_window& inspector, const char* name)
{
    auto* found = inspector.findChild<QLabel*>(QString::fromLatin1(name));
    if (!found) qFatal("no label %s", name);
    return found->text();
}

QString register_text(inspector_window& inspector, int column)
{
    return inspector.registers().registers().item(0, column)->text();
}

// Columns of the register table.
constexpr int column_a = 0, column_b = 1, column_sp = 8;

std::string cell_at(const machine_state& m, int address)
{
    return std::string(m.memory[static_cast<std::size_t>(address - tavelin::memory_first)]);
}

// True when the memory pane shows the cell at an address whole.
bool in_sight(tavelin::inspector::memory_pane& memory, int address)
{
    const int index = address - tavelin::memory_first;
    return memory.viewport()->rect().contains(memory.visualItemRect(memory.item(index / 16, index % 16)));
}

int highlighted_cells(tavelin::inspector::memory_pane& memory)
{
    int count = 0;
    for (int address = tavelin::memory_first; address <= tavelin::memory_last; ++address)
        count += memory.highlighted(address);
    return count;
}

} // namespace

class inspector_test : public QObject {
    Q_OBJECT

    std::unique_ptr<main_window> window_;
    inspector_window* inspector_ = nullptr;
    main_window& w() { return *window_; }
    inspector_window& ins() { return *inspector_; }

    // Typed with the mouse as a student types it: MVI A,05 / MVI B,07 / E7 at 8200, then RST.
    void type_two_loads()
    {
        power(w(), true);
        click_keys(w(), "8200 MEM 3E NEXT 05 NEXT 06 NEXT 07 NEXT E7 RST");
    }

    void set_state(const machine_state& state)
    {
        w().press([&](tavelin::machine& m, panel_port&) { m = state; });
    }

private slots:
    void initTestCase()
    {
        window_ = std::make_unique<main_window>();
        attach_editor(*window_);
        inspector_ = new inspector_window(w());
        w().show();
        QVERIFY(QTest::qWaitFor([&] { return w().started(); }, 5000));
    }

    void cleanup()
    {
        ins().close();
        power(w(), false);
    }

    void opens_and_closes_with_its_action_and_remembers_it()
    {
        QVERIFY(!ins().isVisible());
        ins().toggle_action()->trigger();
        QVERIFY(ins().isVisible());
        QCOMPARE(ins().windowTitle(), QStringLiteral("Inspector — Tavelin"));
        QCOMPARE(ins().toggle_action()->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
        QCOMPARE(ins().toggle_action()->shortcutContext(), Qt::ApplicationShortcut);
        QVERIFY(w().files().context_menu().actions().contains(ins().toggle_action()));
        QSettings& settings = tavelin::settings(); // a scratch file of the tests
        QCOMPARE(settings.value("inspector/open").toBool(), true);
        ins().toggle_action()->trigger();
        QVERIFY(!ins().isVisible());
        QCOMPARE(settings.value("inspector/open").toBool(), false);
        QVERIFY(!settings.value("inspector/geometry").toByteArray().isEmpty());
    }

    // Without a window manager a newly shown inspector takes the keyboard: Ctrl+E must still open the
    // editor from there, as Ctrl+I and F1 work from every window.
    void the_editor_opens_from_the_inspector()
    {
        ins().show();
        QVERIFY(QTest::qWaitForWindowExposed(&ins()));
        QTest::keyClick(&ins(), Qt::Key_E, Qt::ControlModifier);
        auto* editor = w().findChild<tavelin::program_editor*>();
        QVERIFY(editor != nullptr);
        QTRY_VERIFY(editor->isVisible());
        editor->close();
    }

    void says_when_the_board_is_off_and_shows_nothing_stale()
    {
        ins().show();
        auto* pages = ins().findChild<QStackedWidget*>();
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("board_off"));
        type_two_loads();
        QCOMPARE(pages->currentWidget()->objectName(), QString());
        QCOMPARE(ins().memory().item(0x20, 0)->text(), QStringLiteral("3E")); // 8200
        power(w(), false);
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("board_off"));
        power(w(), true); // memory is new: the panes show it, not the program of before
        QCOMPARE(ins().memory().item(0x20, 0)->text(), QString::fromStdString(cell_at(w().state(), 0x8200)));
    }

    // A student's first look: one STEP, then the inspector; another STEP.
    void shows_a_step_as_the_board_left_it_and_copies_the_state_line()
    {
        type_two_loads();
        click(w(), "button_step");
        ins().toggle_action()->trigger();
        QCOMPARE(register_text(ins(), column_a), QStringLiteral("05"));
        QCOMPARE(register_text(ins(), column_b), QStringLiteral("--"));
        QCOMPARE(register_text(ins(), column_sp), QStringLiteral("87FF"));
        QCOMPARE(label(ins(), "next"), QStringLiteral("8202"));
        QCOMPARE(label(ins(), "mode"), QStringLiteral("addr"));
        QCOMPARE(ins().code().marked_address(), 0x8202);
        QCOMPARE(ins().code().line_text(0x8202), QStringLiteral("8202  06 07     MVI B,07H"));
        QCOMPARE(ins().code().cursor_address(), 0x8202);

        ins().copy_state();
        const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith("PC=8202 SP=87FF A=05 B=-- C="), qPrintable(lines[0]));
        QVERIFY(lines[0].contains(QRegularExpression(" CY=[01] Z=[01] S=[01] P=[01]$")));
        QCOMPARE(lines[1], QStringLiteral("8202  06 07     MVI B,07H"));

        click(w(), "button_step");
        ins().copy_state();
        QVERIFY(QGuiApplication::clipboard()->text().contains(" B=07 "));
        QVERIFY(QGuiApplication::clipboard()->text().endsWith(
            "8204  E7        RST 4  ; return to the monitor: the run ends here"));
    }

    void a_breakpoint_pauses_a_run_and_continue_runs_on_to_the_end()
    {
        type_two_loads();
        ins().show();
        QVERIFY(ins().code().place_cursor(0x8202));
        ins().toggle_breakpoint();
        QVERIFY(w().breakpoints().contains(0x8202));
        const auto& shown = ins().code().addresses();
        const int row = static_cast<int>(std::find(shown.begin(), shown.end(), 0x8202) - shown.begin());
        QVERIFY(ins().code().item(row, 0)->text().contains(QStringLiteral("●")));
        const QString before = panel(w());
        click(w(), "button_run");
        QCOMPARE(w().state().current_mode, tavelin::board_mode::addr);
        QCOMPARE(label(ins(), "next"), QStringLiteral("8202"));
        QCOMPARE(register_text(ins(), column_a), QStringLiteral("05"));
        QCOMPARE(panel(w()), before); // the program's digits: no closing steps

        ins().continue_run();
        QCOMPARE(panel(w()), QStringLiteral("8204  E7"));
        QCOMPARE(register_text(ins(), column_b), QStringLiteral("07"));

        click_keys(w(), "RST");
        click(w(), "button_run"); // the breakpoint is kept until power-off
        QCOMPARE(label(ins(), "next"), QStringLiteral("8202"));
        power(w(), false);
        QVERIFY(!w().breakpoints().armed());
    }

    void step_over_a_call_pauses_after_it()
    {
        power(w(), true);
        // 8200 CALL 8210 / 8203 E7 / 8210 MVI A,01 / 8212 RET
        click_keys(w(), "8200 MEM CD NEXT 10 NEXT 82 NEXT E7 ADDR 8210 MEM 3E NEXT 01 NEXT C9 RST");
        click(w(), "edit"); // the auto position: STEP would do nothing, step over still works
        ins().show();
        ins().step_over();
        QCOMPARE(label(ins(), "next"), QStringLiteral("8203"));
        QCOMPARE(register_text(ins(), column_a), QStringLiteral("01"));
        QCOMPARE(register_text(ins(), column_sp), QStringLiteral("87FF"));
        click(w(), "run");
    }

    void edits_memory_registers_the_stack_pointer_and_flags_and_refuses_bad_text()
    {
        type_two_loads();
        ins().show();
        tavelin::inspector::memory_pane& memory = ins().memory();
        memory.item(0x20, 1)->setText("7"); // 8201
        QCOMPARE(cell_at(w().state(), 0x8201), std::string("07"));
        QCOMPARE(std::string(w().state().current_address), std::string("8200")); // Next does not move
        QCOMPARE(memory.item(0x20, 1)->text(), QStringLiteral("07"));

        memory.item(0x20, 1)->setText("XYZ");
        QCOMPARE(cell_at(w().state(), 0x8201), std::string("07"));
        QCOMPARE(memory.item(0x20, 1)->text(), QStringLiteral("07"));
        QVERIFY(!memory.last_refusal().isEmpty());

        auto& registers = ins().registers().registers();
        registers.item(0, column_b)->setText("12");
        QCOMPARE(std::string(w().state().registers[2]), std::string("12"));
        QCOMPARE(w().state().current_register, tavelin::register_name::B);
        registers.item(0, column_b)->setText("123");
        QCOMPARE(std::string(w().state().registers[2]), std::string("12"));
        QCOMPARE(registers.item(0, column_b)->text(), QStringLiteral("12"));

        registers.item(0, column_sp)->setText("8300");
        QCOMPARE(std::string(w().state().stack_pointer), std::string("8300"));
        registers.item(0, column_sp)->setText("G");
        QCOMPARE(std::string(w().state().stack_pointer), std::string("8300"));

        auto& flags = ins().registers().flags();
        flags.item(0, 0)->setText("1"); // CY
        QVERIFY(w().state().flag_cy);
        QVERIFY(qobject_cast<tavelin::lamp_light*>(control(w(), "flagC"))->lit());
        flags.item(0, 0)->setText("2");
        QVERIFY(w().state().flag_cy);
        QCOMPARE(flags.item(0, 0)->text(), QStringLiteral("1"));
    }

    // Typed into the cell's editor and committed with Enter, as a student does: the note stays at the
    // cell once the editor has closed.
    void a_refused_edit_leaves_a_note_at_the_cell_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("note");
        // clang-format off
        QTest::newRow("memory") << "memory" << 0x20 << 1 << "7G" << "Two hex digits, such as 3E.";
        QTest::newRow("register") << "registers" << 0 << column_b << "7G" << "One or two hex digits, such as 3E.";
        QTest::newRow("SP") << "registers" << 0 << column_sp << "7G" << "One to four hex digits, such as 87FF.";
        QTest::newRow("flag") << "flags" << 0 << 1 << "7" << "0 or 1.";
        // clang-format on
    }
    void a_refused_edit_leaves_a_note_at_the_cell()
    {
        QFETCH(QString, table);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, note);
        type_two_loads();
        ins().show();
        ins().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ins()));
        tavelin::inspector::hex_table& cells = table == "memory"      ? ins().memory()
                                               : table == "registers" ? ins().registers().registers()
                                                                      : ins().registers().flags();
        const QString before = cells.item(row, column)->text();
        cells.setCurrentCell(row, column);
        cells.editItem(cells.item(row, column));
        auto* editor = cells.viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(cells.item(row, column)->text(), before);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), note);
        QTest::qWait(100); // the editor's close and the focus's return are over: the note is still there
        QVERIFY(QToolTip::isVisible());
        QToolTip::hideText();
    }

    // A cell changed in the inspector is the user's work as a typed one: Save offers it, Copy lists it.
    void a_memory_edit_is_saved_and_copied_as_typed_cells_are()
    {
        type_two_loads();
        ins().show();
        ins().memory().item(0x30, 0)->setText("07"); // 8300
        ins().memory().item(0x20, 1)->setText("05"); // 8201, as it was typed
        QCOMPARE(w().files().save_ranges(), (tavelin::cell_ranges{{0x8200, 0x8204}, {0x8300, 0x8300}}));
        QGuiApplication::clipboard()->clear();
        w().findChild<QAction*>(QStringLiteral("copy"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("8200: 3E 05 06 07 E7\n8300: 07\n"));
    }

    // A note longer than its column wraps onto more lines of its row, and the row is one line again
    // when the column is wide enough.
    void a_long_note_wraps_in_a_narrow_code_pane()
    {
        type_two_loads();
        tavelin::inspector::code_pane pane;
        pane.resize(560, 500);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        pane.refresh(w().state(), w().breakpoints());
        const auto& shown = pane.addresses();
        const int row = static_cast<int>(std::find(shown.begin(), shown.end(), 0x8204) - shown.begin());
        QVERIFY(row < static_cast<int>(shown.size()));
        const QString note = pane.item(row, 2)->text();
        QCOMPARE(note, QStringLiteral("return to the monitor: the run ends here"));
        // MVI A,05H at 8200 has no note; the lines before it are random memory and may have one.
        const int plain = static_cast<int>(std::find(shown.begin(), shown.end(), 0x8200) - shown.begin());
        QVERIFY(plain < static_cast<int>(shown.size()));
        QCOMPARE(pane.item(plain, 2)->text(), QString());
        const int one_line = pane.rowHeight(plain);

        pane.resize(pane.columnWidth(0) + pane.columnWidth(1) + pane.fontMetrics().horizontalAdvance(note) / 3, 500);
        QTRY_VERIFY(pane.rowHeight(row) >= 2 * pane.fontMetrics().height());
        QCOMPARE(pane.rowHeight(plain), one_line); // a line without a note stays one line tall

        // Squeezed further, the pane scrolls sideways rather than stand the note letter by letter.
        pane.resize(pane.columnWidth(0) + 40, 500);
        QTRY_VERIFY(pane.horizontalScrollBar()->maximum() > 0);
        QVERIFY(pane.rowHeight(row) <= 3 * pane.fontMetrics().height() + 4);

        pane.resize(pane.columnWidth(0) + pane.columnWidth(1) + 2 * pane.fontMetrics().horizontalAdvance(note), 500);
        QTRY_COMPARE(pane.rowHeight(row), one_line);
    }

    void steps_back_and_replays_from_its_buttons_and_says_why_nothing_happened()
    {
        type_two_loads();
        ins().show();
        click(w(), "button_step");
        auto* back = ins().findChild<QPushButton*>("step_back");
        auto* replay = ins().findChild<QPushButton*>("replay");
        QCOMPARE(back->text(), QStringLiteral("Step back (1)"));
        QCOMPARE(replay->text(), QStringLiteral("Replay (0)"));
        back->click();
        QCOMPARE(label(ins(), "next"), QStringLiteral("8200"));
        QCOMPARE(replay->text(), QStringLiteral("Replay (1)"));
        QVERIFY(label(ins(), "history_note").isEmpty());
        back->click(); // nothing left to step back
        QVERIFY(!label(ins(), "history_note").isEmpty());
        replay->click();
        QCOMPARE(label(ins(), "next"), QStringLiteral("8202"));
        QCOMPARE(register_text(ins(), column_a), QStringLiteral("05"));
        QVERIFY(label(ins(), "history_note").isEmpty());
    }

    // The lines are decoded again when a cell under them changes. Between steps they move on before
    // Next nears their end; a run whose pc reaches their last line leaves them where they are.
    void code_lines_follow_memory_and_stay_put_during_a_run()
    {
        type_two_loads();
        ins().show();
        machine_state m = w().state();
        m.memory[0x203] = "09"; // 8203: MVI B,09
        set_state(m);
        QCOMPARE(ins().code().line_text(0x8202), QStringLiteral("8202  06 09     MVI B,09H"));

        const std::vector<std::int32_t> at_rest = ins().code().addresses();
        m.current_mode = tavelin::board_mode::run;
        m.pc = at_rest.back();
        set_state(m);
        QCOMPARE(ins().code().addresses(), at_rest);
        QCOMPARE(ins().code().marked_address(), at_rest.back());

        m.current_mode = tavelin::board_mode::addr;
        m.current_address = tavelin::address_text::fitted(tavelin::hex_width(at_rest.back(), 4));
        set_state(m);
        QVERIFY(ins().code().addresses().front() > at_rest.front());
        QCOMPARE(ins().code().cursor_address(), at_rest.back());
    }

    // Every new text of a cell shows: two characters, one, none, and the lower-case code of B.
    void memory_shows_every_new_text_of_a_cell()
    {
        power(w(), true);
        ins().show();
        machine_state m = w().state();
        for (const char* text : {"3E", "3F", "", "3", "5d", "5D", "3", "3E"}) {
            m.memory[0x200] = tavelin::cell_text::fitted(text);
            set_state(m);
            QCOMPARE(ins().memory().item(0x20, 0)->text(), QString::fromLatin1(text));
        }
    }

    // A field that changes during a run keeps its size until a longer text comes, then grows to fit
    // it; at rest its text can be selected for copying.
    void fields_grow_to_their_longest_text_and_can_be_selected_at_rest()
    {
        power(w(), true);
        ins().show();
        auto* details = ins().findChild<QLabel*>(QStringLiteral("details"));
        const machine_state calibrated = w().state();
        const auto restore = qScopeGuard([&] { set_state(calibrated); }); // later runs pace by its count
        machine_state m = calibrated;
        m.pump_count = 7;
        set_state(m);
        const int narrow = details->width();
        m.pump_count = 1234567890;
        set_state(m);
        QVERIFY(label(ins(), "details").endsWith(QStringLiteral("1234567890")));
        QVERIFY(details->width() > narrow);
        QVERIFY(details->width() >= details->sizeHint().width());
        m.pump_count = 7;
        set_state(m);
        QVERIFY(details->width() >= details->sizeHint().width());
        QVERIFY(details->textInteractionFlags() & Qt::TextSelectableByMouse);
    }

    // Both status lines, the inspector's and the editor's, tell the board's state as it changes.
    void the_status_lines_tell_the_boards_state()
    {
        ins().show();
        auto* inspector_line = ins().findChild<QLabel*>(QStringLiteral("board_status"));
        auto* editor_line = editor_of(w()).findChild<QLabel*>(QStringLiteral("board_status"));
        QVERIFY(inspector_line && editor_line);
        const auto both_say = [&](const QString& text) {
            if (inspector_line->text() == text && editor_line->text() == text) return true;
            qWarning("inspector: %s, editor: %s", qPrintable(inspector_line->text()), qPrintable(editor_line->text()));
            return false;
        };
        QVERIFY(both_say(QStringLiteral("Switched off")));
        QVERIFY(inspector_line->isVisible()); // above the page that says the board is off
        type_two_loads();
        QVERIFY(both_say(QStringLiteral("Ready at 8200")));
        QVERIFY(ins().code().place_cursor(0x8202));
        ins().toggle_breakpoint();
        click(w(), "button_run");
        QVERIFY(both_say(QStringLiteral("Paused at breakpoint 8202 — F8 continues, Shift+F8 steps over")));
        ins().toggle_breakpoint(); // the cursor is on 8202: cleared where the run paused
        QVERIFY(inspector_line->text() == QStringLiteral("Paused at 8202 — F8 continues, Shift+F8 steps over"));
        ins().continue_run();
        QVERIFY(both_say(QStringLiteral("Stopped at 8204 (E7)")));
        ins().step_back();
        QVERIFY(both_say(QStringLiteral("Stepped back 1 instruction")));
        w().steps().step_back();
        QVERIFY(both_say(QStringLiteral("Stepped back 2 instructions")));
        w().steps().replay();
        w().steps().replay();
        QVERIFY(both_say(QStringLiteral("Stopped at 8204 (E7)")));
        click(w(), "button_step"); // a step, even one the E7 refuses, ends what the run had to tell
        QVERIFY(both_say(QStringLiteral("Ready at 8204")));

        // JMP 8200: told as running while it runs, until RST.
        click_keys(w(), "8200 MEM C3 NEXT 00 NEXT 82 RST");
        QString during_inspector, during_editor;
        QTimer::singleShot(100, &w(), [&] {
            during_inspector = inspector_line->text();
            during_editor = editor_line->text();
            click(w(), "button_rst");
        });
        click(w(), "button_run");
        QCOMPARE(during_inspector, QStringLiteral("Running (F5) — RST stops"));
        QCOMPARE(during_editor, QStringLiteral("Running (F5) — RST stops"));
        QVERIFY(both_say(QStringLiteral("Ready at 8200")));
        w().breakpoints().toggle(0x8300);
        ins().refresh();
        QCOMPARE(label(ins(), "breakpoint_count"), QStringLiteral("Breakpoints: 1"));
        power(w(), false);
        QVERIFY(both_say(QStringLiteral("Switched off")));
        QVERIFY(inspector_line->isVisible());
        QCOMPARE(label(ins(), "breakpoint_count"), QStringLiteral("Breakpoints: 0")); // gone with the power
    }

    // A load (Open, the editor's F7) and a paste change the board outside a press of the panel: the
    // status lines and the panes follow them too.
    void a_load_and_a_paste_are_shown_at_once()
    {
        power(w(), true);
        ins().show();
        auto* inspector_line = ins().findChild<QLabel*>(QStringLiteral("board_status"));
        auto* editor_line = editor_of(w()).findChild<QLabel*>(QStringLiteral("board_status"));
        tavelin::hex_image image;
        image.bytes = {{0x8300, "3E"}, {0x8301, "05"}, {0x8302, "E7"}};
        image.first_address = 0x8300;
        QVERIFY(w().files().load(image, QStringLiteral("test"), false));
        QCOMPARE(inspector_line->text(), QStringLiteral("Ready at 8300"));
        QCOMPARE(editor_line->text(), QStringLiteral("Ready at 8300"));
        QCOMPARE(ins().memory().item(0x30, 0)->text(), QStringLiteral("3E"));
        QCOMPARE(label(ins(), "next"), QStringLiteral("8300"));

        QGuiApplication::clipboard()->setText(QStringLiteral("8400: 06 07"));
        w().files().paste();
        QCOMPARE(ins().memory().item(0x40, 1)->text(), QStringLiteral("07"));
    }

    // Ctrl+G asks for an address, again with the reason while the answer is none in memory, and shows
    // it in the memory pane and the code pane; the code stays there until Next moves.
    void go_to_shows_an_address_in_the_memory_and_code_panes()
    {
        type_two_loads();
        ins().show();
        auto* action = ins().findChild<QAction*>(QStringLiteral("go_to_address"));
        QVERIFY(action);
        QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
        QStringList answers{QStringLiteral("9000"), QStringLiteral("85a3")};
        QStringList labels;
        ins().set_address_question([&](const QString& text) -> std::optional<QString> {
            labels << text;
            if (answers.isEmpty()) return std::nullopt;
            return answers.takeFirst();
        });
        action->trigger();
        QCOMPARE(labels.size(), 2);
        QVERIFY2(labels[1].startsWith(QStringLiteral("9000 is no address in memory.")), qPrintable(labels[1]));
        QVERIFY(in_sight(ins().memory(), 0x85A3));
        QCOMPARE(ins().memory().currentRow(), 0x5A);
        QCOMPARE(ins().memory().currentColumn(), 3);
        QCOMPARE(ins().code().cursor_address(), 0x85A3);
        ins().refresh();
        QCOMPARE(ins().code().cursor_address(), 0x85A3);
        QCOMPARE(ins().code().marked_address(), 0x8200); // Next is where it was

        click(w(), "button_step"); // Next moves: the code follows it again
        QCOMPARE(ins().code().cursor_address(), 0x8202);
        QVERIFY(ins().code().addresses().front() <= 0x8202 && ins().code().addresses().back() > 0x8202);

        labels.clear();
        action->trigger(); // cancelled: nothing moves
        QCOMPARE(labels.size(), 1);
        QCOMPARE(ins().code().cursor_address(), 0x8202);
    }

    // A step that writes memory far from the code keeps that cell in sight while Next moves on, until
    // the student scrolls the pane.
    void memory_keeps_the_cell_the_last_step_wrote_in_sight()
    {
        power(w(), true);
        // 8200 MVI A,05 / STA 8580 / NOP / NOP / E7
        click_keys(w(), "8200 MEM 3E NEXT 05 NEXT 32 NEXT 80 NEXT 85 NEXT 00 NEXT 00 NEXT E7 RST");
        ins().show();
        tavelin::inspector::memory_pane& memory = ins().memory();
        QVERIFY2(!in_sight(memory, 0x8580), "the pane is too tall to tell");
        click(w(), "button_step");
        click(w(), "button_step"); // STA 8580
        QCOMPARE(memory.written(), 0x8580);
        QVERIFY(in_sight(memory, 0x8580));
        click(w(), "button_step"); // NOP: Next moves, nothing written
        QVERIFY(in_sight(memory, 0x8580));
        QVERIFY(memory.highlighted(0x8580) == false); // this step changed only the echo

        memory.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        click(w(), "button_step");
        QVERIFY(!in_sight(memory, 0x8580)); // the student's scrolling: Next's row as before, centred
        QVERIFY(in_sight(memory, 0x8206));
    }

    // A power-off refills memory: no cell is marked as changed by the last step after it, whether the
    // inspector looked on or was closed meanwhile.
    void the_refill_of_a_power_off_is_not_marked_as_changed()
    {
        type_two_loads();
        ins().show();
        click(w(), "button_step");
        QVERIFY(highlighted_cells(ins().memory()) > 0); // the echo of 8202
        power(w(), false);
        power(w(), true);
        QCOMPARE(highlighted_cells(ins().memory()), 0);

        click(w(), "button_step");
        ins().close();
        power(w(), false);
        power(w(), true);
        ins().show();
        QCOMPARE(highlighted_cells(ins().memory()), 0);
        click(w(), "button_step"); // the next step is marked again
        QVERIFY(highlighted_cells(ins().memory()) > 0);
    }

    // Also with cells highlighted by a step: colouring a cell is no edit of it.
    void looking_changes_nothing_the_board_can_see()
    {
        type_two_loads();
        ins().show();
        click(w(), "button_step");
        QVERIFY(ins().memory().highlighted(0x83FB)); // the echo of 8202 replaced that of 8200
        ins().close();
        const machine_state before = w().state();
        ins().show();
        ins().refresh();
        ins().copy_state();
        QVERIFY(ins().code().place_cursor(0x8204));
        ins().close();
        QVERIFY(w().state() == before);
    }

    // A run of a quarter of a second or so, once with the inspector closed and once with it open and
    // three breakpoints the run never reaches: both end in equal whole states.
    void a_run_ends_in_the_same_state_with_the_inspector_open()
    {
        power(w(), true);
        // LXI B,4000 / loop: DCX B / MOV A,B / ORA C / JNZ loop / E7
        click_keys(w(), "8200 MEM 01 NEXT 00 NEXT 40 NEXT 0B NEXT 78 NEXT B1 NEXT C2 NEXT 03 NEXT 82 NEXT E7 RST");
        const machine_state start = w().state();
        click(w(), "button_run");
        const machine_state closed = w().state();

        set_state(start);
        ins().show();
        for (int address : {0x8100, 0x8400, 0x8600}) w().breakpoints().toggle(address);
        const int refreshes = ins().refresh_count();
        click(w(), "button_run");
        QVERIFY(w().state() == closed);
        QVERIFY2(ins().refresh_count() > refreshes + 1, "live refreshes during the run");
    }
};

QTEST_MAIN(inspector_test)
#include "inspector_test.moc"
