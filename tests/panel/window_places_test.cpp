// Where the windows beside the panel go, as rectangles: on the classroom screens at the panel's view
// sizes, with and without a window manager's frames, every window inside the screen, none over the
// panel when there is room beside it, and never over its display, lamps, switches and keypad.

#include <QtTest>

#include "panel/window_places.h"

using namespace tavelin::window_places;

Q_DECLARE_METATYPE(QMargins)

namespace {

const QSize board(640, 417);
const QMargins no_frame;
const QMargins openbox_frame(1, 20, 1, 1);

QString text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool meets_any(const QRect& window, const std::vector<QRect>& parts)
{
    return std::any_of(parts.begin(), parts.end(), [&](const QRect& part) { return window.intersects(part); });
}

} // namespace

class window_places_test : public QObject {
    Q_OBJECT

private slots:
    void free_rectangles_are_the_largest_rooms_around_the_obstacles()
    {
        const QRect area(0, 0, 100, 80);
        QCOMPARE(free_rectangles(area, {}), std::vector<QRect>{area});
        QCOMPARE(free_rectangles(area, {QRect(-10, -10, 200, 200)}), std::vector<QRect>{});
        // One obstacle in the middle: a room above, left, right and below it.
        const std::vector<QRect> rooms = free_rectangles(area, {QRect(40, 30, 20, 20)});
        const std::vector<QRect> expected{QRect(0, 0, 100, 30), QRect(0, 0, 40, 80), QRect(60, 0, 40, 80),
                                          QRect(0, 50, 100, 30)};
        QCOMPARE(rooms, expected);
        // Two obstacles: no room is inside another, none meets an obstacle.
        const std::vector<QRect> obstacles{QRect(0, 0, 50, 20), QRect(30, 40, 70, 10)};
        for (const QRect& room : free_rectangles(area, obstacles)) {
            QVERIFY2(!meets_any(room, obstacles), qPrintable(text(room)));
            QVERIFY(area.contains(room));
        }
    }

    void the_panel_s_controls_are_the_top_strip_and_the_keypad()
    {
        const std::vector<QRect> controls = panel_controls();
        QCOMPARE(controls.size(), std::size_t{2});
        // The strip spans the board and holds the power lever (450..795 x 810..1125 twips) and the display.
        QCOMPARE(controls[0].left(), 0);
        QCOMPARE(controls[0].right(), board.width() - 1);
        QVERIFY(controls[0].bottom() >= 75 && controls[0].bottom() < 100); // above the opcode grid
        // The keypad: key areas from 6780 to 9435 twips across, 1680 to 4545 down.
        QVERIFY(controls[1].contains(QRect(452, 112, 177, 191)));
        QVERIFY(controls[1].bottom() < 330); // the title plate stays free
    }

    void arranged_windows_share_the_screen_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QMargins>("frame");
        QTest::newRow("1366x768 100 %") << QRect(0, 0, 1366, 768) << 1.0 << no_frame;
        QTest::newRow("1366x768 100 % framed") << QRect(0, 0, 1366, 768) << 1.0 << openbox_frame;
        QTest::newRow("1366x768 100 % under a top bar") << QRect(0, 28, 1366, 740) << 1.0 << openbox_frame;
        QTest::newRow("1366x768 150 %") << QRect(0, 0, 1366, 768) << 1.5 << no_frame;
        QTest::newRow("1366x768 150 % framed") << QRect(0, 0, 1366, 768) << 1.5 << openbox_frame;
        QTest::newRow("1920x1080 100 %") << QRect(0, 0, 1920, 1080) << 1.0 << no_frame;
        QTest::newRow("1920x1080 100 % framed") << QRect(0, 0, 1920, 1080) << 1.0 << openbox_frame;
        QTest::newRow("1920x1080 200 %") << QRect(0, 0, 1920, 1080) << 2.0 << no_frame;
        QTest::newRow("1920x1080 200 % framed") << QRect(0, 0, 1920, 1080) << 2.0 << openbox_frame;
        QTest::newRow("second screen 1600x1200 100 %") << QRect(1920, 0, 1600, 1200) << 1.0 << openbox_frame;
    }
    void arranged_windows_share_the_screen()
    {
        QFETCH(QRect, screen);
        QFETCH(double, zoom);
        QFETCH(QMargins, frame);
        const panel_place panel = panel_at_top_left(screen, board * zoom, frame, zoom);
        QCOMPARE(panel.frame.topLeft(), screen.topLeft());
        const std::vector<QRect> placed = arrange(screen, panel, {std::begin(roles), std::end(roles)}, frame);
        QCOMPARE(placed.size(), std::size(roles));
        const std::vector<QRect> controls = panel.controls();
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const QRect& window = placed[i];
            const QByteArray what = QByteArray::number(int(i)) + ": " + text(window).toLatin1();
            QVERIFY2(screen.contains(window), what);
            QVERIFY2(!meets_any(window, controls), what);
            if (zoom == 1.0) QVERIFY2(!window.intersects(panel.frame), what);
            // Every window is of use: at least its smallest size.
            const QSize smallest = wanted_size(roles[i]).smallest.grownBy(frame);
            QVERIFY2(window.width() >= smallest.width() && window.height() >= smallest.height(), what);
        }
        // The inspector and the editor, the two a student works in, side by side.
        const QRect inspector = placed[static_cast<std::size_t>(role::inspector)];
        const QRect editor = placed[static_cast<std::size_t>(role::editor)];
        QVERIFY2(!inspector.intersects(editor), qPrintable(text(inspector) + " / " + text(editor)));
        if (zoom == 1.0) {
            // The inspector to the right of the panel over the full height, the editor below the panel.
            QCOMPARE(inspector.left(), panel.frame.right() + 1);
            QCOMPARE(inspector.top(), screen.top());
            QCOMPARE(inspector.bottom(), screen.bottom());
            QCOMPARE(editor.topLeft(), QPoint(screen.left(), panel.frame.bottom() + 1));
        }
    }

    void a_window_too_large_for_the_room_beside_the_panel_covers_the_opcode_grid()
    {
        // 1920 x 1080 at 200 %: 640 pixels beside the panel, less than the inspector's smallest width.
        const QRect screen(0, 0, 1920, 1080);
        const panel_place panel = panel_at_top_left(screen, board * 2, no_frame, 2.0);
        const QRect inspector = place(screen, panel, {}, wanted_size(role::inspector), no_frame);
        QVERIFY(inspector.intersects(panel.frame));
        QVERIFY(!meets_any(inspector, panel.controls()));
        QCOMPARE(inspector.left(), 0); // over the grid, left of the keypad, below the strip
    }

    void with_no_room_anywhere_a_window_still_lies_inside_the_screen()
    {
        // A screen hardly larger than the panel: the largest room clear of the controls, however small.
        const QRect screen(0, 0, 700, 480);
        const panel_place panel = panel_at_top_left(screen, board, openbox_frame, 1.0);
        for (role window : roles) {
            const QRect placed = place(screen, panel, {}, wanted_size(window), openbox_frame);
            QVERIFY2(screen.contains(placed), qPrintable(text(placed)));
            QVERIFY2(!meets_any(placed, panel.controls()), qPrintable(text(placed)));
            QVERIFY(!placed.isEmpty());
        }
    }
};

QTEST_APPLESS_MAIN(window_places_test)
#include "window_places_test.moc"
