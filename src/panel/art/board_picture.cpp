/*
 * Paints the fixed part of the board: background, boxes, captions, reference table, display
 * window, keypad surround and title plate. Positions are derived from the control rectangles in
 * the layout, so the picture follows when a control is moved there. Boxes also depend on one
 * another: the accumulator table fills the space between the power and step boxes, and the keypad
 * box fixes both the title plate and the right edge of the opcode grid. paint_board fills the
 * background first and then lays the parts on it, with render hints that they rely on.
 */
#include "panel/art/board_picture.h"

#include <array>

#include <QPainter>

#include "panel/art/board_parts.h"
#include "panel/art/board_style.h"
#include "panel/art/board_text.h"
#include "panel/art/panel_layout.h"
#include "panel/art/shape.h"

namespace tavelin {

namespace {

namespace style = board_style;
using board_text::draw;
using text_style = board_text::style;

// The top strip of boxes runs from here to the top of the opcode grid.
constexpr int strip_top = 4;
constexpr int strip_bottom = 80;
constexpr int margin = 4; // between the boxes and the board's edge

// Sizes are in the board's logical pixels, the same units as the rectangles, so captions scale
// with the picture.
constexpr text_style caption_style{.pixel_size = 9, .bold = true};
constexpr text_style small_caption_style{.pixel_size = 8, .bold = true, .squeeze = 0.85};

QRect place(layout::twips_rect r) { return layout::pixels(r); }

// A QRect made from two points includes both corners: rows 4 to 80 give a height of 77, and right
// is the last column inside the box.
QRect strip_box(int left, int right) { return QRect(QPoint(left, strip_top), QPoint(right, strip_bottom)); }

void paint_box(QPainter& painter, const QRect& box) { paint_shape(painter, box, style::line); }

// A lamp sits in a recess a little darker than the board.
void paint_recess(QPainter& painter, const QRect& control, int border)
{
    // Grows the control's rectangle by border on each side: a lamp 10 pixels wide gets a recess of
    // 14 with a border of 2.
    painter.fillRect(control.adjusted(-border, -border, border, border), style::board_shade);
}

// Sets the pen on each call, so callers may leave any colour behind; text in another colour has to
// go through draw directly.
void paint_label(QPainter& painter, const QRectF& box, int flags, const QString& text, const text_style& s)
{
    painter.setPen(style::text);
    draw(painter, box, flags, text, s);
}

// Centred on x, between the rows top and bottom.
void paint_label_at(QPainter& painter, double x, int top, int bottom, int flags, const QString& text,
                    const text_style& s, double width = 60.0)
{
    // The width only bounds the text around x: with 60 and x = 100 the box runs from 70 to 130.
    // Callers pass the vertical alignment, and the horizontal one is added here.
    paint_label(painter, QRectF(x - width / 2, top, width, bottom - top), flags | Qt::AlignHCenter, text, s);
}

// Uses width because QRect::right() is one less than left plus width. A rectangle at 20 that is 11
// wide has its centre at 25.5, hence the double.
double centre_x(const QRect& r) { return r.left() + r.width() / 2.0; }

QRect power_box()
{
    const QRect lamp = place(layout::lamp_switch);
    return strip_box(margin + 2, lamp.right() + 29);
}

QRect step_box()
{
    const QRect lever = place(layout::step_lever);
    return strip_box(lever.left() - 11, lever.right() + 11);
}

// The load and flag C lamps head the two columns, so their outer edges set the width of the box.
QRect lamps_box() { return strip_box(place(layout::lamp_load).left() - 14, place(layout::lamp_flagC).right() + 14); }

void paint_power_box(QPainter& painter)
{
    const QRect box = power_box();
    const QRect lamp = place(layout::lamp_switch);
    const QRect lever = place(layout::power_lever);
    paint_box(painter, box);
    paint_recess(painter, lamp, 2);
    const double x = centre_x(lamp);
    // Aligned to the bottom, so the caption sits just above the lamp whatever height is left over
    // it.
    paint_label_at(painter, x, strip_top + 2, lamp.top() - 2, Qt::AlignBottom, QStringLiteral("СЕТЬ"), caption_style);
    paint_label_at(painter, x, lamp.bottom() + 1, lever.top(), Qt::AlignVCenter, QStringLiteral("ВКЛ"), caption_style);
}

void paint_step_box(QPainter& painter)
{
    const QRect box = step_box();
    const QRect lever = place(layout::step_lever);
    paint_box(painter, box);
    const double x = centre_x(lever);
    // The captions match the lever: shown up it is in the auto position, shown down in the step
    // position.
    paint_label_at(painter, x, strip_top + 2, lever.top() - 2, Qt::AlignBottom, QStringLiteral("ПРОГОН"),
                   small_caption_style, box.width());
    paint_label_at(painter, x, lever.bottom() + 2, strip_bottom - 2, Qt::AlignTop, QStringLiteral("ОТЛАДКА"),
                   small_caption_style, box.width());
}

void paint_lamps_box(QPainter& painter)
{
    paint_box(painter, lamps_box());
    const text_style s{.pixel_size = 7, .bold = true, .squeeze = 0.85};
    struct column {
        layout::twips_rect upper, lower;
        const char* over;
        const char* between;
        const char* under;
    };
    // One entry for each column of two lamps, with its captions above, between and below them. The
    // plain literals are decoded with fromUtf8, so they have to be compiled as UTF-8 for the
    // Cyrillic to come out right.
    const std::array<column, 2> columns{{
        {layout::lamp_load, layout::lamp_save, "ВХ.", "МАГ.", "ВЫХ."},
        {layout::lamp_flagC, layout::lamp_flagZ, "C", "ФЛАГ", "Z"},
    }};
    for (const column& c : columns) {
        const QRect upper = place(c.upper);
        const QRect lower = place(c.lower);
        paint_recess(painter, upper, 2);
        paint_recess(painter, lower, 2);
        // The upper lamp gives the centre for all three captions, so the lower lamp has to stand
        // straight beneath it.
        const double x = centre_x(upper);
        paint_label_at(painter, x, strip_top + 2, upper.top() - 2, Qt::AlignBottom, QString::fromUtf8(c.over), s, 30);
        paint_label_at(painter, x, upper.bottom() + 2, lower.top() - 2, Qt::AlignVCenter, QString::fromUtf8(c.between),
                       s, 30);
        paint_label_at(painter, x, lower.bottom() + 3, strip_bottom - 2, Qt::AlignTop, QString::fromUtf8(c.under), s,
                       30);
    }
}

// The reference table of the accumulator operations, between the power box and the step box.
void paint_accumulator_table(QPainter& painter)
{
    // Both edges are inclusive, so an offset of 5 leaves four free pixels between the table and
    // each neighbour.
    const QRect box = strip_box(power_box().right() + 5, step_box().left() - 5);
    paint_box(painter, box);

    const QRectF heading(box.left(), box.top() + 1, box.width(), 12);
    paint_label(painter, heading, Qt::AlignCenter, QStringLiteral("ОПЕРАЦИИ АККУМУЛЯТОРА"),
                {.pixel_size = 8, .bold = true, .squeeze = 0.95});
    // With the strip starting at row 4 the rule lies on row 17, directly below the heading's rows
    // 5 to 16.
    const int rule = box.top() + 13;
    painter.fillRect(QRect(box.left() + 3, rule, box.width() - 6, 1), style::line);

    struct operation {
        const char* mnemonic;
        const char* code;
        const char* description;
    };
    // Listed column by column: the first five fill the left half, the next five the right. An
    // eleventh entry would begin a third column at the right edge of the box, so more entries need
    // a larger rows.
    constexpr std::array<operation, 10> operations{{
        {"RRC", "0F", "сдвиг вправо"},
        {"RLC", "07", "сдвиг влево"},
        {"RAR", "1F", "вправо через C"},
        {"RAL", "17", "влево через C"},
        {"CMA", "2F", "инверсия A"},
        {"XRA A", "AF", "сброс A и C"},
        {"ORA A", "B7", "сброс C"},
        {"STC", "37", "установка C"},
        {"DAA", "27", "A в десятичное"},
        {"CMC", "3F", "инверсия C"},
    }};
    constexpr int rows = 5;
    const text_style name_style{.pixel_size = 8, .bold = true, .squeeze = 0.85};
    const text_style code_style{.pixel_size = 8, .bold = true, .squeeze = 0.85};
    const text_style description_style{.pixel_size = 8, .squeeze = 0.8};
    const double column_width = (box.width() - 4) / 2.0;
    // For the strip this is (80 - 17 - 2) / 5 = 12.2, kept as a fraction so that the five rows
    // fill the height down to the box's edge without a rounding gap.
    const double row_height = (box.bottom() - rule - 2) / double(rows);
    for (std::size_t i = 0; i < operations.size(); ++i) {
        // Entry 6, ORA A, gets column 6 / 5 = 1 and row 6 % 5 = 1; both are whole-number
        // operations, so the division must not be done in floating point.
        const double x = box.left() + 3 + column_width * double(i / rows);
        const double y = rule + 2 + row_height * double(i % rows);
        const operation& op = operations[i];
        // Each column is split into the mnemonic from x, the code from x + 27 and the description
        // from x + 40, which ends one pixel before the next column.
        paint_label(painter, QRectF(x, y, 28, row_height), Qt::AlignLeft | Qt::AlignVCenter,
                    QString::fromUtf8(op.mnemonic), name_style);
        // No need to put the pen back afterwards, since paint_label sets its own for the
        // description.
        painter.setPen(style::header_text);
        draw(painter, QRectF(x + 27, y, 13, row_height), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(op.code),
             code_style);
        paint_label(painter, QRectF(x + 40, y, column_width - 41, row_height), Qt::AlignLeft | Qt::AlignVCenter,
                    QString::fromUtf8(op.description), description_style);
    }
    // The divider stands just left of the second column's text and stays clear of the rule and of
    // the bottom edge: it covers rows 20 to 77.
    painter.fillRect(QRect(box.left() + 2 + int(column_width), rule + 3, 1, box.bottom() - rule - 5), style::line);
}

// The dark red window over the eight digits, with the names of the three groups above it.
void paint_display(QPainter& painter)
{
    const QRect first = place(layout::indicators.front());
    const QRect last = place(layout::indicators.back());
    const QRect window(QPoint(first.left() - 8, first.top() - 6), QPoint(last.right() + 8, last.bottom() + 6));
    // The left edge follows the digits, but the right edge follows the board, so the box fills the
    // rest of the strip.
    const QRect box = strip_box(window.left() - 4, layout::pixels(layout::client_area).right() - margin);
    paint_box(painter, box);
    // Filled one pixel larger than the window and then covered by it, which leaves a thin darker
    // frame; the order of the two fills matters.
    painter.fillRect(window.adjusted(-1, -1, 1, 1), style::board_shade);
    painter.fillRect(window, style::display_window);

    struct group {
        std::size_t first, last;
        const char* name;
    };
    // First and last are inclusive indexes into layout::indicators, whose order therefore has to
    // be address, register, data.
    constexpr std::array<group, 3> groups{{{0, 3, "АДРЕС"}, {4, 5, "РЕГИСТР"}, {6, 7, "ДАННЫЕ"}}};
    const text_style s{.pixel_size = 8, .bold = true, .squeeze = 0.8};
    for (const group& g : groups) {
        const QRect left = place(layout::indicators[g.first]);
        const QRect right = place(layout::indicators[g.last]);
        // The height makes the name's area end at window.top() - 3, exactly where the bracket is
        // drawn.
        const QRectF span(left.left(), box.top() + 2, right.right() - left.left() + 1, window.top() - box.top() - 5);
        paint_label(painter, span, Qt::AlignCenter, QString::fromUtf8(g.name), s);
        // A bracket under the name spans the digits of the group.
        const int y = window.top() - 3;
        // Runs from one pixel inside the first digit to one pixel inside the last, so the brackets
        // of neighbouring groups do not merge.
        painter.fillRect(QRect(left.left() + 1, y, right.right() - left.left() - 1, 1), style::line);
    }
}

QRect keypad_box()
{
    // The first and the last key area span the whole block, with six pixels added around it.
    const QRect first = place(layout::key_area(0, 0));
    const QRect last = place(layout::key_area(layout::key_rows - 1, layout::key_columns - 1));
    return QRect(first.topLeft() - QPoint(6, 6), last.bottomRight() + QPoint(6, 6));
}

void paint_title_plate(QPainter& painter)
{
    const QRect keys = keypad_box();
    const QRect plate(QPoint(keys.left(), keys.bottom() + 4),
                      QPoint(keys.right(), layout::pixels(layout::client_area).bottom() - margin));
    painter.fillRect(plate, style::plate);
    paint_shape(painter, plate, style::line);
    paint_shape(painter, plate.adjusted(2, 2, -2, -2), style::line);

    // Four screws hold the plate.
    painter.save();
    // Only the round screws need smooth edges; the restore below brings back the hint, pen and
    // brush for what is painted afterwards.
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QPoint corner : {plate.topLeft() + QPoint(7, 7), plate.topRight() + QPoint(-6, 7),
                                plate.bottomLeft() + QPoint(7, -6), plate.bottomRight() + QPoint(-6, -6)}) {
        painter.setPen(QPen(style::board_shade, 0.8));
        painter.setBrush(style::line);
        painter.drawEllipse(QPointF(corner) + QPointF(0.5, 0.5), 2.5, 2.5);
        // The slot goes through the middle of the screw: halfway between (-1.0, 1.5) and (2.0,
        // -0.5) is (0.5, 0.5), the centre of the ellipse.
        painter.drawLine(QPointF(corner) + QPointF(-1.0, 1.5), QPointF(corner) + QPointF(2.0, -0.5));
    }
    painter.restore();

