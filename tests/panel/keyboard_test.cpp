// The PC keyboard on the real window: key events go through the window's focus as a user's typing
// does, so every case also checks that the window takes Enter, Esc and the function keys itself.

#include <QAction>
#include <QPainter>
#include <QtTest>

#include <memory>

#include "panel/keyboard_map.h"
#include "panel/main_window.h"
#include "panel/panel_controls.h"
#include "support/panel_text.h"
#include "support/window_driver.h"

using tavelin::key_area;
using tavelin::main_window;
using tavelin::testing::control;
using tavelin::testing::panel;

namespace {

key_area* area(main_window& window, std::string_view key)
{
    return qobject_cast<key_area*>(control(window, "button_" + QString::fromLatin1(key.data(), qsizetype(key.size()))));
}

QString text(std::string_view machine_text) { return QString::fromStdString(std::string(machine_text)); }
QString text(tavelin::board_mode mode) { return text(tavelin::mode_text(mode)); }

// The PC keys with names; any other word is typed character by character (hex bytes in lower case,
// so that "f5" is two keys and "F5" is one).
const QMap<QString, Qt::Key> named_keys{
    {"Enter", Qt::Key_Return}, {"KeypadEnter", Qt::Key_Enter}, {"Esc", Qt::Key_Escape},  {"F5", Qt::Key_F5},
    {"F10", Qt::Key_F10},      {"Home", Qt::Key_Home},         {"Pause", Qt::Key_Pause}, {"Del", Qt::Key_Delete},
};

void press(main_window& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyPress(window.windowHandle(), key, modifiers);
}

void release(main_window& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyRelease(window.windowHandle(), key, modifiers);
}

// Types a text such as "8200 M 3e Enter": a named key, or the keys of the word's characters.
void type(main_window& window, const QString& keys)
{
    for (const QString& word : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (named_keys.contains(word)) {
            QTest::keyClick(window.windowHandle(), named_keys[word]);
            continue;
        }
        for (QChar c : word) QTest::keyClick(window.windowHandle(), c.toLatin1());
    }
}

// The same key event as the platform sends while a key is held down.
void auto_repeat(main_window& window, Qt::Key key)
{
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(), true);
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&window, &up);
    QApplication::sendEvent(&window, &down);
}

// A key event as X11 delivers it: the layout's key and text with the key's XKB keycode.
void send_native(main_window& window, QEvent::Type type, int qt_key, quint32 xkb_keycode, const QString& text,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(type, qt_key, modifiers, xkb_keycode, 0, 0, text);
    QApplication::sendEvent(&window, &event);
}

// Types keys of the Russian layout by the characters it gives: each with the keycode of its place.
void type_russian(main_window& window, const QString& letters)
{
    static const QMap<QChar, quint32> keycodes{
        {u'Ф', 38}, {u'Ь', 58}, {u'К', 27}, {u'У', 26}, {u'И', 56}, {u'С', 54}, {u'В', 40}, {u'А', 41},
    };
    for (QChar c : letters) {
        const QChar upper = c.toUpper();
        if (c.isDigit()) {
            QTest::keyClick(window.windowHandle(), c.toLatin1());
            continue;
        }
        send_native(window, QEvent::KeyPress, upper.unicode(), keycodes.value(upper), QString(c.toLower()));
        send_native(window, QEvent::KeyRelease, upper.unicode(), keycodes.value(upper), QString(c.toLower()));
    }
}

// Counts the paint events of the widgets it watches.
class paint_counter : public QObject {
public:
    int of(QObject* widget) const { return counts_.value(widget); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++counts_[watched];
        return false;
    }

private:
    QHash<QObject*, int> counts_;
};

// The window as grabbed, with one rectangle painted over in black.
QImage grab_without(main_window& window, const QRect& hidden)
{
    QImage picture = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPainter(&picture).fillRect(hidden, Qt::black);
    return picture;
}

} // namespace

class keyboard_test : public QObject {
    Q_OBJECT

    std::unique_ptr<main_window> window_;
    main_window& w() { return *window_; }

    // Power on, cell 8200 holding E7 and opened in "addr" mode, so RUN returns at once and STEP does
    // nothing.
    void prepare_board()
    {
        if (!w().state().power_on) QTest::mouseClick(control(w(), "switchOFF"), Qt::LeftButton);
        for (std::string_view key : {"rst", "8", "2", "0", "0", "mem", "E", "7", "rst"}) {
            area(w(), key)->press();
            area(w(), key)->release();
        }
        QCOMPARE(panel(w()), QString("8200  E7"));
    }

private slots:
    void initTestCase()
    {
        window_ = std::make_unique<main_window>();
        w().show();
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        QVERIFY(QTest::qWaitFor([this] { return w().started(); }, 5000));
        prepare_board();
    }

