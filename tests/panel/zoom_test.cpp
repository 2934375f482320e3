// The window at each view size: its size, that it stays fixed, that every key and switch lies where it is
// painted and works by the mouse, and that the picture is the 100 % picture enlarged, sharp.

#include <QAction>
#include <QPainter>
#include <QtTest>

#include <memory>

#include "panel/main_window.h"
#include "panel/art/panel_layout.h"
#include "panel/view_options.h"
#include "support/window_driver.h"

using tavelin::main_window;
using tavelin::testing::click_keys;
using tavelin::testing::control;
using tavelin::testing::panel;

namespace {

int colour_distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

class zoom_test : public QObject {
    Q_OBJECT

    std::unique_ptr<main_window> window_;
    main_window& w() { return *window_; }

    void trigger(const char* action)
    {
        auto* found = w().findChild<QAction*>(QString::fromLatin1(action));
        QVERIFY2(found, action);
        found->trigger();
    }

private slots:
    void initTestCase()
    {
        window_ = std::make_unique<main_window>();
        // A 4K screen, so every size fits.
        w().view().available_area = [] { return QRect(0, 0, 3840, 2160); };
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        QVERIFY(QTest::qWaitFor([this] { return w().started(); }, 5000));
    }

    void sizes_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QSize>("size");
        QTest::newRow("100 %") << "100" << QSize(640, 417);
        QTest::newRow("150 %") << "150" << QSize(960, 626);
        QTest::newRow("200 %") << "200" << QSize(1280, 834);
        QTest::newRow("unknown is 100 %") << "120" << QSize(640, 417);
    }
    // Each size is fixed: no resizing by the user.
    void sizes()
    {
        QFETCH(QString, choice);
        QFETCH(QSize, size);
        w().view().set_view(choice);
        QCOMPARE(w().size(), size);
        QCOMPARE(w().minimumSize(), size);
        QCOMPARE(w().maximumSize(), size);
    }

