#pragma once

// The window icon: a small picture of the board (the power lamp, the dark red display window, a corner
// of the opcode grid and red-on-white keys), painted at any size.

#include <QIcon>
#include <QPixmap>

namespace tavelin {

QPixmap paint_icon(int size);

// The icon with pictures at the usual sizes, 16 to 256 pixels.
QIcon board_icon();

} // namespace tavelin