    const QRectF upper(plate.left(), plate.top() + 8, plate.width(), 16);
    paint_label(painter, upper, Qt::AlignCenter, QStringLiteral("УЧЕБНО - ОТЛАДОЧНОЕ УСТРОЙСТВО"),
                {.pixel_size = 9, .bold = true, .squeeze = 0.8});
    // QRectF::bottom() is top plus height, here 24 below the plate's top. The name starts 4 lower
    // and ends 8 above plate.bottom(), matching the 8 left at the top.
    const QRectF lower(plate.left(), upper.bottom() + 4, plate.width(), plate.bottom() - upper.bottom() - 12);
    paint_label(painter, lower, Qt::AlignCenter, QStringLiteral("ТАВЕЛИН"),
                {.pixel_size = 30, .bold = true, .squeeze = 0.9, .letter_spacing = 3});
}

QRect opcode_grid_area()
{
    // The grid starts at row 80 + 7 = 87, under the strip, and takes the space left of the keypad
    // box down to the board's margin.
    return QRect(QPoint(margin - 1, strip_bottom + 7),
                 QPoint(keypad_box().left() - margin, layout::pixels(layout::client_area).bottom() - margin));
}

} // namespace

// Uses the same area as the painted grid, so the rectangle falls on the cell that shows the
// mnemonic.
QRect opcode_cell(int opcode) { return board_parts::opcode_cell(opcode_grid_area(), opcode); }

void paint_board(QPainter& painter)
{
    // The caller's pen and hints come back at the end, whatever the parts set in between.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QRect board = layout::pixels(layout::client_area);
    // An opaque fill over the whole board, so it has to come before the parts or it would cover
    // them.
    painter.fillRect(board, style::board);

    paint_power_box(painter);
    paint_accumulator_table(painter);
    paint_step_box(painter);
    paint_lamps_box(painter);
    paint_display(painter);

    const QRect keys = keypad_box();
    // The box goes down first, so that the keys lie on top of it.
    paint_box(painter, keys);
    board_parts::paint_keys(painter);
    paint_title_plate(painter);

    board_parts::paint_opcode_grid(painter, opcode_grid_area());
    painter.restore();
}

} // namespace tavelin
