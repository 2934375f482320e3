#pragma once

// A rectangle shape as the board's toolkit draws one: a 1-pixel outline inside the rectangle and an
// optional fill of the inside. Both are painted as filled rectangles in logical coordinates, so the
// result is pixel-exact at scale 1 and scales without gaps or blur at any whole device pixel ratio.

#include <optional>

#include <QColor>
#include <QRect>

class QPainter;

namespace tavelin {

void paint_shape(QPainter& painter, const QRect& rect, const QColor& outline,
                 std::optional<QColor> fill = std::nullopt);

} // namespace tavelin
