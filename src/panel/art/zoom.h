#pragma once

// The panel at a zoom: every control keeps its place on the 640 x 417 board (its logical rectangle) and
// is laid out at zoom times it; its painting is scaled to match, so it is drawn in logical coordinates
// with vector shapes and stays sharp at every size.

#include <QRect>

class QPainter;
class QWidget;

namespace tavelin {

// The rectangle a logical rectangle covers at the zoom. Edges are rounded one by one, so neighbours
// that touch on the board still touch.
QRect zoomed(const QRect& logical, double zoom);

// Places a control at its logical rectangle times the zoom, remembering the logical rectangle.
void place_control(QWidget& control, const QRect& logical, double zoom);

// The control's own logical rectangle at (0, 0): the size of its place on the board, or its size when it
// was never placed.
QRect logical_rect(const QWidget& control);

// Scales the painter of a control so that its logical rectangle fills the control.
void scale_to_logical(QPainter& painter, const QWidget& control);

} // namespace tavelin
