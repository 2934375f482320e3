// The board picture, the lamp and lever pictures and the icon: the parts the panel's controls and a
// student rely on are where they belong.

#include <QImage>
#include <QPainter>
#include <QTest>

#include "panel/art/board_icon.h"
#include "panel/art/board_picture.h"
#include "panel/art/board_style.h"
#include "panel/art/lamp.h"
#include "panel/art/lever.h"
#include "panel/art/panel_colours.h"
#include "panel/art/panel_layout.h"
#include "processor/opcode_table.h"

using namespace tavelin;

namespace {

// The black fill shows through wherever the painter leaves a pixel untouched, which the first test
// looks for.
QImage render_board()
{
    QImage image(board_width, board_height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    paint_board(painter);
    return image;
}

// Matches the exact colour, so pixels blended at a smoothed edge do not count. Both edges are
// included, as QRect's bottom and right are the last row and column inside it.
bool has_colour(const QImage& image, const QRect& area, const QColor& colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour) return true;
    return false;
}

// True for an empty area, so callers must pass an area that holds pixels.
bool all_colour(const QImage& image, const QRect& area, const QColor& colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != colour) return false;
    return true;
}

} // namespace

// The board is rendered once, when the test object is made, and the slots only read it, so they do
// not depend on their order.
class board_picture_test : public QObject {
    Q_OBJECT

    QImage board_ = render_board();

private slots:
    void covers_the_client_area_with_the_dark_blue_board()
    {
        // The layout is kept in twips; this ties its converted size to the pixel constants the
        // picture is made with.
        QCOMPARE(QSize(board_width, board_height), layout::pixels(layout::client_area).size());
        // Between the top strip and the keypad, and right of the keypad: bare board.
        QCOMPARE(board_.pixelColor(444, 95), board_style::board);
        QCOMPARE(board_.pixelColor(638, 200), board_style::board);
        // Black is the fill from render_board(), so a single black pixel means a gap in the
        // painting.
        QVERIFY(!has_colour(board_, board_.rect(), Qt::black));
    }

    void draws_a_white_key_with_a_red_legend_at_every_key_area()
    {
        for (int row = 0; row < layout::key_rows; ++row) {
            for (int column = 0; column < layout::key_columns; ++column) {
                const QRect key = layout::pixels(layout::key_area(row, column));
                const QString where = QStringLiteral("key %1").arg(layout::key_names[row][column].data());
                QVERIFY2(all_colour(board_, QRect(key.topLeft(), QSize(3, 3)), board_style::key_face),
                         qPrintable(where));
                // Samples the face near the bottom edge: in a key 30 pixels high, the point lies 3
                // pixels above the last row.
                QVERIFY2(board_.pixelColor(key.center() + QPoint(0, key.height() / 2 - 3)) == board_style::key_face,
                         qPrintable(where));
                // The 8 pixel inset keeps the key's border out, so the red must come from the
                // middle of the key.
                QVERIFY2(has_colour(board_, key.adjusted(8, 8, -8, -8), board_style::key_legend), qPrintable(where));
                // The key face ends at the key area: the board shows left of it.
                QVERIFY2(board_.pixelColor(key.left() - 1, key.center().y()) != board_style::key_face,
                         qPrintable(where));
            }
        }
    }

    void puts_the_dark_red_display_window_behind_every_indicator()
    {
        for (const layout::twips_rect& place : layout::indicators) {
            const QRect digit = layout::pixels(place);
            // The three samples lie just outside the digit's area, so the window has to reach past
            // the indicator to the left, above and below.
            QCOMPARE(board_.pixelColor(digit.left() - 1, digit.center().y()), board_style::display_window);
            QCOMPARE(board_.pixelColor(digit.center().x(), digit.top() - 2), board_style::display_window);
            QCOMPARE(board_.pixelColor(digit.center().x(), digit.bottom() + 2), board_style::display_window);
        }
    }