    // Ctrl+= steps up through the sizes, Ctrl+- down, Ctrl+0 back to exactly 640 x 417.
    void zoom_keys_step_and_reset()
    {
        w().view().set_view("100");
        trigger("zoom_in");
        QCOMPARE(w().size(), QSize(960, 626));
        trigger("zoom_in");
        QCOMPARE(w().size(), QSize(1280, 834));
        trigger("zoom_out");
        QCOMPARE(w().size(), QSize(960, 626));
        trigger("actual_size");
        QCOMPARE(w().size(), QSize(640, 417));
        trigger("zoom_out");
        QCOMPARE(w().size(), QSize(640, 417));
        QCOMPARE(w().view().view(), QString("100"));
        const auto* in = w().findChild<QAction*>("zoom_in");
        QVERIFY(in->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Equal)));
        QCOMPARE(w().findChild<QAction*>("actual_size")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
    }

    // Fit to screen: the largest zoom (in hundredths) whose window with its frame fits the available
    // area; never below 100 %. The sizes that do not fit are not offered.
    void fit_to_screen_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<bool>("width_limits");
        QTest::newRow("4K") << QRect(0, 0, 3840, 2160) << false;
        QTest::newRow("XGA") << QRect(0, 0, 1024, 768) << true;
        QTest::newRow("smaller than the board") << QRect(0, 0, 600, 400) << true;
    }
    void fit_to_screen()
    {
        QFETCH(QRect, area);
        QFETCH(bool, width_limits);
        w().view().available_area = [area] { return area; };
        w().view().fit_to_screen();
        QCOMPARE(w().view().view(), QString("fit"));
        const QSize frame = w().frameGeometry().size() - w().size();
        const double zoom = w().zoom();
        if (area.width() < 640) {
            QCOMPARE(w().size(), QSize(640, 417));
        } else {
            QVERIFY(w().width() + frame.width() <= area.width());
            QVERIFY(w().height() + frame.height() <= area.height());
            const double limit =
                width_limits ? (area.width() - frame.width()) / 640.0 : (area.height() - frame.height()) / 417.0;
            QVERIFY(zoom + 0.01 > limit);
        }
        trigger("zoom_in");
        QCOMPARE(w().zoom(), zoom); // no larger listed size fits

        w().view().available_area = [] { return QRect(0, 0, 3840, 2160); };
        w().view().actual_size();
    }

    void sizes_that_do_not_fit_are_refused()
    {
        w().view().available_area = [] { return QRect(0, 0, 1024, 768); };
        w().view().set_view("200");
        QCOMPARE(w().size(), QSize(640, 417));
        w().view().set_view("150");
        QCOMPARE(w().size(), QSize(960, 626));
        trigger("zoom_in");
        QCOMPARE(w().size(), QSize(960, 626));
        w().view().available_area = [] { return QRect(0, 0, 3840, 2160); };
        w().view().actual_size();
    }

    // At 200 % every control covers twice its place on the board, and the first program typed with the
    // mouse runs as at 100 %.
    void keys_and_switches_work_at_200()
    {
        w().view().set_view("200");
        for (int row = 0; row < tavelin::layout::key_rows; ++row)
            for (int column = 0; column < tavelin::layout::key_columns; ++column) {
                const auto name = tavelin::layout::key_names[std::size_t(row)][std::size_t(column)];
                QWidget* key = control(w(), "button_" + QString::fromLatin1(name.data(), qsizetype(name.size())));
                const QRect place = tavelin::layout::pixels(tavelin::layout::key_area(row, column));
                QCOMPARE(key->geometry(), QRect(place.topLeft() * 2, place.size() * 2));
                // The key under the point of the board where its middle is painted.
                QCOMPARE(w().childAt(place.center() * 2), key);
            }
        tavelin::testing::power(w(), false);
        tavelin::testing::power(w(), true);
        QCOMPARE(panel(w()).left(4), QString("8200"));
        click_keys(w(), "RST 8200 MEM 3E NEXT 05 NEXT E7 RST RUN");
        QCOMPARE(panel(w()), QString("8202  E7"));
        click_keys(w(), "REG A");
        QCOMPARE(panel(w()), QString("8202A-05"));
        tavelin::testing::click(w(), "run"); // the step switch, to ОТЛАДКА and back
        QVERIFY(w().state().step_position);
        tavelin::testing::click(w(), "edit");
        QVERIFY(!w().state().step_position);
        w().view().actual_size();
    }

    // At 200 % a control paints what it paints on a screen of twice the pixel density (up to the
    // rounding of gradients): drawn anew at the size, not an enlargement that blurs it.
    void the_picture_is_sharp_at_200()
    {
        tavelin::testing::power(w(), true);
        for (const char* name : {"addr3", "mem0", "switch", "flagC", "switchON", "edit"}) {
            w().view().set_view("100");
            QWidget* c = control(w(), name);
            QImage dense(c->size() * 2, QImage::Format_RGB32);
            dense.fill(Qt::black);
            dense.setDevicePixelRatio(2);
            c->render(&dense, QPoint(), QRegion(), QWidget::DrawChildren);
            w().view().set_view("200");
            QImage zoomed(c->size(), QImage::Format_RGB32);
            zoomed.fill(Qt::black);
            c->render(&zoomed, QPoint(), QRegion(), QWidget::DrawChildren);
            QCOMPARE(zoomed.size(), dense.size());
            dense.setDevicePixelRatio(1);
            int differing = 0;
            for (int y = 0; y < zoomed.height(); ++y)
                for (int x = 0; x < zoomed.width(); ++x)
                    if (colour_distance(zoomed.pixel(x, y), dense.pixel(x, y)) > 12) ++differing;
            QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1: %2 pixels differ").arg(name).arg(differing)));
        }
        w().view().actual_size();
    }

    void cleanupTestCase() { window_.reset(); }
};

QTEST_MAIN(zoom_test)
#include "zoom_test.moc"