    void init() { prepare_board(); }

    void window_takes_the_keyboard()
    {
        QCOMPARE(w().focusPolicy(), Qt::StrongFocus);
        QCOMPARE(QApplication::focusWidget(), &w());
    }

    // Every binding of the keyboard map presses its key area and releases it with the key.
    void bindings_press_and_release_their_key_data()
    {
        QTest::addColumn<int>("qt_key");
        QTest::addColumn<QString>("key");
        for (const auto& b : tavelin::keyboard_bindings()) {
            const QString key = QString::fromLatin1(b.key.data(), qsizetype(b.key.size()));
            const QString pc_key = QString::fromLatin1(b.pc_key.data(), qsizetype(b.pc_key.size()));
            QTest::newRow(qPrintable(pc_key + " -> " + key)) << b.qt_key << key;
        }
    }
    void bindings_press_and_release_their_key()
    {
        QFETCH(int, qt_key);
        QFETCH(QString, key);
        key_area* target = area(w(), key.toStdString());
        QSignalSpy pressed(target, &key_area::pressed);
        QSignalSpy released(target, &key_area::released);
        press(w(), Qt::Key(qt_key));
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(released.count(), 0);
        QVERIFY(target->held());
        release(w(), Qt::Key(qt_key));
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(released.count(), 1);
        QVERIFY(!target->held());
    }

