#pragma once

// The picture of the whole board behind the panel's controls, 640 x 417 in logical coordinates: boxes
// and labels of the top strip, the display window, the 8080 opcode grid, the keys and the title plate.
// Every part sits where the controls of panel_layout.h go. Painted with vector drawing only, so it is
// sharp at any device pixel ratio.

#include <QRect>

class QPainter;

namespace tavelin {

inline constexpr int board_width = 640;
inline constexpr int board_height = 417;

void paint_board(QPainter& painter);

// Where the mnemonic of an opcode (0..255) stands in the picture's opcode grid.
QRect opcode_cell(int opcode);

} // namespace tavelin
