#include "panel/art/shape.h"

#include <QPainter>

namespace tavelin {

void paint_shape(QPainter& painter, const QRect& rect, const QColor& outline, std::optional<QColor> fill)
{
    if (rect.width() <= 0 || rect.height() <= 0) return;
    // A shape of 2 pixels or less across is all outline; the inside is empty then.
    const QRect inside = rect.adjusted(1, 1, -1, -1);
    if (fill && inside.width() > 0 && inside.height() > 0) painter.fillRect(inside, *fill);

    const int l = rect.left(), t = rect.top(), w = rect.width(), h = rect.height();
    painter.fillRect(QRect(l, t, w, 1), outline);
    painter.fillRect(QRect(l, t + h - 1, w, 1), outline);
    painter.fillRect(QRect(l, t, 1, h), outline);
    painter.fillRect(QRect(l + w - 1, t, 1, h), outline);
}

} // namespace tavelin
