#include <array>

#include <QPainter>

#include "panel/art/board_parts.h"
#include "panel/art/board_style.h"
#include "panel/art/board_text.h"
#include "panel/art/panel_layout.h"

namespace tavelin::board_parts {

namespace {

namespace style = board_style;
using board_text::draw;

struct legend {
    const char* main;
    const char* small = ""; // the second meaning of a hex key, in its lower right corner
};

// Row by row as the keys stand on the board (the roles are layout::key_names).
constexpr std::array<std::array<legend, layout::key_columns>, layout::key_rows> legends{{
    {{{"REG"}, {"MEM"}, {"BRK"}, {"CLR"}, {"RST"}}},
    {{{"C"}, {"D"}, {"E"}, {"F"}, {"STEP"}}},
    {{{"8", "H"}, {"9", "L"}, {"A"}, {"B"}, {"RUN"}}},
    {{{"4"}, {"5"}, {"6"}, {"7"}, {"ADDR"}}},
    {{{"0"}, {"1"}, {"2"}, {"3"}, {"NEXT"}}},
}};

void paint_key(QPainter& painter, const QRect& key, const legend& l)
{
    painter.fillRect(key.translated(1, 1), style::board_shade);
    painter.fillRect(key, style::key_face);
    painter.fillRect(QRect(key.left(), key.bottom(), key.width(), 1), style::key_edge);
    painter.fillRect(QRect(key.right(), key.top(), 1, key.height()), style::key_edge);

    painter.setPen(style::key_legend);
    const QString main = QString::fromLatin1(l.main);
    if (main.size() == 1)
        // A hex digit with a second meaning moves up and left to make room for it.
        draw(painter, *l.small ? key.adjusted(0, 0, -3, -3) : key, Qt::AlignCenter, main,
             {.pixel_size = 18, .bold = true});
    else
        draw(painter, key, Qt::AlignCenter, main, {.pixel_size = 9, .bold = true, .squeeze = 0.85});
    if (*l.small)
        draw(painter, key.adjusted(0, 0, -3, -1), Qt::AlignRight | Qt::AlignBottom, QString::fromLatin1(l.small),
             {.pixel_size = 8, .bold = true});
}

} // namespace

void paint_keys(QPainter& painter)
{
    for (int row = 0; row < layout::key_rows; ++row)
        for (int column = 0; column < layout::key_columns; ++column)
            paint_key(painter, layout::pixels(layout::key_area(row, column)),
                      legends[std::size_t(row)][std::size_t(column)]);
}

} // namespace tavelin::board_parts
