#pragma once

// The panel and the windows beside it share the screen. The first time the inspector, the editor or
// the help opens, it goes where the user last put it (remembered across starts), else to its place in
// the arrangement of window_places, the panel moved to the top left to make room (unless the user has
// moved it). "Arrange windows" puts the panel and every open window in those places again and forgets
// the places the user chose. Moves and resizes by the user are told apart from the program's own (and
// the window manager's answer to them) by place and time: a change to where the program put a window,
// or soon after it did, is the program's.

#include <array>
#include <functional>

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QRect>

#include "panel/window_places.h"

class QAction;
class QWidget;

namespace tavelin {

class main_window;

class window_arranger : public QObject {
    Q_OBJECT

public:
    explicit window_arranger(main_window& panel);

    // "Arrange windows", for the menus of every window.
    QAction* arrange_action() const { return arrange_; }
    void arrange();

    // Takes a window into the arrangement (once, before it first opens).
    void manage(QWidget& window, window_places::role role);
    // Adds "Arrange windows" to the context menu of a widget: to the standard menu of a text view, or as
    // a menu of its own.
    void offer_in_context_menu(QWidget& widget);

    // Whether the user has put a window where it is (until "Arrange windows").
    bool placed_by_user(window_places::role role) const;

    // The screen's area windows may take; replaceable so that tests choose the screen.
    std::function<QRect()> available_area;
    // How long after the program placed a window its changes of place and size are still its own.
    int settle_ms = 1000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct managed {
        QPointer<QWidget> window;
        bool opened = false;
        QDeadlineTimer settling;
        QRect placed; // where the program last put the client area
    };

    void first_open(window_places::role role);
    window_places::panel_place panel_for_arrangement();
    void put(window_places::role role, const QRect& frame, const QMargins& margins);
    QMargins frame_margins() const;
    managed& of(window_places::role role) { return windows_[static_cast<std::size_t>(role)]; }
    void remember(window_places::role role, bool by_user);

    main_window& panel_;
    QAction* arrange_ = nullptr;
    std::array<managed, std::size(window_places::roles)> windows_;
    QDeadlineTimer panel_settling_;
    bool panel_moved_by_user_ = false;
};

} // namespace tavelin
