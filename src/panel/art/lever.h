#pragma once

// The toggle lever of the power switch and of the step/auto switch: a 23 x 21 picture of a chrome bat
// on a round nut, pointing up or down. Painted scaled into any rectangle, on a transparent ground.

#include <QRect>

class QPainter;

namespace tavelin {

inline constexpr int lever_width = 23;
inline constexpr int lever_height = 21;

void paint_lever(QPainter& painter, const QRect& rect, bool up);

} // namespace tavelin
