/*
 * Fits controls to a zoomed board and scales their painting to match. place_control stores the
 * unzoomed rectangle on the widget itself, and scale_to_logical later reads it back through
 * logical_rect to find the factor.
 */
#include "panel/art/zoom.h"

#include <cmath>

#include <QPainter>
#include <QVariant>
#include <QWidget>

namespace tavelin {

namespace {

constexpr const char* logical_property = "logical_geometry";

int at_zoom(int coordinate, double zoom) { return static_cast<int>(std::lround(coordinate * zoom)); }

} // namespace

QRect zoomed(const QRect& logical, double zoom)
{
    const int left = at_zoom(logical.left(), zoom);
    const int top = at_zoom(logical.top(), zoom);
    // The size comes from the rounded edges: at zoom 1.5, left 33 and width 19 give 50 to 78, so
    // 28, where rounding 28.5 alone would overlap a neighbour at 78.
    return {left, top, at_zoom(logical.left() + logical.width(), zoom) - left,
            at_zoom(logical.top() + logical.height(), zoom) - top};
}

void place_control(QWidget& control, const QRect& logical, double zoom)
{
    control.setProperty(logical_property, logical);
    // Fixed at each size, as the controls of the board are.
    const QRect place = zoomed(logical, zoom);
    control.setFixedSize(place.size());
    control.move(place.topLeft());
}

QRect logical_rect(const QWidget& control)
{
    const QVariant place = control.property(logical_property);
    return place.isValid() ? QRect(QPoint(0, 0), place.toRect().size()) : control.rect();
}

void scale_to_logical(QPainter& painter, const QWidget& control)
{
    const QRect logical = logical_rect(control);
    // An empty logical rectangle would make the divisions below divide by zero.
    if (logical.isEmpty() || logical.size() == control.size()) return;
    painter.scale(double(control.width()) / logical.width(), double(control.height()) / logical.height());
}

} // namespace tavelin
