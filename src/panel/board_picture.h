#pragma once

// The painted parts of the front panel: the whole board picture behind the controls, the toggle lever
// of the two switches, a lamp, and the window icon.

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QRect>

namespace tavelin {

void paint_board(QPainter& painter);                      // 640 x 417, from the top left corner
void paint_lever(QPainter& painter, QRect area, bool up); // the toggle lever pointing up or down
void paint_lamp(QPainter& painter, QRect area, bool lit); // a square lamp, lit red or dark red
QPixmap paint_icon(int size);                             // the board in small, size x size
QIcon board_icon();

} // namespace tavelin
