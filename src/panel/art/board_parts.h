#pragma once

// The parts of the board picture, each painted in the board's logical coordinates.

#include <QRect>

class QPainter;

namespace tavelin::board_parts {

// The 16 x 16 grid of mnemonics with hex headers on all four sides, filling area: column = high digit
// of the opcode, row = low digit.
void paint_opcode_grid(QPainter& painter, const QRect& area);

// The cell of an opcode in that grid, inside its lines.
QRect opcode_cell(const QRect& area, int opcode);

// The twenty-five keys at the key areas.
void paint_keys(QPainter& painter);

} // namespace tavelin::board_parts
