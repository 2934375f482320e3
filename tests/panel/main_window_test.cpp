// The real window, driven through its controls as a user drives it: mouse events go to positions in the
// window, so every click also checks that the control sits where it should and is not covered.
#define QTEST_QPA_MOUSE_HANDLING

#include <QtTest>

#include <QLabel>
#include <QStandardPaths>

#include <functional>
#include <memory>

#include "panel/indicator.h"
#include "panel/main_window.h"
#include "panel/panel_controls.h"
#include "processor/execution.h"
#include "support/panel_text.h"
#include "support/window_driver.h"

using tavelin::main_window;
using namespace tavelin::testing;

namespace {

// Plain UTF-8 bytes, so the tests turn it into a QString with fromUtf8 before they compare.
constexpr const char* caption = "Учебно-отладочное устройство \"Тавелин\"";

// Converts a layout table entry to pixels, 15 twips to the pixel: 6390, 480, 285, 495 becomes x
// 426, y 32, 19 wide and 33 high. The division drops fractions, but the numbers in these tables
// are multiples of 15, so nothing is lost.
QRect from_twips(int left, int top, int width, int height) { return {left / 15, top / 15, width / 15, height / 15}; }

bool panel_matches(main_window& window, const QString& expected)
{
    // The name has to be written in full: inside this unnamed namespace the plain name finds the
    // QString version itself and not the helper it wraps. Expected texts carry ? where memory is
    // random and a digit cannot be known beforehand.
    return tavelin::testing::panel_matches(panel(window).toStdString(), expected.toStdString());
}

QString text(std::string_view machine_text) { return QString::fromStdString(std::string(machine_text)); }
QString text(tavelin::board_mode mode) { return text(tavelin::mode_text(mode)); }

bool lit(main_window& window, const char* lamp)
{
    // The cast gives null for a control that is no lamp_light, and the result is used at once, so
    // lamp must name one of the lamps.
    return qobject_cast<tavelin::lamp_light*>(control(window, lamp))->lit();
}

void power_off(main_window& window)
{
    // The two levers are named after the position they show, so switchON is the one in view while
    // the board is on, and clicking it switches off. The state is asked first because the lever
    // for the other position is hidden.
    if (window.state().power_on) click(window, "switchON");
}

void power_on(main_window& window)
{
    if (!window.state().power_on) click(window, "switchOFF");
}

// Presses RUN and, once the run is under way, releases it and does `during`; returns when the run has
// ended. A run still going after five seconds is stopped with RST and reported.
bool run_with(main_window& window, const std::function<void()>& during)
{
    // Set by the watchdog and read after the press returns; it tells a run that ended by itself or
    // through `during` from one that had to be stopped.
    bool stuck = false;
    QTimer under_way;
    under_way.setSingleShot(true);
    // These timers fire while the press of RUN is still being handled, through the events the run
    // itself processes. `during` therefore works in the middle of a run, and whatever it clicks
    // reaches the board before the press has returned.
    QObject::connect(&under_way, &QTimer::timeout, &window, [&] {
        QTest::mouseRelease(control(window, "button_run"), Qt::LeftButton);
        during();
    });
    // A program that ends within these 100 ms never sees `during`: the press returns, and the
    // timer goes with the function. Programs given to run_with must therefore loop until something
    // from outside ends them.
    under_way.start(100);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &window, [&] {
        stuck = true;
        click(window, "button_rst");
    });
    // Both timers have to be started before the press, which does not come back until the run is
    // over. They are local, so neither can fire into a later test.
    watchdog.start(5000);
    QTest::mousePress(control(window, "button_run"), Qt::LeftButton);
    return !stuck;
}

} // namespace

// One window serves the tests of this class, apart from the closing test, which needs its own. Qt
// Test runs the slots in the order they are declared, and cleanup() puts the board back to power
// off and lever at step after each of them, so a test can count on that start and has to switch on
// for itself.
class main_window_test : public QObject {
    Q_OBJECT

    std::unique_ptr<main_window> window_;
    // Valid from initTestCase() until cleanupTestCase() resets the pointer.
    main_window& w() { return *window_; }

