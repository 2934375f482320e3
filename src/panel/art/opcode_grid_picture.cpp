#include <QPainter>

#include "panel/art/board_parts.h"
#include "panel/art/board_style.h"
#include "panel/art/board_text.h"
#include "panel/art/shape.h"
#include "processor/opcode_table.h"

namespace tavelin::board_parts {

namespace {

namespace style = board_style;
using board_text::draw;

constexpr int side = 16; // cells along each side
constexpr int header_width = 12;
constexpr int header_height = 11;

QString hex_digit(int value) { return QString(QChar(u"0123456789ABCDEF"[value])); }

// One line of a cell, squeezed only if it would not fit with a pixel to spare on either side.
void paint_cell_line(QPainter& painter, const QRectF& box, const QString& text)
{
    board_text::style s{.pixel_size = 8};
    const double room = box.width() - 2.0;
    const double natural = board_text::width(text, s);
    if (natural > room) s.squeeze = room / natural;
    draw(painter, box, Qt::AlignCenter, text, s);
}

// A mnemonic in two lines, the operation over its operands ("MOV" over "B,C"), so that it can be read
// at the small size of a grid cell; a mnemonic without operands sits alone in the middle.
void paint_mnemonic(QPainter& painter, const QRect& cell, std::string_view mnemonic)
{
    if (mnemonic.empty()) return;
    const QString text = QString::fromLatin1(mnemonic.data(), qsizetype(mnemonic.size()));
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    if (space < 0) {
        paint_cell_line(painter, cell, text);
        return;
    }
    const double half = cell.height() / 2.0;
    paint_cell_line(painter, QRectF(cell.left(), cell.top() + 0.5, cell.width(), half), text.left(space));
    paint_cell_line(painter, QRectF(cell.left(), cell.top() + half - 0.5, cell.width(), half), text.mid(space + 1));
}

// The cells without the headers, centred in the area.
QRect cells_of(const QRect& area)
{
    const int cell_width = (area.width() - 2 * header_width) / side;
    const int cell_height = (area.height() - 2 * header_height) / side;
    return QRect(area.left() + (area.width() - side * cell_width) / 2,
                 area.top() + (area.height() - side * cell_height) / 2, side * cell_width, side * cell_height);
}

} // namespace

QRect opcode_cell(const QRect& area, int opcode)
{
    const QRect cells = cells_of(area);
    const int cell_width = cells.width() / side;
    const int cell_height = cells.height() / side;
    return QRect(cells.left() + (opcode / side) * cell_width + 1, cells.top() + (opcode % side) * cell_height + 1,
                 cell_width - 1, cell_height - 1);
}

void paint_opcode_grid(QPainter& painter, const QRect& area)
{
    const QRect cells = cells_of(area);
    const int cell_width = cells.width() / side;
    const int cell_height = cells.height() / side;

    painter.fillRect(area, style::board_shade);
    paint_shape(painter, area, style::line);

    // Column = high digit of the opcode, row = low digit; headers on all four sides.
    const board_text::style header{.pixel_size = 9, .bold = true};
    painter.setPen(style::header_text);
    for (int i = 0; i < side; ++i) {
        const QString digit = hex_digit(i);
        const int x = cells.left() + i * cell_width;
        const int y = cells.top() + i * cell_height;
        draw(painter, QRect(x, area.top(), cell_width, cells.top() - area.top()), Qt::AlignCenter, digit, header);
        draw(painter, QRect(x, cells.bottom() + 1, cell_width, area.bottom() - cells.bottom()), Qt::AlignCenter, digit,
             header);
        draw(painter, QRect(area.left(), y, cells.left() - area.left(), cell_height), Qt::AlignCenter, digit, header);
        draw(painter, QRect(cells.right() + 1, y, area.right() - cells.right(), cell_height), Qt::AlignCenter, digit,
             header);
    }

    painter.fillRect(cells, style::board);
    QColor faint = style::line;
    faint.setAlpha(90);
    for (int i = 1; i < side; ++i) {
        // The four instruction blocks (00-3F, 40-7F, 80-BF, C0-FF) are set off by full-strength lines.
        const QColor& colour = i % 4 == 0 ? style::line : faint;
        painter.fillRect(QRect(cells.left() + i * cell_width, cells.top(), 1, cells.height()), colour);
        painter.fillRect(QRect(cells.left(), cells.top() + i * cell_height, cells.width(), 1), faint);
    }
    paint_shape(painter, cells.adjusted(-1, -1, 1, 1), style::line);

    painter.setPen(style::text);
    for (int opcode = 0; opcode < side * side; ++opcode)
        paint_mnemonic(painter, opcode_cell(area, opcode), mnemonics[std::size_t(opcode)]);
}

} // namespace tavelin::board_parts
