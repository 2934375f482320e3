// The seven-segment indicator: what it shows for a code, pixel by pixel, what Code reads back, its
// fixed size, its repaint requests, and its rendering at device pixel ratio 2.

#include <array>

#include <QImage>
#include <QTest>

#include "panel/indicator.h"

using tavelin::indicator;

namespace {

// Pictures are compared for exact equality against these three colours, so a single blended edge
// pixel is enough to fail a case. An unlit segment is still drawn, in dark, and must differ from
// the face around it.
constexpr QRgb lit = qRgb(255, 0, 0);
constexpr QRgb dark = qRgb(128, 0, 0);
constexpr QRgb face = qRgb(64, 0, 0);

// Segments a to h in pixels: the board's twips divided by 15, to the nearest pixel.
const std::array<QRect, 8> segment_pixels{
    QRect(3, 1, 10, 2),  QRect(13, 3, 2, 10), QRect(13, 15, 2, 10), QRect(3, 25, 10, 2),
    QRect(1, 15, 2, 10), QRect(1, 3, 2, 10),  QRect(3, 13, 10, 2),  QRect(16, 27, 2, 4),
};

// The picture a digit with these lit segments ("a".."h") must show, at the given scale.
QImage expected_picture(const QString& lit_segments, int scale)
{
    // 19 by 33 is the fixed size that keeps_its_size_whatever_is_asked checks; the two must change
    // together.
    QImage image(19 * scale, 33 * scale, QImage::Format_RGB32);
    image.fill(face);
    for (std::size_t i = 0; i < segment_pixels.size(); ++i) {
        const QRect& r = segment_pixels[i];
        // The array index is the segment's letter: 0 gives 'a', 7 gives 'h'. Reordering
        // segment_pixels would change what every lit_segments string means.
        const bool on = lit_segments.contains(QChar(u'a' + int(i)));
        // Corner and size are both scaled: segment a, (3, 1) with size 10 x 2, becomes (6, 2) with
        // size 20 x 4 at scale 2.
        const QRect scaled(r.topLeft() * scale, r.size() * scale);
        // QRect's bottom() and right() are the last pixel inside, hence <=. Segment a at scale 1
        // covers rows 1 and 2.
        for (int y = scaled.top(); y <= scaled.bottom(); ++y)
            for (int x = scaled.left(); x <= scaled.right(); ++x) image.setPixel(x, y, on ? lit : dark);
    }
    return image;
}

QImage grab_picture(indicator& digit) { return digit.grab().toImage().convertToFormat(QImage::Format_RGB32); }

QImage render_at_ratio_2(indicator& digit)
{
    // The image holds 38 x 66 device pixels; with the ratio set to 2, painting still uses the
    // widget's own 19 x 33 coordinates.
    QImage image(digit.size() * 2, QImage::Format_RGB32);
    image.setDevicePixelRatio(2.0);
    // Black is none of the three expected colours, so a pixel the widget leaves unpainted shows up
    // as a difference.
    image.fill(Qt::black);
    digit.render(&image);
    image.setDevicePixelRatio(1.0);
    return image;
}

// Compares whole pictures and names the first pixel that differs.
void compare_pictures(const QImage& actual, const QImage& expected)
{
    // The sizes come first because the loops take their bounds from expected and read actual at
    // the same places. A failure returns from this helper only, not from the calling test, so
    // callers make it their last step.
    QCOMPARE(actual.size(), expected.size());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is #%3, expected #%4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(actual.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                                     .arg(expected.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
}

} // namespace

// Qt Test runs each slot as a case, and a slot with a matching _data slot once per row of that
// table. Every case builds its own indicator, so no row depends on an earlier one.
class indicator_test : public QObject {
    Q_OBJECT

private slots:
    void starts_dark()
    {
        indicator digit;
        QCOMPARE(digit.code(), QStringLiteral("00"));
        compare_pictures(grab_picture(digit), expected_picture({}, 1));
    }

