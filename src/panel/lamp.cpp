/*
 * Paints one lamp as a shape in two reds; unlit, both are dark red.
 */
#include "panel/lamp.h"

#include <QPainter>

#include "panel/panel_colours.h"
#include "panel/shape.h"

namespace tavelin {

void paint_lamp(QPainter& painter, const QRect& rect, bool lit)
{
    paint_shape(painter, rect, colours::dark_red, lit ? colours::lit_red : colours::dark_red);
}

} // namespace tavelin
