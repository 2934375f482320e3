#pragma once

// Where the program's windows go so that they share the screen with the panel: rectangles in,
// rectangles out, no window needed. Every rectangle is a window with its frame, in screen pixels.
//
// A window goes beside the panel, clear of it and of the windows placed before it, when its smallest
// useful size fits there; else beside the panel over the other windows; else only clear of the panel's
// display, lamps, switches and keypad (over its opcode grid and title plate), first clear of the other
// windows, then over them. It always lies inside the screen's area.

#include <QMargins>
#include <QRect>
#include <QSize>

#include <vector>

namespace tavelin::window_places {

// The windows beside the panel, in the order they are arranged.
enum class role { inspector, editor, help };
inline constexpr role roles[] = {role::inspector, role::editor, role::help};

// What a window needs, without its frame: below `smallest` it is of little use, and arranged it grows
// up to `preferred` (the inspector as tall as the screen).
struct wanted {
    QSize smallest;
    QSize preferred;
};
wanted wanted_size(role window);

// The panel's parts no window may cover, in its client area's pixels at 100 %: the top strip with the
// power switch and lamp, the step switch, the lamps and the display (their labels included), and the
// keypad.
std::vector<QRect> panel_controls();

// The panel on the screen: its frame, its client area and its view size.
struct panel_place {
    QRect frame;
    QRect client;
    double zoom = 1.0;
    std::vector<QRect> controls() const; // panel_controls() where they are on the screen
};

// The panel at the top left corner of `screen`, its client `size` inside a frame of `frame` margins.
panel_place panel_at_top_left(const QRect& screen, QSize size, const QMargins& frame, double zoom);

// The largest rectangles of `area` that meet none of `obstacles`, top to bottom, left to right.
std::vector<QRect> free_rectangles(const QRect& area, const std::vector<QRect>& obstacles);

// Where one window goes (with its frame of `frame` margins), given the windows placed already.
QRect place(const QRect& screen, const panel_place& panel, const std::vector<QRect>& others, const wanted& window,
            const QMargins& frame);

// Every window of `windows` in turn, each against the panel and those before it.
std::vector<QRect> arrange(const QRect& screen, const panel_place& panel, const std::vector<role>& windows,
                           const QMargins& frame);

} // namespace tavelin::window_places
