#include "panel/window_places.h"

#include <algorithm>

#include <QRectF>

#include "panel/art/panel_layout.h"

namespace tavelin::window_places {

namespace {

constexpr int label_room = 6; // the boxes and labels around the controls

QRect united(std::initializer_list<layout::twips_rect> places)
{
    QRect all;
    for (const layout::twips_rect& place : places) all = all.united(layout::pixels(place));
    return all;
}

QRect with_frame(QSize client, const QMargins& frame) { return QRect(QPoint(0, 0), client.grownBy(frame)); }

bool fits(const QRect& room, QSize size) { return room.width() >= size.width() && room.height() >= size.height(); }

// The window as large as it likes inside `room`, at its top left corner (next to the panel or to the
// window before it).
QRect taken_from(const QRect& room, QSize preferred) { return QRect(room.topLeft(), preferred.boundedTo(room.size())); }

std::int64_t area(QSize size) { return std::int64_t{size.width()} * size.height(); }

// The room of `rooms` that gives the window the most of its preferred size; the first of equals.
const QRect* roomiest(const std::vector<QRect>& rooms, QSize smallest, QSize preferred)
{
    const QRect* best = nullptr;
    for (const QRect& room : rooms) {
        if (!fits(room, smallest)) continue;
        if (best == nullptr || area(preferred.boundedTo(room.size())) > area(preferred.boundedTo(best->size())))
            best = &room;
    }
    return best;
}

std::vector<QRect> joined(std::vector<QRect> first, const std::vector<QRect>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace

wanted wanted_size(role window)
{
    // The inspector needs its register table and stack side by side and memory's sixteen columns; it is
    // wider than the 640 pixels beside a panel at 200 % on 1920 x 1080, so there it goes over the
    // opcode grid. The editor shows some forty columns of source beside a panel at 150 % on 1366 x 768.
    switch (window) {
    case role::inspector: return {QSize(660, 560), QSize(1000, 1200)};
    case role::editor: return {QSize(380, 260), QSize(720, 640)};
    case role::help: return {QSize(460, 360), QSize(760, 700)};
    }
    return {};
}

std::vector<QRect> panel_controls()
{
    const QRect board = layout::pixels(layout::client_area);
    QRect strip =
        united({layout::lamp_switch, layout::lamp_load, layout::lamp_save, layout::lamp_flagC, layout::lamp_flagZ,
                layout::power_lever, layout::step_lever, layout::indicators.front(), layout::indicators.back()});
    strip = QRect(QPoint(board.left(), board.top()), QPoint(board.right(), strip.bottom() + label_room));
    const QRect keypad =
        united({layout::key_area(0, 0), layout::key_area(layout::key_rows - 1, layout::key_columns - 1)})
            .adjusted(-label_room, -label_room, label_room, label_room);
    return {strip, keypad};
}

std::vector<QRect> panel_place::controls() const
{
    std::vector<QRect> placed;
    for (const QRect& control : panel_controls()) {
        const QRectF scaled(QPointF(control.topLeft()) * zoom, QSizeF(control.size()) * zoom);
        placed.push_back(scaled.toAlignedRect().translated(client.topLeft()).intersected(client));
    }
    return placed;
}

panel_place panel_at_top_left(const QRect& screen, QSize size, const QMargins& frame, double zoom)
{
    const QRect framed = with_frame(size, frame).translated(screen.topLeft());
    return {framed, framed.marginsRemoved(frame), zoom};
}

std::vector<QRect> free_rectangles(const QRect& area, const std::vector<QRect>& obstacles)
{
    std::vector<QRect> rooms{area};
    for (const QRect& obstacle : obstacles) {
        std::vector<QRect> next;
        for (const QRect& room : rooms) {
            if (!room.intersects(obstacle)) {
                next.push_back(room);
                continue;
            }
            // What is left of the room on each side of the obstacle.
            if (obstacle.top() > room.top())
                next.emplace_back(room.topLeft(), QPoint(room.right(), obstacle.top() - 1));
            if (obstacle.bottom() < room.bottom())
                next.emplace_back(QPoint(room.left(), obstacle.bottom() + 1), room.bottomRight());
            if (obstacle.left() > room.left())
                next.emplace_back(room.topLeft(), QPoint(obstacle.left() - 1, room.bottom()));
            if (obstacle.right() < room.right())
                next.emplace_back(QPoint(obstacle.right() + 1, room.top()), room.bottomRight());
        }
        // Only the largest: a room inside another is no choice of its own.
        rooms.clear();
        for (std::size_t i = 0; i < next.size(); ++i) {
            bool inside_another = false;
            for (std::size_t j = 0; j < next.size() && !inside_another; ++j)
                inside_another = j != i && next[j].contains(next[i]) && (next[j] != next[i] || j < i);
            if (!inside_another) rooms.push_back(next[i]);
        }
    }
    std::sort(rooms.begin(), rooms.end(), [](const QRect& a, const QRect& b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    return rooms;
}

QRect place(const QRect& screen, const panel_place& panel, const std::vector<QRect>& others, const wanted& window,
            const QMargins& frame)
{
    const QSize smallest = window.smallest.grownBy(frame);
    const QSize preferred = window.preferred.grownBy(frame);
    const std::vector<QRect> whole_panel{panel.frame};
    const std::vector<QRect> controls = panel.controls();
    for (const std::vector<QRect>& obstacles :
         {joined(whole_panel, others), whole_panel, joined(controls, others), controls}) {
        const std::vector<QRect> rooms = free_rectangles(screen, obstacles);
        if (const QRect* room = roomiest(rooms, smallest, preferred)) return taken_from(*room, preferred);
    }
    // Nowhere large enough: the largest room clear of the controls, else the screen itself.
    const std::vector<QRect> rooms = free_rectangles(screen, controls);
    const auto largest = std::max_element(
        rooms.begin(), rooms.end(), [](const QRect& a, const QRect& b) { return area(a.size()) < area(b.size()); });
    return taken_from(largest != rooms.end() ? *largest : screen, preferred);
}

std::vector<QRect> arrange(const QRect& screen, const panel_place& panel, const std::vector<role>& windows,
                           const QMargins& frame)
{
    std::vector<QRect> placed;
    for (role window : windows) placed.push_back(place(screen, panel, placed, wanted_size(window), frame));
    return placed;
}

} // namespace tavelin::window_places