    void leaves_the_lamp_and_lever_places_free_of_lettering()
    {
        for (const layout::twips_rect& place :
             {layout::lamp_switch, layout::lamp_load, layout::lamp_save, layout::lamp_flagC, layout::lamp_flagZ}) {
            const QRect lamp = layout::pixels(place);
            // The whole area must be one colour, so one pixel of lettering reaching into it fails
            // the test.
            QVERIFY(all_colour(board_, lamp, board_style::board_shade));
        }
        for (const layout::twips_rect& place : {layout::power_lever, layout::step_lever})
            QVERIFY(all_colour(board_, layout::pixels(place), board_style::board));
    }

    void fills_the_opcode_grid_by_high_digit_across_and_low_digit_down()
    {
        // 08 is unassigned and 80 is ADD B: a transposed grid would swap them.
        QVERIFY(mnemonics[0x08].empty() && !mnemonics[0x80].empty());
        for (int opcode = 0; opcode < 256; ++opcode) {
            const QRect cell = opcode_cell(opcode);
            const bool blank = all_colour(board_, cell, board_style::board);
            // Comparing the two flags catches both faults: a mnemonic missing from its cell and
            // something drawn in the cell of an unassigned opcode.
            QVERIFY2(blank == mnemonics[std::size_t(opcode)].empty(),
                     qPrintable(QStringLiteral("opcode %1").arg(opcode, 2, 16, QLatin1Char('0'))));
        }
    }

    void lamp_keeps_its_dark_red_outline_lit_or_dark()
    {
        for (const bool lit : {false, true}) {
            QImage image(13, 13, QImage::Format_RGB32);
            image.fill(Qt::black);
            QPainter painter(&image);
            paint_lamp(painter, image.rect(), lit);
            // Ends the painting before the pixels are read.
            painter.end();
            QVERIFY(all_colour(image, QRect(0, 0, 13, 1), colours::dark_red));
            QVERIFY(all_colour(image, QRect(0, 12, 13, 1), colours::dark_red));
            QVERIFY(all_colour(image, QRect(0, 0, 1, 13), colours::dark_red));
            QVERIFY(all_colour(image, QRect(12, 0, 1, 13), colours::dark_red));
            // Inside the one-pixel outline of the 13 by 13 image lie 11 by 11 pixels; a dark lamp
            // has the outline's colour there too.
            QVERIFY(all_colour(image, QRect(1, 1, 11, 11), lit ? colours::lit_red : colours::dark_red));
        }
    }

    void lever_points_up_or_down()
    {
        // Counts the solid pixels in the second row from the top and the second from the bottom.
        // The image starts transparent, so only the lever counts, and the limit of 128 leaves out
        // faint edge pixels.
        const auto opaque_rows = [](bool up) {
            QImage image(lever_width, lever_height, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            paint_lever(painter, image.rect(), up);
            painter.end();
            int top = 0, bottom = 0;
            for (int x = 0; x < lever_width; ++x) {
                top += qAlpha(image.pixel(x, 1)) > 128;
                bottom += qAlpha(image.pixel(x, lever_height - 2)) > 128;
            }
            return std::pair(top, bottom);
        };
        const auto [up_top, up_bottom] = opaque_rows(true);
        const auto [down_top, down_bottom] = opaque_rows(false);
        // The raised lever must reach the upper row and leave the lower one empty; the lowered
        // lever must do the reverse.
        QVERIFY(up_top > 0 && up_bottom == 0);
        QVERIFY(down_top == 0 && down_bottom > 0);
    }

    void icon_is_painted_at_every_size_asked()
    {
        for (const int size : {16, 32, 64, 256}) {
            const QImage icon = paint_icon(size).toImage();
            QCOMPARE(icon.size(), QSize(size, size));
            // Below 32 pixels the lit red is not required, so for size 16 only the dimensions are
            // checked.
            QVERIFY(has_colour(icon, icon.rect(), colours::lit_red) || size < 32);
        }
        QVERIFY(board_icon().availableSizes().contains(QSize(32, 32)));
    }
};

// The macro creates the application before the test object. That order matters because the board
// is painted while the object is being made, and Qt needs the application for fonts and pixmaps.
QTEST_MAIN(board_picture_test)
#include "board_picture_test.moc"
