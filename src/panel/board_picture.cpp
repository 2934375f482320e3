/*
 * Draws the board, lever and lamp from plain filled rectangles and text, straight onto the
 * caller's painter. The board uses fixed coordinates, so a caller wanting another size has to
 * scale its painter or the finished picture, as the icon functions do. No state is kept here
 * between calls, but the painter's font and pen stay changed afterwards.
 */
#include "board_picture.h"

// TEMPORARY stand-ins: a plain board with the display window and the key squares, a plain lever and a
// plain lamp, so the window has something to show.

namespace tavelin {

namespace {

const QColor lit_red(255, 0, 0);
const QColor dark_red(128, 0, 0);

// Indexed by row, then column, in step with key_top and key_left: "RUN" is row 2, column 4, so its
// square starts at (596, 190).
constexpr const char* key_legends[5][5] = {
    {"REG", "MEM", "BRK", "CLR", "RST"}, {"C", "D", "E", "F", "STEP"}, {"8", "9", "A", "B", "RUN"},
    {"4", "5", "6", "7", "ADDR"},        {"0", "1", "2", "3", "NEXT"},
};
constexpr int key_left[5] = {452, 488, 524, 560, 596};
constexpr int key_top[5] = {112, 150, 190, 228, 268};

} // namespace

void paint_board(QPainter& painter)
{
    painter.fillRect(QRect(0, 0, 640, 417), QColor(16, 24, 96));
    painter.fillRect(QRect(420, 26, 190, 45), QColor(40, 0, 0));
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const QRect key(key_left[column], key_top[row], 33, 35);
            painter.fillRect(key, Qt::white);
            painter.setPen(lit_red);
            painter.drawText(key, Qt::AlignCenter, QString::fromLatin1(key_legends[row][column]));
        }
    }
}

void paint_lever(QPainter& painter, QRect area, bool up)
{
    painter.fillRect(area, QColor(160, 160, 160));
    // Both positions leave two rows free at their end: in an area 20 high from 0, the knob covers
    // rows 2 to 9 when up and 10 to 17 when down.
    const QRect knob(area.center().x() - 3, up ? area.top() + 2 : area.bottom() - 9, 7, 8);
    painter.fillRect(knob, Qt::black);
}

void paint_lamp(QPainter& painter, QRect area, bool lit)
{
    painter.fillRect(area, lit ? lit_red : dark_red);
    painter.setPen(dark_red);
    // A thin outline reaches one pixel beyond the rectangle's width and height, so the shrunken
    // rectangle keeps it inside the area.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}

QPixmap paint_icon(int size)
{
    QPixmap board(640, 417);
    QPainter painter(&board);
    paint_board(painter);
    // The painter must let go of the pixmap before it is read for scaling.
    painter.end();
    return board.scaled(size, size);
}

QIcon board_icon()
{
    return QIcon(paint_icon(32));
}

} // namespace tavelin
