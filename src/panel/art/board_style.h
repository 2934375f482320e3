#pragma once

// The palette of the board artwork (the lights themselves are in panel_colours.h).

#include <QColor>

namespace tavelin::board_style {

inline constexpr QColor board{24, 42, 98};          // the dark blue board
inline constexpr QColor board_shade{18, 32, 76};    // recesses, key shadows
inline constexpr QColor line{178, 196, 232};        // outlines of the boxes and the grid
inline constexpr QColor text{232, 238, 250};        // lettering on the board
inline constexpr QColor header_text{255, 226, 120}; // hex headers of the opcode grid
inline constexpr QColor display_window{96, 6, 8};   // the dark red filter over the digits
inline constexpr QColor key_face{252, 252, 250};    // white keys
inline constexpr QColor key_edge{176, 180, 188};    // the lower and right edge of a key
inline constexpr QColor key_legend{212, 0, 0};      // red legends of the keys
inline constexpr QColor plate{34, 58, 130};         // the title plate

} // namespace tavelin::board_style
