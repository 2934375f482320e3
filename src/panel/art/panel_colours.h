#pragma once

// The colours of the panel's lights, shared by the indicators, the lamps and the artwork.

#include <QColor>

namespace tavelin::colours {

inline constexpr QColor lit_red{255, 0, 0};
inline constexpr QColor dark_red{128, 0, 0};
inline constexpr QColor indicator_face{64, 0, 0};

} // namespace tavelin::colours
