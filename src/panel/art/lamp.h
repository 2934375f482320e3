#pragma once

// A square lamp of the panel: a dark red outline that never changes around a fill that is dark red or
// lit red.

#include <QRect>

class QPainter;

namespace tavelin {

void paint_lamp(QPainter& painter, const QRect& rect, bool lit);

} // namespace tavelin