    void shows_the_lit_segments_of_its_code_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("lit_segments");
        // clang-format off
        QTest::newRow("00 nothing") << "00" << "";
        QTest::newRow("empty text") << "" << "";
        QTest::newRow("1 is 01") << "1" << "a";
        // Bit 0 of the code is segment a and bit 7 is h: 5D is 0101 1101, so bits 0, 2, 3, 4 and 6
        // light a, c, d, e and g.
        QTest::newRow("5d lower case") << "5d" << "acdeg";
        QTest::newRow("3F digit 0") << "3F" << "abcdef";
        QTest::newRow("40 dash") << "40" << "g";
        QTest::newRow("80 point alone") << "80" << "h";
        QTest::newRow("FF everything") << "FF" << "abcdefgh";
        QTest::newRow("invalid G") << "G" << "";
        // One bad character darkens the whole digit; the valid 5 is not shown by itself.
        QTest::newRow("invalid 5G") << "5G" << "";
        // All three characters are hex digits, so it is the length that makes this text show
        // nothing.
        QTest::newRow("invalid three digits") << "123" << "";
        QTest::newRow("invalid blank") << " " << "";
        // clang-format on
    }

    void shows_the_lit_segments_of_its_code()
    {
        QFETCH(QString, code);
        QFETCH(QString, lit_segments);
        indicator digit;
        digit.setCode(QStringLiteral("FF")); // a code that does not show must not leave old segments lit
        digit.setCode(code);
        compare_pictures(grab_picture(digit), expected_picture(lit_segments, 1));
    }

    void code_reads_back_padded_and_upper_cased_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        // clang-format off
        QTest::newRow("empty") << "" << "00";
        QTest::newRow("one digit") << "1" << "01";
        QTest::newRow("lower case") << "5d" << "5D";
        QTest::newRow("two digits") << "FF" << "FF";
        // Padding and upper-casing do not depend on the text being valid hex: "g" shows nothing,
        // yet reads back as "0G".
        QTest::newRow("invalid one character") << "g" << "0G";
        QTest::newRow("invalid longer text") << "abc" << "ABC";
        // clang-format on
    }

    void code_reads_back_padded_and_upper_cased()
    {
        QFETCH(QString, written);
        QFETCH(QString, read);
        indicator digit;
        digit.setProperty("Code", written);
        QCOMPARE(digit.property("Code").toString(), read);
        // setProperty on an undeclared name would just store a dynamic property, and "FF" would
        // read back unchanged. Asking code() as well proves that the write reached the indicator.
        QCOMPARE(digit.code(), read);
    }

    // holds(text) is true only when writing text would store the code already there; for every text the
    // board writes (empty, one or two hex digits) it is also true whenever that is so.
    void holds_what_a_write_would_store_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("holds");
        // clang-format off
        QTest::newRow("same code") << "3F" << "3F" << true;
        QTest::newRow("lower case") << "5D" << "5d" << true;
        QTest::newRow("one digit") << "01" << "1" << true;
        QTest::newRow("empty is 00") << "00" << "" << true;
        QTest::newRow("another code") << "3F" << "3E" << false;
        // A single digit counts as padded, so "F" is 0F and does not match the end of 3F.
        QTest::newRow("one digit of another") << "3F" << "F" << false;
        // Writing "abc" would store the same ABC, yet the answer is false: that costs a needless
        // write, while a wrong true would lose one.
        QTest::newRow("longer text is left to the write") << "ABC" << "abc" << false;
        QTest::newRow("stored longer text") << "ABC" << "AB" << false;
        // clang-format on
    }
    void holds_what_a_write_would_store()
    {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        QFETCH(bool, holds);
        indicator digit;
        digit.setCode(stored);
        // Asked before the write below, which may replace the stored code.
        QCOMPARE(digit.holds(written.toStdString()), holds);
        digit.setCode(written);
        // Only a true answer is checked against the write, since false is allowed for longer text
        // that would store the same. The stored column must be spelled as it reads back, "01"
        // rather than "1".
        if (holds) QCOMPARE(digit.code(), stored);
    }

    void keeps_its_size_whatever_is_asked()
    {
        // The host is declared first so that the digit is destroyed before it; a parent deletes
        // the children it still has, and this one is on the stack.
        QWidget host;
        indicator digit(&host);
        QCOMPARE(digit.size(), QSize(19, 33));
        digit.resize(100, 60);
        QCOMPARE(digit.size(), QSize(19, 33));
        // The position is taken and the size is not.
        digit.setGeometry(10, 20, 5, 5);
        QCOMPARE(digit.geometry(), QRect(10, 20, 19, 33));
    }

    void asks_for_a_repaint_only_when_lit_segments_change_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("repaint");
        // clang-format off
        QTest::newRow("same code") << "3F" << "3F" << false;
        QTest::newRow("case only") << "5d" << "5D" << false;
        QTest::newRow("padding only") << "01" << "1" << false;
        QTest::newRow("empty is 00") << "00" << "" << false;
        // The stored text changes from 00 to 0G, but both light nothing, so the picture stays the
        // same.
        QTest::newRow("invalid is dark like 00") << "00" << "G" << false;
        QTest::newRow("invalid darkens a digit") << "3F" << "XYZ" << true;
        QTest::newRow("another digit") << "3F" << "06" << true;
        QTest::newRow("point only") << "00" << "80" << true;
        // clang-format on
    }

    void asks_for_a_repaint_only_when_lit_segments_change()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, repaint);
        indicator digit;
        digit.setCode(before);
        int requests = 0;
        // Installed after the first code is set, so that only the second write is counted.
        digit.set_repaint_request([&] { ++requests; });
        digit.setCode(after);
        // A change of several segments makes one request: 3F to 06 turns off a, d, e and f
        // together.
        QCOMPARE(requests, repaint ? 1 : 0);
    }

    void renders_twice_as_large_at_device_pixel_ratio_2_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("lit_segments");
        // clang-format off
        QTest::newRow("8 with point") << "FF" << "abcdefgh";
        QTest::newRow("B") << "5d" << "acdeg";
        // clang-format on
    }

    void renders_twice_as_large_at_device_pixel_ratio_2()
    {
        QFETCH(QString, code);
        QFETCH(QString, lit_segments);
        indicator digit;
        digit.setCode(code);
        // The expected picture doubles whole pixels, so a segment edge that lands on an odd device
        // pixel fails.
        compare_pictures(render_at_ratio_2(digit), expected_picture(lit_segments, 2));
    }
};

QTEST_MAIN(indicator_test)
#include "indicator_test.moc"