    static bool start(main_window& window)
    {
        window.show();
        // Waiting processes events, which lets the start-up go on. The result is handed back
        // because QVERIFY can stand only in a function that returns nothing; callers wrap the call
        // in it.
        return QTest::qWaitFor([&] { return window.started(); }, 5000);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true); // a close keeps the typed memory, in a test folder here
        window_ = std::make_unique<main_window>();
        QVERIFY(start(w()));
    }

    void cleanup()
    {
        // The lever does not move with the power off, as step_switch_moves_with_the_power_on()
        // checks. To bring it back from auto the board is therefore switched on, the lever clicked
        // under its auto name "run", and the board switched off again.
        power_off(w());
        if (!w().state().step_position) {
            power_on(w());
            click(w(), "run");
            power_off(w());
        }
    }

    // Runs first, on the window as the start-up left it.
    void start_up_leaves_the_board_dark_and_off()
    {
        QCOMPARE(w().objectName(), QStringLiteral("main"));
        QVERIFY(w().windowTitle().startsWith(QString::fromUtf8(caption)));
        QVERIFY(w().windowTitle().endsWith(QStringLiteral("мкс.")));
        // The title is the caption, this separator, a measured or set number and the unit. The
        // number is left unchecked; the caption must be exactly what stands before the separator.
        QCOMPARE(w().windowTitle().section(QStringLiteral("         1 такт = "), 0, 0), QString::fromUtf8(caption));
        QCOMPARE(panel(w()), QString("        "));
        for (const char* lamp : {"switch", "load", "save", "flagC", "flagZ"}) QVERIFY2(!lit(w(), lamp), lamp);
        QVERIFY(control(w(), "switchOFF")->isVisible());
        QVERIFY(!control(w(), "switchON")->isVisible());
        QVERIFY(control(w(), "edit")->isVisible());
        QVERIFY(!control(w(), "run")->isVisible());
        QCOMPARE(w().size(), QSize(640, 417));
        // Equal minimum and maximum sizes are what keeps the user from resizing the window.
        QCOMPARE(w().minimumSize(), w().maximumSize());
        QVERIFY(!(w().windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    }

    void power_on_shows_8200_and_its_cell()
    {
        click(w(), "switchOFF");
        QVERIFY(w().state().power_on);
        QVERIFY(lit(w(), "switch"));
        QVERIFY(control(w(), "switchON")->isVisible());
        QVERIFY(!control(w(), "switchOFF")->isVisible());
        // Memory is random after start-up, so the expected cell is read from the state. Index 0 is
        // the first address of memory: with memory from 8000, cell 8200 is at index 512.
        const std::string content(w().state().memory[0x8200 - tavelin::memory_first]);
        QCOMPARE(panel(w()), text("8200  " + content));
    }

    void power_off_darkens_the_panel()
    {
        power_on(w());
        click_keys(w(), "8234 MEM");
        click(w(), "switchON");
        QCOMPARE(panel(w()), QString("        "));
        QVERIFY(!lit(w(), "switch"));
        QVERIFY(control(w(), "switchOFF")->isVisible());
        // The address typed before, 8234, has to be forgotten with the power-off, so that the next
        // power-on opens 8200.
        QCOMPARE(text(w().state().current_address), QString("8200"));
    }

    void step_switch_moves_with_the_power_on()
    {
        // Clicked with the power still off: the lever must stay at step. The same click after
        // power_on() moves it.
        click(w(), "edit");
        QVERIFY(w().state().step_position);
        power_on(w());
        click(w(), "edit");
        QVERIFY(!w().state().step_position);
        QVERIFY(control(w(), "run")->isVisible());
        QVERIFY(!control(w(), "edit")->isVisible());
        click(w(), "run");
        QVERIFY(w().state().step_position);
        QVERIFY(control(w(), "edit")->isVisible());
    }

    // The lever tells its position and what STEP does there. STEP in ПРОГОН says, in a note that goes
    // by itself and lies clear of the indicators and lamps, that it works in ОТЛАДКА; it changes
    // nothing. During a run STEP only posts its code, with no note.
    void step_lever_tells_its_position_and_step_in_auto_says_where_it_works()
    {
        power_on(w());
        QVERIFY(control(w(), "edit")
                    ->toolTip()
                    .startsWith(QStringLiteral("Step/auto switch: ОТЛАДКА. STEP (F10) executes")));
        click(w(), "edit");
        QVERIFY(!w().state().step_position);
        QVERIFY(control(w(), "run")
                    ->toolTip()
                    .startsWith(QStringLiteral("Step/auto switch: ПРОГОН. STEP does nothing here")));

        auto* note = w().findChild<QLabel*>(QStringLiteral("step_note"));
        QVERIFY(note && !note->isVisible());
        click_keys(w(), "8200 MEM 3E NEXT 05 RST");
        // Taken after typing and before STEP, so the comparison covers the complete machine state
        // and not just the panel.
        const tavelin::machine_state before = w().state();
        const QString shown = panel(w());
        click(w(), "button_step");
        QVERIFY(w().state() == before);
        QCOMPARE(panel(w()), shown);
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), QStringLiteral("STEP works in ОТЛАДКА:\nclick the switch to move its lever down."));
        QVERIFY(note->width() >= note->sizeHint().width()); // the whole text, none cut off
        for (const char* name : {"addr3", "mem0", "switch", "flagC", "flagZ", "load", "save", "run", "switchON"})
            QVERIFY2(!note->geometry().intersects(control(w(), name)->geometry()), name);
        QVERIFY(w().rect().contains(note->geometry()));
        // The note takes itself away; the wait is longer than it is expected to stay, and the run
        // below needs it gone to show that no new one appears.
        QVERIFY(QTest::qWaitFor([&] { return !note->isVisible(); }, 6000));

        click_keys(w(), "8200 MEM C3 NEXT 00 NEXT 82 RST"); // JMP 8200
        std::string posted;
        // Starts as true, so the check below fails if the callback never ran or the note did come
        // up.
        bool noted = true;
        QVERIFY(run_with(w(), [&] {
            // Press and release are sent apart because the key code has to be read while STEP is
            // held down. RST comes last, since JMP 8200 would otherwise loop on.
            QTest::mousePress(control(w(), "button_step"), Qt::LeftButton);
            posted = w().state().key_code;
            noted = note->isVisible();
            QTest::mouseRelease(control(w(), "button_step"), Qt::LeftButton);
            click(w(), "button_rst");
        }));
        QCOMPARE(text(posted), QString("13"));
        QVERIFY(!noted);
        click(w(), "run");
        click(w(), "button_step"); // in ОТЛАДКА: a step, no note
        QVERIFY(!note->isVisible());
    }

    // Every key of the keypad, wired to its handler: keys typed after power on, panel shown after them.
    void keys_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("0 1 2 3 only show") << "0 1 2 3" << "0123  ??";
        QTest::newRow("4 5 6 7 only show") << "4 5 6 7" << "4567  ??";
        QTest::newRow("8 9 A B only show") << "8 9 A B" << "89AB  ??";
        QTest::newRow("C D E F only show") << "C D E F" << "CDEF  ??";
        QTest::newRow("8765 opens") << "8 7 6 5" << "8765  ??";
        QTest::newRow("MEM types into the cell") << "8234 MEM A 5" << "8234 .A5";
        // The row expects the panel at 8234 again after NEXT and MEM: a MEM pressed while typing
        // into cells shows the cell before the open one.
        QTest::newRow("NEXT opens the next cell") << "8234 MEM A5 NEXT MEM" << "8234 .A5";
        QTest::newRow("CLR clears the cell") << "8234 CLR" << "8234  00";
        QTest::newRow("ADDR leaves mem mode") << "8234 MEM 05 ADDR" << "8234  05";
        QTest::newRow("REG then 9 shows L") << "REG 9" << "8200L-??";
        QTest::newRow("RST opens 8200") << "8234 RST" << "8200  ??";
        QTest::newRow("BRK does nothing") << "BRK" << "8200  ??";
        // 00 is NOP, so a step has no effect but moving the address on by one. In the next row E7,
        // the code that ends a program, keeps the address where it is.
        QTest::newRow("STEP executes and moves on") << "8200 MEM 00 ADDR STEP" << "8201  ??";
        QTest::newRow("STEP refuses E7") << "8200 MEM E7 ADDR STEP" << "8200  E7";
        // clang-format on
    }
    void keys()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        power_on(w());
        click_keys(w(), keys);
        // The panel's real text is given as the message, because a failed match alone would not
        // show what was on the indicators.
        QVERIFY2(panel_matches(w(), shown), qPrintable(panel(w())));
    }

    void double_click_counts_as_two_presses()
    {
        power_on(w());
        // Qt reports the second press of a quick pair as a double click event and not as a press.
        // A key that handles presses alone would lose it and show 0008.
        QTest::mouseDClick(control(w(), "button_8"), Qt::LeftButton);
        QCOMPARE(panel(w()).left(4), QString("0088"));
    }

    void overview_typical_use()
    {
        power_on(w());
        click_keys(w(), "8200 MEM 3E NEXT 05 NEXT E7 RST");
        QCOMPARE(panel(w()), QString("8200  3E"));
        // No run_with is needed here: the program ends at its E7, and the click returns after
        // that. The address stays on the E7 at 8202 and does not pass it.
        click(w(), "button_run");
        QCOMPARE(panel(w()), QString("8202  E7"));
        QCOMPARE(text(w().state().current_mode), QString("addr"));
        click_keys(w(), "REG A");
        QCOMPARE(panel(w()), QString("8202A-05"));
    }

    void held_key_is_read_by_in()
    {
        power_on(w());
        // 8200 IN 00; CPI 05; JNZ 8200; E7: waits for the key 5.
        click_keys(w(), "8200 MEM DB NEXT 00 NEXT FE NEXT 05 NEXT C2 NEXT 00 NEXT 82 NEXT E7 RST");
        // The key is pressed and not released, so IN goes on finding it. Once it reads 05, CPI
        // sets the zero flag, JNZ falls through and the run stops at the E7 in 8207. The code
        // stays 05 after the run until the key is let go.
        QVERIFY(run_with(w(), [this] { QTest::mousePress(control(w(), "button_5"), Qt::LeftButton); }));
        QCOMPARE(panel(w()), QString("8207  E7"));
        QCOMPARE(text(w().state().key_code), QString("05"));
        QTest::mouseRelease(control(w(), "button_5"), Qt::LeftButton);
        QCOMPARE(text(w().state().key_code), QString("FF"));
        click_keys(w(), "REG A");
        QCOMPARE(panel(w()), QString("8207A-05"));
    }

    void rst_stops_a_run_and_a_release_outside_the_key_counts()
    {
        power_on(w());
        click_keys(w(), "8200 MEM C3 NEXT 00 NEXT 82 RST");
        // Noted inside the run and compared after it, as a failing QCOMPARE would return from the
        // callback alone and leave the loop running.
        std::string held, released;
        QVERIFY(run_with(w(), [&] {
            QTest::mousePress(control(w(), "button_5"), Qt::LeftButton);
            held = w().state().key_code;
            // The release goes to the window at a point off the keys. Qt still delivers it to the
            // control that took the press, so the key must come up and its code turn to FF.
            QTest::mouseRelease(&w(), Qt::LeftButton, {}, QPoint(100, 300)); // over the picture, off the keys
            released = w().state().key_code;
            click(w(), "button_rst");
        }));
        QCOMPARE(text(held), QString("05"));
        QCOMPARE(text(released), QString("FF"));
        QCOMPARE(text(w().state().current_mode), QString("addr"));
        QCOMPARE(panel(w()), QString("8200  C3"));
    }

    void power_off_stops_a_run()
    {
        power_on(w());
        click_keys(w(), "8200 MEM C3 NEXT 00 NEXT 82 RST");
        QVERIFY(run_with(w(), [this] { click(w(), "switchON"); }));
        QVERIFY(!w().state().power_on);
        QCOMPARE(text(w().state().current_mode), QString("addr"));
        // After a power-off during a run the panel is expected to show 8200 and a cell, where a
        // power-off at rest leaves it blank, as power_off_darkens_the_panel() checks.
        QVERIFY2(panel_matches(w(), "8200  ??"), qPrintable(panel(w())));
        for (const char* lamp : {"switch", "flagC", "flagZ"}) QVERIFY2(!lit(w(), lamp), lamp);
        QVERIFY(control(w(), "switchOFF")->isVisible());
    }

    void controls_sit_at_their_places_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        // Neighbours are 300 twips (20 pixels) apart, with a wider gap of 570 after the fourth,
        // between the address and the content of the cell.
        const int indicator_left[8] = {6390, 6690, 6990, 7290, 7860, 8160, 8460, 8760};
        for (int i = 0; i < 8; ++i)
            QTest::newRow(indicator_names[i]) << indicator_names[i] << from_twips(indicator_left[i], 480, 285, 495);
        QTest::newRow("switch") << "switch" << from_twips(510, 405, 195, 195);
        QTest::newRow("load") << "load" << from_twips(5370, 420, 195, 195);
        QTest::newRow("save") << "save" << from_twips(5370, 780, 195, 195);
        QTest::newRow("flagC") << "flagC" << from_twips(5730, 420, 195, 195);
        QTest::newRow("flagZ") << "flagZ" << from_twips(5730, 780, 195, 195);
        // Both positions of a lever share one rectangle, as just one of them is in view at a time.
        for (const char* lever : {"switchOFF", "switchON"})
            QTest::newRow(lever) << lever << from_twips(450, 810, 345, 315);
        for (const char* lever : {"edit", "run"}) QTest::newRow(lever) << lever << from_twips(4590, 570, 345, 315);
        const char* keys[5][5] = {{"reg", "mem", "brk", "clr", "rst"},
                                  {"C", "D", "E", "F", "step"},
                                  {"8", "9", "A", "B", "run"},
                                  {"4", "5", "6", "7", "addr"},
                                  {"0", "1", "2", "3", "next"}};
        const int left[5] = {6780, 7320, 7860, 8400, 8940};
        // Listed one by one because the rows are not evenly spaced: the steps are 570, 600, 570
        // and 600 twips, so 38 and 40 pixels in turn.
        const int top[5] = {1680, 2250, 2850, 3420, 4020};
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 5; ++column) {
                const QString name = QStringLiteral("button_") + QLatin1String(keys[row][column]);
                QTest::newRow(name.toLatin1().constData()) << name << from_twips(left[column], top[row], 495, 525);
            }
    }
    void controls_sit_at_their_places()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QCOMPARE(control(w(), name.toLatin1().constData())->geometry(), place);
    }

    // In a picture of the whole window: a lit segment g and the dark face of every indicator, the centre
    // of every lamp, at the places of the layout table.
    void indicators_and_lamps_show_at_their_places()
    {
        power_on(w());
        // The code is written straight to the controls, so the pixels checked do not depend on
        // which digits the board happens to show.
        for (const char* name : indicator_names) control(w(), name)->setProperty("Code", QStringLiteral("FF"));
        const QImage picture = w().grab().toImage();
        const int indicator_left[8] = {6390, 6690, 6990, 7290, 7860, 8160, 8460, 8760};
        for (int i = 0; i < 8; ++i) {
            const QPoint corner = from_twips(indicator_left[i], 480, 285, 495).topLeft();
            // The offsets are pixels inside an indicator of 19 by 33. For the first one, with its
            // corner at 426, 32, the lit point is 434, 46 and the dark one below it 443, 52.
            QCOMPARE(picture.pixelColor(corner + QPoint(8, 14)), QColor(255, 0, 0));
            QCOMPARE(picture.pixelColor(corner + QPoint(17, 20)), QColor(64, 0, 0));
        }
        // With the power on, the first lamp is bright and the other four are dark. A lamp is 13
        // pixels wide, so its centre lies 6 pixels in: 40, 33 for the power lamp.
        const struct {
            int left, top;
            QColor fill;
        } lamps[5] = {{510, 405, QColor(255, 0, 0)},
                      {5370, 420, QColor(128, 0, 0)},
                      {5370, 780, QColor(128, 0, 0)},
                      {5730, 420, QColor(128, 0, 0)},
                      {5730, 780, QColor(128, 0, 0)}};
        for (const auto& lamp : lamps)
            QCOMPARE(picture.pixelColor(from_twips(lamp.left, lamp.top, 195, 195).center()), lamp.fill);
    }

    void closing_during_a_run_ends_the_run_then_closes()
    {
        // A window of its own, because the shared one has to stay open for the tests that follow.
        main_window second;
        QVERIFY(start(second));
        power_on(second);
        click_keys(second, "8200 MEM C3 NEXT 00 NEXT 82 RST");
        // close() is called while the run is still under way inside the press of RUN. The window
        // must first let that run end, so when run_with returns it is both stopped and hidden.
        QVERIFY(run_with(second, [&] { second.close(); }));
        QVERIFY(!second.isVisible());
        QCOMPARE(text(second.state().current_mode), QString("addr"));
    }

    void cleanupTestCase() { window_.reset(); }
};

QTEST_MAIN(main_window_test)
#include "main_window_test.moc"
