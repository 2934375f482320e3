#pragma once

// The board picture behind the panel's controls, painted once per device pixel ratio and kept as a
// pixmap. A transparent control that repaints (a key area showing its shade, a lever) then only copies
// the pixels behind it instead of painting the whole board again, which takes milliseconds and would
// stall a running program for as long.

#include <QPixmap>

class QPainter;

namespace tavelin {

class board_backdrop {
public:
    // Paints the board into painter's device, which has the board's logical size times the zoom.
    void paint(QPainter& painter, double zoom = 1.0);

private:
    QPixmap picture_;
};

} // namespace tavelin
