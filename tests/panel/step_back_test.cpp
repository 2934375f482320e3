// Step back and replay on the real window, from the PC keyboard as a student uses them, and the keys
// that open the context menu.

#include <QMenu>
#include <QtTest>

#include <memory>

#include "panel/keyboard_map.h"
#include "panel/main_window.h"
#include "panel/panel_controls.h"
#include "panel/program_files.h"
#include "panel/step_back_actions.h"
#include "support/window_driver.h"

using tavelin::instruction_history;
using tavelin::main_window;
using tavelin::step_back_actions;
using tavelin::testing::control;
using tavelin::testing::panel;

namespace {

void key(main_window& window, Qt::Key code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window.windowHandle(), code, modifiers);
}

// Types hex digits and the named keys of the keypad: "8200 M 37 Enter".
void type(main_window& window, const QString& keys)
{
    const QMap<QString, Qt::Key> named{{"Enter", Qt::Key_Return}, {"Esc", Qt::Key_Escape}, {"F10", Qt::Key_F10}};
    for (const QString& word : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (named.contains(word)) {
            key(window, named[word]);
            continue;
        }
        for (QChar c : word) QTest::keyClick(window.windowHandle(), c.toLatin1());
    }
}

bool carry_lit(main_window& window) { return qobject_cast<tavelin::lamp_light*>(control(window, "flagC"))->lit(); }

void step_back(main_window& window) { key(window, Qt::Key_Z, Qt::ControlModifier); }
void replay(main_window& window) { key(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

} // namespace

class step_back_test : public QObject {
    Q_OBJECT

    std::unique_ptr<main_window> window_;
    main_window& w() { return *window_; }

private slots:
    void initTestCase()
    {
        window_ = std::make_unique<main_window>();
        w().show();
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        QVERIFY(QTest::qWaitFor([this] { return w().started(); }, 5000));
        QTest::mouseClick(control(w(), "switchOFF"), Qt::LeftButton);
    }

    // Each case starts from STC / MVI A,05 / E7 typed in at 8200, and 8200 open.
    void init()
    {
        type(w(), "Esc 8200 M 37 Enter 3e Enter 05 Enter e7 Esc"); // typing ends any history
        QCOMPARE(panel(w()), QString("8200  37"));
    }

    // The board's first program stepped, stepped back and replayed from the keyboard.
    void steps_come_back_digits_and_lamps()
    {
        type(w(), "F10 F10");
        QCOMPARE(panel(w()), QString("8203  E7"));
        QVERIFY(carry_lit(w()));
        step_back(w());
        step_back(w());
        QCOMPARE(panel(w()), QString("8200  37"));
        QVERIFY(!carry_lit(w()));
        replay(w());
        QCOMPARE(panel(w()), QString("8201  3E"));
        QVERIFY(carry_lit(w()));
        key(w(), Qt::Key_R);
        key(w(), Qt::Key_A);
        QCOMPARE(panel(w()), QString("8201A-00")); // the MVI is undone: A as start-up left it
    }

    void ctrl_y_replays_too_and_the_ends_do_nothing()
    {
        type(w(), "F10 F10");
        step_back(w());
        step_back(w());
        step_back(w()); // nothing older
        QCOMPARE(panel(w()), QString("8200  37"));
        QCOMPARE(step_back_actions::reason(w().steps().step_back()).isEmpty(), false);
        key(w(), Qt::Key_Y, Qt::ControlModifier);
        key(w(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(panel(w()), QString("8203  E7"));
        QCOMPARE(w().steps().replay(), instruction_history::outcome::at_newest);
        QCOMPARE(w().steps().step_backs_available(), std::size_t{2});
    }

    // Held down, Ctrl+Z repeats, unlike the board's keys.
    void held_ctrl_z_repeats()
    {
        type(w(), "F10 F10");
        qt_handleKeyEvent(w().windowHandle(), QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QString(), false);
        qt_handleKeyEvent(w().windowHandle(), QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QString(), true);
        qt_handleKeyEvent(w().windowHandle(), QEvent::KeyRelease, Qt::Key_Z, Qt::ControlModifier, QString(), false);
        QApplication::processEvents();
        QCOMPARE(panel(w()), QString("8200  37"));
    }

    // A run ended by E7, walked back: paused in "addr" mode at each instruction, as the program left
    // the display.
    void a_run_is_walked_back()
    {
        tavelin::machine_state before = w().state();
        key(w(), Qt::Key_F5);
        before.pc = 0x8200; // what the run key sets before the first instruction
        before.stack_pointer = "87FF";
        QCOMPARE(panel(w()), QString("8203  E7"));
        step_back(w());
        QCOMPARE(w().state().current_mode, tavelin::board_mode::addr);
        QCOMPARE(std::string(w().state().current_address), std::string("8203"));
        step_back(w());
        step_back(w());
        QVERIFY(w().state() == before);
        QCOMPARE(carry_lit(w()), before.flag_cy);
        replay(w());
        replay(w());
        replay(w());
        QCOMPARE(panel(w()), QString("8203  E7"));
    }

    void menu_key_and_shift_f10_open_the_menu_data()
    {
        QTest::addColumn<int>("qt_key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
        QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    }

    void menu_key_and_shift_f10_open_the_menu()
    {
        QFETCH(int, qt_key);
        QFETCH(int, modifiers);
        QMenu& menu = w().files().context_menu();
        key(w(), Qt::Key(qt_key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(QTest::qWaitFor([&menu] { return menu.isVisible(); }, 2000));
        menu.hide();
        QCOMPARE(panel(w()), QString("8200  37")); // no step
        QCOMPARE(w().steps().step_backs_available(), std::size_t{0});
    }
};

QTEST_MAIN(step_back_test)
#include "step_back_test.moc"
