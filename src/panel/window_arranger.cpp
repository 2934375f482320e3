#include "panel/window_arranger.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>

#include "panel/art/board_picture.h"
#include "panel/main_window.h"
#include "locale/settings.h"

namespace tavelin {

namespace {

using window_places::role;

// The settings group of each window: its place as last seen, and whether the user chose it.
QString key_of(role window)
{
    switch (window) {
    case role::inspector: return QStringLiteral("inspector");
    case role::editor: return QStringLiteral("editor");
    case role::help: return QStringLiteral("help");
    }
    return {};
}

QString geometry_key(role window) { return key_of(window) + QStringLiteral("/geometry"); }

QString chosen_key(role window) { return key_of(window) + QStringLiteral("/placed_by_user"); }

QMargins margins_of(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

const std::vector<role> all_roles(std::begin(window_places::roles), std::end(window_places::roles));

} // namespace

window_arranger::window_arranger(main_window& panel) : QObject(&panel), panel_(panel)
{
    setObjectName(QStringLiteral("window_arranger"));
    available_area = [this] {
        const QScreen* screen = panel_.screen();
        return screen ? screen->availableGeometry() : QRect(0, 0, board_width, board_height);
    };
    arrange_ = new QAction(tr("&Arrange windows"), this);
    arrange_->setObjectName(QStringLiteral("arrange_windows"));
    connect(arrange_, &QAction::triggered, this, &window_arranger::arrange);
    panel.installEventFilter(this);
}

void window_arranger::manage(QWidget& window, role role)
{
    of(role).window = &window;
    window.installEventFilter(this);
}

bool window_arranger::placed_by_user(role role) const { return settings().value(chosen_key(role), false).toBool(); }

bool window_arranger::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == &panel_) {
        if (type == QEvent::Show) panel_settling_.setRemainingTime(settle_ms);
        if (type == QEvent::Move && panel_.isVisible() && panel_settling_.hasExpired()) panel_moved_by_user_ = true;
        return false;
    }
    for (role role : all_roles) {
        managed& m = of(role);
        if (m.window != watched) continue;
        if (type == QEvent::Show) {
            // Before the window is mapped: it appears in its place at once, and the window manager's
            // answer to the mapping is no move of the user's.
            m.settling.setRemainingTime(settle_ms);
            if (!m.opened) first_open(role);
        } else if ((type == QEvent::Move || type == QEvent::Resize) && m.opened && m.window->isVisible() &&
                   m.settling.hasExpired() && m.window->geometry() != m.placed) {
            remember(role, true);
        } else if (type == QEvent::Close && m.opened) {
            remember(role, false);
        }
    }
    return false;
}

void window_arranger::first_open(role role)
{
    managed& m = of(role);
    m.opened = true;
    QWidget& window = *m.window;
    if (placed_by_user(role) && window.restoreGeometry(settings().value(geometry_key(role)).toByteArray())) {
        m.placed = window.geometry();
        return;
    }
    const QMargins margins = frame_margins();
    const std::vector<QRect> places =
        window_places::arrange(available_area(), panel_for_arrangement(), all_roles, margins);
    put(role, places[static_cast<std::size_t>(role)], margins);
    remember(role, false);
}

void window_arranger::arrange()
{
    panel_moved_by_user_ = false;
    for (role role : all_roles) settings().setValue(chosen_key(role), false);
    const QMargins margins = frame_margins();
    const std::vector<QRect> places =
        window_places::arrange(available_area(), panel_for_arrangement(), all_roles, margins);
    for (role role : all_roles) {
        managed& m = of(role);
        if (m.window == nullptr) continue;
        if (!m.window->isVisible()) {
            m.opened = false; // placed when it next opens
            continue;
        }
        m.settling.setRemainingTime(settle_ms);
        put(role, places[static_cast<std::size_t>(role)], margins);
        // Over the panel, where a small screen makes them cover its opcode grid.
        m.window->raise();
        remember(role, false);
    }
}

window_places::panel_place window_arranger::panel_for_arrangement()
{
    if (panel_moved_by_user_) return {panel_.frameGeometry(), panel_.geometry(), panel_.zoom()};
    const window_places::panel_place place =
        window_places::panel_at_top_left(available_area(), panel_.size(), frame_margins(), panel_.zoom());
    if (panel_.frameGeometry().topLeft() != place.frame.topLeft()) {
        panel_settling_.setRemainingTime(settle_ms);
        panel_.move(place.frame.topLeft()); // a window's position is its frame's
    }
    return place;
}

void window_arranger::put(role role, const QRect& frame, const QMargins& margins)
{
    // The client area: a window not yet on the screen has no frame the toolkit knows of, and the
    // window manager builds its frame around the client where the client asked to be.
    managed& m = of(role);
    m.placed = frame.marginsRemoved(margins);
    m.window->setGeometry(m.placed);
}

QMargins window_arranger::frame_margins() const
{
    // The window manager frames every window alike; the panel is on the screen before any other.
    return panel_.isVisible() ? margins_of(panel_) : QMargins();
}

void window_arranger::remember(role role, bool by_user)
{
    settings().setValue(geometry_key(role), of(role).window->saveGeometry());
    if (by_user) settings().setValue(chosen_key(role), true);
}

void window_arranger::offer_in_context_menu(QWidget& widget)
{
    widget.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&widget, &QWidget::customContextMenuRequested, this, [this, &widget](const QPoint& at) {
        // A text view's menu keeps its own entries (copy, paste...); its position is the viewport's.
        QMenu* menu = nullptr;
        QPoint global = widget.mapToGlobal(at);
        if (auto* plain = qobject_cast<QPlainTextEdit*>(&widget)) {
            menu = plain->createStandardContextMenu(at);
            global = plain->viewport()->mapToGlobal(at);
        } else if (auto* rich = qobject_cast<QTextEdit*>(&widget)) {
            menu = rich->createStandardContextMenu(at);
            global = rich->viewport()->mapToGlobal(at);
        } else {
            menu = new QMenu(&widget);
        }
        if (!menu->isEmpty()) menu->addSeparator();
        menu->addAction(arrange_);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(global);
    });
}

} // namespace tavelin
