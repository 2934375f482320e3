#include "panel/art/board_icon.h"

#include <algorithm>
#include <array>

#include <QPainter>

#include "panel/art/board_style.h"
#include "panel/art/board_text.h"
#include "panel/art/panel_colours.h"

namespace tavelin {

namespace {

namespace style = board_style;

// The picture is designed on a 32 x 32 grid and scaled. At 32 pixels every part lies on whole units,
// so it is crisp; at larger sizes the thin strokes stay thin instead of growing with the scale.
constexpr double design = 32.0;

struct icon_painter {
    QPainter& painter;
    int size;
    double stroke; // width of a thin line in grid units: one pixel at 32, thinner in units above

    void bar(double x, double y, double w, double h, const QColor& colour) const
    {
        painter.fillRect(QRectF(x, y, w, h), colour);
    }

    void lamp() const
    {
        bar(2, 3, 7, 7, style::board_shade);
        bar(3, 4, 5, 5, colours::dark_red);
        bar(4, 5, 3, 3, colours::lit_red);
    }

    // The display window with the digits 8, 2, 0 lit.
    void display() const
    {
        bar(11, 3, 19, 9, style::display_window);
        const QColor& lit = colours::lit_red;
        // Segments of each digit in units inside a 3 x 7 cell: a, b, c, d, e, f, g.
        const std::array<QRectF, 7> segment{{
            {0, 0, 3, 1},
            {2, 0, 1, 4},
            {2, 3, 1, 4},
            {0, 6, 3, 1},
            {0, 3, 1, 4},
            {0, 0, 1, 4},
            {0, 3, 3, 1},
        }};
        const std::array<std::uint8_t, 3> codes{0x7F, 0x5B, 0x3F};
        for (std::size_t digit = 0; digit < codes.size(); ++digit)
            for (std::size_t s = 0; s < segment.size(); ++s)
                if ((codes[digit] >> s) & 1U)
                    painter.fillRect(segment[s].translated(13.0 + 6.0 * double(digit), 4.0), lit);
    }

    // A corner of the opcode grid: cells with a stroke of "text" in each.
    void grid() const
    {
        const QRectF area(2, 13, 12 + stroke, 16 + stroke);
        bar(area.left(), area.top(), area.width(), area.height(), style::board_shade);
        QColor rule = style::line;
        rule.setAlpha(170);
        for (int i = 0; i <= 3; ++i) bar(area.left() + 4 * i, area.top(), stroke, area.height(), rule);
        for (int i = 0; i <= 4; ++i) bar(area.left(), area.top() + 4 * i, area.width(), stroke, rule);
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 4; ++row)
                bar(area.left() + 4 * column + 1.5 - stroke / 2, area.top() + 4 * row + 2, 1 + stroke, stroke,
                    style::text);
    }

    // Three rows of three white keys with red legends; the legends are letters from 64 pixels up.
    void keys() const
    {
        constexpr std::array<const char*, 9> legends{"C", "D", "E", "8", "9", "A", "4", "5", "6"};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const QRectF key(16 + column * 5, 14 + row * 5, 4, 4);
                bar(key.left(), key.top(), key.width(), key.height(), style::key_face);
                if (size >= 64) {
                    painter.setPen(style::key_legend);
                    board_text::draw(painter, key, Qt::AlignCenter,
                                     QString::fromLatin1(legends[std::size_t(row * 3 + column)]),
                                     {.pixel_size = 3, .bold = true});
                } else {
                    bar(key.left() + 1, key.top() + 1, 2, 2, style::key_legend);
                }
            }
        }
    }
};

} // namespace

QPixmap paint_icon(int size)
{
    // Below the design size the strokes would fall between pixels; the 32-pixel picture scaled down
    // smoothly keeps the parts recognisable.
    if (size < design) return paint_icon(int(design)).scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const double scale = size / design;
    painter.setRenderHint(QPainter::Antialiasing, size != int(design));
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);

    const double stroke = std::min(1.0, std::max(1.0 / scale, 0.4));
    painter.fillRect(QRectF(0, 0, design, design), style::line);
    painter.fillRect(QRectF(stroke, stroke, design - 2 * stroke, design - 2 * stroke), style::board);

    const icon_painter p{painter, size, stroke};
    p.lamp();
    p.display();
    p.grid();
    p.keys();
    return pixmap;
}

QIcon board_icon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(paint_icon(size));
    return icon;
}

} // namespace tavelin
