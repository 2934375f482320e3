#pragma once

// Where everything sits on the front panel, in twips from the top left corner of the client area, as
// the board was laid out, and the conversion to pixels. The board picture is drawn around these places
// and the window puts its controls on them, so both read the one table.

#include <array>
#include <string_view>

#include <QRect>

namespace tavelin::layout {

inline constexpr int twips_per_pixel = 15;

struct twips_rect {
    int left, top, width, height;
};

// Nearest whole pixel. Every width and height on the panel is a whole number of pixels and every
// fractional position is a third of a pixel, so rounding each edge or rounding position and size
// separately gives the same pixels; a third always rounds down.
constexpr int pixels(int twips) noexcept { return (twips + twips_per_pixel / 2) / twips_per_pixel; }

constexpr QRect pixels(twips_rect r) noexcept
{
    return QRect(pixels(r.left), pixels(r.top), pixels(r.width), pixels(r.height));
}

inline constexpr twips_rect client_area{0, 0, 9600, 6255}; // 640 x 417 pixels

// The eight digits left to right: addr(3) addr(2) addr(1) addr(0) reg(1) reg(0) mem(1) mem(0).
inline constexpr twips_rect indicator_size{0, 0, 285, 495};
inline constexpr std::array<twips_rect, 8> indicators{{
    {6390, 480, 285, 495},
    {6690, 480, 285, 495},
    {6990, 480, 285, 495},
    {7290, 480, 285, 495},
    {7860, 480, 285, 495},
    {8160, 480, 285, 495},
    {8460, 480, 285, 495},
    {8760, 480, 285, 495},
}};

// The five square lamps.
inline constexpr twips_rect lamp_switch{510, 405, 195, 195}; // power, between "СЕТЬ" and "ВКЛ"
inline constexpr twips_rect lamp_load{5370, 420, 195, 195};  // under "ВХ."
inline constexpr twips_rect lamp_save{5370, 780, 195, 195};  // over "ВЫХ."
inline constexpr twips_rect lamp_flagC{5730, 420, 195, 195}; // under "C"
inline constexpr twips_rect lamp_flagZ{5730, 780, 195, 195}; // over "Z"

// The two levers; each place holds a down picture and an up picture, one of them visible.
inline constexpr twips_rect power_lever{450, 810, 345, 315}; // switchOFF (down) / switchON (up)
inline constexpr twips_rect step_lever{4590, 570, 345, 315}; // edit (down, step) / run (up, auto)

// The twenty-five key areas: five columns, five rows, each 495 x 525 twips.
inline constexpr int key_rows = 5;
inline constexpr int key_columns = 5;
inline constexpr std::array<int, key_columns> key_lefts{6780, 7320, 7860, 8400, 8940};
inline constexpr std::array<int, key_rows> key_tops{1680, 2250, 2850, 3420, 4020};
inline constexpr int key_width = 495;
inline constexpr int key_height = 525;

constexpr twips_rect key_area(int row, int column) noexcept
{
    return {key_lefts[static_cast<std::size_t>(column)], key_tops[static_cast<std::size_t>(row)], key_width,
            key_height};
}

// The keys by role, row by row as they stand on the board; the control of key "reg" is button_reg.
inline constexpr std::array<std::array<std::string_view, key_columns>, key_rows> key_names{{
    {"reg", "mem", "brk", "clr", "rst"},
    {"C", "D", "E", "F", "step"},
    {"8", "9", "A", "B", "run"},
    {"4", "5", "6", "7", "addr"},
    {"0", "1", "2", "3", "next"},
}};

} // namespace tavelin::layout
