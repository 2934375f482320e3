// The window at a device pixel ratio of 2 (the whole program scaled by 2, as on a high-density
// screen): a grab has twice the pixels, every indicator, segment and lamp lands on exactly twice its
// rectangle, and their edges stay sharp, with no blended colours.

#include <QPainter>
#include <QtTest>

#include <functional>
#include <set>

#include "panel/art/board_picture.h"
#include "panel/main_window.h"
#include "panel/art/panel_colours.h"
#include "panel/art/panel_layout.h"
#include "support/window_driver.h"

using tavelin::main_window;
using tavelin::testing::indicator_names;
namespace colours = tavelin::colours;
namespace layout = tavelin::layout;

namespace {

constexpr int ratio = 2;

QRect scaled(const QRect& logical) { return {logical.topLeft() * ratio, logical.size() * ratio}; }

// The smallest rectangle holding every pixel of area for which wanted is true.
QRect bounds(const QImage& picture, const QRect& area, const std::function<bool(QColor)>& wanted)
{
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (wanted(picture.pixelColor(x, y))) found |= QRect(x, y, 1, 1);
    return found;
}

bool is(QColor colour, std::initializer_list<QColor> colours_wanted)
{
    return std::find(colours_wanted.begin(), colours_wanted.end(), colour) != colours_wanted.end();
}

} // namespace

class scale_test : public QObject {
    Q_OBJECT

    std::unique_ptr<main_window> window_;
    main_window& w() { return *window_; }

    QImage grab_image() { return w().grab().toImage().convertToFormat(QImage::Format_RGB32); }

private slots:
    void initTestCase()
    {
        window_ = std::make_unique<main_window>();
        w().show();
        QVERIFY(QTest::qWaitFor([this] { return w().started(); }, 5000));
        QCOMPARE(w().devicePixelRatio(), ratio);
        QTest::mouseClick(w().findChild<QWidget*>("switchOFF"), Qt::LeftButton); // lights the power lamp
    }

    void grab_has_twice_the_pixels()
    {
        const QPixmap grabbed = w().grab();
        QCOMPARE(grabbed.devicePixelRatio(), qreal(ratio));
        QCOMPARE(grabbed.size(), QSize(640, 417) * ratio);
        QCOMPARE(w().size(), QSize(640, 417));
    }

    // Code "01" lights the top bar a alone (logical 3,1 10x2 inside the 19x33 digit).
    void indicators_keep_twice_their_rectangles_data()
    {
        QTest::addColumn<int>("position");
        for (int i = 0; i < 8; ++i) QTest::newRow(indicator_names[i]) << i;
    }
    void indicators_keep_twice_their_rectangles()
    {
        QFETCH(int, position);
        QWidget* digit = w().findChild<QWidget*>(indicator_names[position]);
        digit->setProperty("Code", QStringLiteral("01"));
        const QImage picture = grab_image();
        const QRect place = layout::pixels(layout::indicators[std::size_t(position)]);
        const QRect around = scaled(place).adjusted(-1, -1, 1, 1); // digits stand one pixel apart

        const auto any_face_colour = [](QColor c) {
            return is(c, {colours::indicator_face, colours::dark_red, colours::lit_red});
        };
        QCOMPARE(bounds(picture, around, any_face_colour), scaled(place));
        QCOMPARE(bounds(picture, around, [](QColor c) { return c == colours::lit_red; }),
                 scaled(QRect(place.topLeft() + QPoint(3, 1), QSize(10, 2))));
        // Sharp: inside the digit there is no colour but its three.
        std::set<QRgb> seen;
        const QRect inside = scaled(place);
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) seen.insert(picture.pixel(x, y));
        QCOMPARE(seen.size(), std::size_t(3));
    }

    void lamp_keeps_twice_its_square()
    {
        const QImage picture = grab_image();
        const QRect place = layout::pixels(layout::lamp_switch);
        const QRect around = scaled(place).adjusted(-1, -1, 1, 1);
        QCOMPARE(bounds(picture, around,
                        [](QColor c) {
                            return is(c, {colours::dark_red, colours::lit_red});
                        }),
                 scaled(place));
        QCOMPARE(bounds(picture, around, [](QColor c) { return c == colours::lit_red; }),
                 scaled(place.adjusted(1, 1, -1, -1)));
    }

    // The board behind the controls is painted at the device resolution, not scaled up from a picture
    // of the logical size: the opcode grid and the title plate are the very pixels of a painting at
    // ratio 2.
    void board_is_painted_at_the_device_resolution()
    {
        QImage painted(QSize(tavelin::board_width, tavelin::board_height) * ratio, QImage::Format_RGB32);
        painted.setDevicePixelRatio(ratio);
        QPainter painter(&painted);
        tavelin::paint_board(painter);
        painter.end();
        const QImage picture = grab_image();
        for (const QRect& logical :
             {tavelin::opcode_cell(0x76), tavelin::opcode_cell(0xCD), QRect(445, 320, 190, 90)}) {
            const QRect area = scaled(logical);
            QCOMPARE(picture.copy(area), painted.copy(area).convertToFormat(QImage::Format_RGB32));
        }
    }

    void cleanupTestCase() { window_.reset(); }
};

int main(int argc, char* argv[])
{
    qputenv("QT_SCALE_FACTOR", QByteArray::number(ratio));
    QApplication application(argc, argv);
    scale_test test;
    return QTest::qExec(&test, argc, argv);
}

#include "scale_test.moc"
