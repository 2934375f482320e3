#pragma once

// Lettering of the board picture. Everything is set in DejaVu Sans, which every Debian desktop has; the
// narrow lettering of the dense tables is the same face squeezed sideways by the painter, so it does
// not depend on a condensed face being installed.

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace tavelin::board_text {

struct style {
    int pixel_size = 9;
    bool bold = false;
    double squeeze = 1.0;        // horizontal scale of the letters, 1 = as designed
    double letter_spacing = 0.0; // extra pixels between letters, before squeezing
};

QFont font(const style& s);

// Draws text aligned in box (Qt::Alignment flags) in the painter's pen colour.
void draw(QPainter& painter, const QRectF& box, int flags, const QString& text, const style& s);

// Width of text in pixels as draw sets it.
double width(const QString& text, const style& s);

} // namespace tavelin::board_text
