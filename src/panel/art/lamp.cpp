/*
 * Leaves the drawing to paint_shape(), so an empty rect paints nothing and an unlit lamp is one
 * solid dark red.
 */
#include "panel/art/lamp.h"

#include <QPainter>

#include "panel/art/panel_colours.h"
#include "panel/art/shape.h"

namespace tavelin {

void paint_lamp(QPainter& painter, const QRect& rect, bool lit)
{
    paint_shape(painter, rect, colours::dark_red, lit ? colours::lit_red : colours::dark_red);
}

} // namespace tavelin