    // Each hex key's tooltip names its PC key, the command keys all of theirs.
    void key_areas_name_their_pc_keys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("tooltip");
        // clang-format off
        QTest::newRow("5") << "5" << "5 — 5";
        QTest::newRow("next") << "next" << "NEXT — Enter, keypad Enter";
        QTest::newRow("clr") << "clr" << "CLR — Delete, Backspace";
        QTest::newRow("rst") << "rst" << "RST — Esc";
        // clang-format on
    }
    void key_areas_name_their_pc_keys()
    {
        QFETCH(QString, key);
        QFETCH(QString, tooltip);
        QCOMPARE(area(w(), key.toStdString())->toolTip(), tooltip);
    }

    // Over the board itself, one table of every key and of the shortcuts of the window's actions.
    void the_board_shows_the_whole_key_table()
    {
        const QString table = w().toolTip();
        for (const char* text : {"<b>NEXT</b></td><td>Enter, keypad Enter", "<b>0 – F</b></td><td>0 – 9, A – F",
                                 "<b>RUN</b></td><td>F5", "<b>Open</b></td><td>Ctrl+O", "<b>Save</b></td><td>Ctrl+S",
                                 "<b>Paste</b></td><td>Ctrl+V", "<b>Copy</b></td><td>Ctrl+C"})
            QVERIFY2(table.contains(QString::fromUtf8(text)), text);
    }

    // What a key counts as, from the key the layout gave and its place (XKB keycodes; PC scan codes).
    void layout_keys_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<uint>("scan_code");
        QTest::addColumn<bool>("xkb");
        QTest::addColumn<int>("counted");
        QTest::newRow("US A") << int(Qt::Key_A) << 38u << true << int(Qt::Key_A);
        QTest::newRow("Russian Ф is A") << 0x424 << 38u << true << int(Qt::Key_A);
        QTest::newRow("Russian Ь is M") << 0x42C << 58u << true << int(Qt::Key_M);
        QTest::newRow("Russian К is R") << 0x41A << 27u << true << int(Qt::Key_R);
        QTest::newRow("Russian У is E") << 0x423 << 26u << true << int(Qt::Key_E);
        QTest::newRow("Russian С is C") << 0x421 << 54u << true << int(Qt::Key_C);
        QTest::newRow("Greek Φ is F") << 0x3A6 << 41u << true << int(Qt::Key_F);
        QTest::newRow("AZERTY A stays A") << int(Qt::Key_A) << 24u << true << int(Qt::Key_A);
        QTest::newRow("AZERTY Q stays Q") << int(Qt::Key_Q) << 38u << true << int(Qt::Key_Q);
        QTest::newRow("AZERTY & is 1") << int(Qt::Key_Ampersand) << 10u << true << int(Qt::Key_1);
        QTest::newRow("AZERTY é is 2") << 0xC9 << 11u << true << int(Qt::Key_2);
        QTest::newRow("Russian Ж has no US letter") << 0x416 << 47u << true << 0x416;
        QTest::newRow("keypad 5 stays") << int(Qt::Key_5) << 84u << true << int(Qt::Key_5);
        QTest::newRow("Enter stays") << int(Qt::Key_Return) << 36u << true << int(Qt::Key_Return);
        QTest::newRow("minus by place") << 0x2212 << 20u << true << int(Qt::Key_Minus);
        QTest::newRow("no scan code") << 0x424 << 0u << true << 0x424;
        QTest::newRow("PC set: Ф is A") << 0x424 << 0x1Eu << false << int(Qt::Key_A);
        QTest::newRow("PC set: Ь is M") << 0x42C << 0x32u << false << int(Qt::Key_M);
    }
    void layout_keys()
    {
        QFETCH(int, given);
        QFETCH(uint, scan_code);
        QFETCH(bool, xkb);
        QFETCH(int, counted);
        const auto set = xkb ? tavelin::scan_code_set::xkb : tavelin::scan_code_set::pc;
        QCOMPARE(tavelin::layout_key(given, scan_code, set), counted);
    }

    // The first program typed on the Russian layout: Ь for M, У for E, К and Ф for R and A.
    void typing_on_the_russian_layout()
    {
        type_russian(w(), QString::fromUtf8("8200ь3у"));
        type(w(), "Enter 05 Enter");
        type_russian(w(), QString::fromUtf8("у7"));
        type(w(), "Esc F5");
        QCOMPARE(panel(w()), QString("8202  E7"));
        type_russian(w(), QString::fromUtf8("кф"));
        QCOMPARE(panel(w()), QString("8202A-05"));
    }

    // Ф held, the layout switched to US, then the same key let go: A is released, as it was pressed.
    void release_follows_the_key_across_a_layout_switch()
    {
        key_area* a = area(w(), "A");
        send_native(w(), QEvent::KeyPress, 0x424, 38, QString::fromUtf8("ф"));
        QVERIFY(a->held());
        send_native(w(), QEvent::KeyRelease, Qt::Key_A, 38, QStringLiteral("a"));
        QVERIFY(!a->held());
        // And the other way round, with a key whose letter is no board key on US.
        send_native(w(), QEvent::KeyPress, Qt::Key_B, 56, QStringLiteral("b"));
        QVERIFY(area(w(), "B")->held());
        send_native(w(), QEvent::KeyRelease, 0x418, 56, QString::fromUtf8("и"));
        QVERIFY(!area(w(), "B")->held());
    }

    // Ctrl with a Russian letter reaches the window's action of the key in that place, once.
    void ctrl_shortcuts_work_by_place()
    {
        QAction probe(QStringLiteral("probe"));
        probe.setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
        w().addAction(&probe);
        QSignalSpy triggered(&probe, &QAction::triggered);
        send_native(w(), QEvent::KeyPress, 0x428, 31, QString::fromUtf8("Ш"), Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(triggered.count(), 1);
        // The same shortcut as the layout gave it: the toolkit matches it, the keypad adds no second trigger.
        send_native(w(), QEvent::KeyPress, Qt::Key_I, 31, QStringLiteral("I"), Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(triggered.count(), 2);
        // Held down: repeats reach the action only when it repeats.
        QKeyEvent repeat(QEvent::KeyPress, 0x428, Qt::ControlModifier | Qt::ShiftModifier, 31, 0, 0,
                         QString::fromUtf8("Ш"), true);
        QApplication::sendEvent(&w(), &repeat);
        QCOMPARE(triggered.count(), 3);
        probe.setAutoRepeat(false);
        QApplication::sendEvent(&w(), &repeat);
        QCOMPARE(triggered.count(), 3);
        w().removeAction(&probe);
        QCOMPARE(panel(w()), QString("8200  E7"));
    }

    void auto_repeat_is_ignored()
    {
        QSignalSpy pressed(area(w(), "5"), &key_area::pressed);
        QSignalSpy released(area(w(), "5"), &key_area::released);
        press(w(), Qt::Key_5);
        for (int i = 0; i < 3; ++i) auto_repeat(w(), Qt::Key_5);
        QVERIFY(area(w(), "5")->held());
        release(w(), Qt::Key_5);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(released.count(), 1);
        QCOMPARE(panel(w()).left(4), QString("0005"));
    }

    // Keys with Ctrl, Alt or Meta are the window's shortcuts, not the keypad's.
    void keys_with_modifiers_do_not_press()
    {
        QSignalSpy pressed(area(w(), "5"), &key_area::pressed);
        for (Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier}) {
            press(w(), Qt::Key_5, modifier);
            release(w(), Qt::Key_5, modifier);
        }
        QCOMPARE(pressed.count(), 0);
        QCOMPARE(panel(w()), QString("8200  E7"));
    }

    // Ctrl pressed while 5 is held, then 5 let go: the release still reaches the key.
    void held_key_is_let_go_of_with_a_modifier_down()
    {
        press(w(), Qt::Key_5);
        QVERIFY(area(w(), "5")->held());
        release(w(), Qt::Key_5, Qt::ControlModifier);
        QVERIFY(!area(w(), "5")->held());
        QCOMPARE(text(w().state().key_code), QString("FF"));
    }

    void typing_a_program_and_running_it()
    {
        type(w(), "8200 M 3e Enter 05 KeypadEnter e7 Esc");
        QCOMPARE(panel(w()), QString("8200  3E"));
        type(w(), "F5");
        QCOMPARE(panel(w()), QString("8202  E7"));
        QCOMPARE(text(w().state().current_mode), QString("addr"));
        type(w(), "Home 8201 Del");
        QCOMPARE(panel(w()), QString("8201  00"));
        type(w(), "R a");
        QCOMPARE(panel(w()), QString("8201A-05"));
    }

    void held_pc_key_is_read_by_in()
    {
        // 8200 IN 00; CPI 05; JNZ 8200; E7: waits for the key 5.
        type(w(), "8200 M db Enter 00 Enter fe Enter 05 Enter c2 Enter 00 Enter 82 Enter e7 Esc");
        bool stuck = false;
        QTimer under_way;
        under_way.setSingleShot(true);
        connect(&under_way, &QTimer::timeout, this, [this] {
            release(w(), Qt::Key_F5);
            press(w(), Qt::Key_5);
        });
        under_way.start(100);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, this, [&] {
            stuck = true;
            type(w(), "Esc");
        });
        watchdog.start(5000);
        press(w(), Qt::Key_F5); // returns when the program has ended
        QVERIFY(!stuck);
        QCOMPARE(panel(w()), QString("8207  E7"));
        QCOMPARE(text(w().state().key_code), QString("05"));
        QVERIFY(area(w(), "5")->held());
        release(w(), Qt::Key_5);
        QCOMPARE(text(w().state().key_code), QString("FF"));
        QVERIFY(!area(w(), "5")->held());
    }

    void focus_leaving_lets_go_of_held_keys()
    {
        press(w(), Qt::Key_7);
        QVERIFY(area(w(), "7")->held());
        w().clearFocus();
        QVERIFY(!area(w(), "7")->held());
        QCOMPARE(text(w().state().key_code), QString("FF"));
        release(w(), Qt::Key_7); // arrives after the focus has come back: nothing to let go of
        w().setFocus();
        QCOMPARE(QApplication::focusWidget(), &w());
        QCOMPARE(panel(w()).left(4), QString("0007"));
    }

    // What a run changes on the panel is painted, also when the run ends between two frames: here the
    // address digit 0 goes from 0 to 2 (the E7 at 8202) and the carry lamp lights (STC).
    void a_run_paints_what_it_changed()
    {
        type(w(), "8200 M 37 Enter 00 Enter e7 Esc"); // STC; NOP; E7
        QWidget* digit = control(w(), "addr0");
        QWidget* carry = control(w(), "flagC");
        QCoreApplication::processEvents();
        paint_counter painted;
        digit->installEventFilter(&painted);
        carry->installEventFilter(&painted);
        type(w(), "F5");
        QCOMPARE(panel(w()), QString("8202  E7"));
        QVERIFY(QTest::qWaitFor([&] { return painted.of(digit) > 0 && painted.of(carry) > 0; }, 2000));
    }

    // A held key is shaded, by the mouse or by the keyboard; nothing else in the window changes, and
    // the release brings back the very same picture.
    void held_key_is_shaded_data()
    {
        QTest::addColumn<bool>("by_mouse");
        QTest::newRow("mouse") << true;
        QTest::newRow("keyboard") << false;
    }
    void held_key_is_shaded()
    {
        QFETCH(bool, by_mouse);
        key_area* key = area(w(), "brk"); // a key that changes nothing outside a run
        const QRect place = key->geometry();
        const QPoint face = place.topLeft() + QPoint(3, 3);
        const QImage before = w().grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage before_outside = grab_without(w(), place);

        if (by_mouse)
            QTest::mousePress(key, Qt::LeftButton);
        else
            press(w(), Qt::Key_Pause);
        QVERIFY(key->held());
        const QImage held = w().grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor shaded = held.pixelColor(face);
        const QColor plain = before.pixelColor(face);
        QVERIFY2(shaded.lightness() < plain.lightness() && shaded.lightness() > plain.lightness() * 2 / 3,
                 qPrintable(shaded.name() + " over " + plain.name()));
        QCOMPARE(grab_without(w(), place), before_outside);

        if (by_mouse)
            QTest::mouseRelease(key, Qt::LeftButton);
        else
            release(w(), Qt::Key_Pause);
        QVERIFY(!key->held());
        QCOMPARE(w().grab().toImage().convertToFormat(QImage::Format_RGB32), before);
    }

    void cleanupTestCase() { window_.reset(); }
};

QTEST_MAIN(keyboard_test)
#include "keyboard_test.moc"
