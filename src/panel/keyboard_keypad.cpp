#include "panel/keyboard_keypad.h"

#include <algorithm>

#include <QKeyEvent>
#include <QWidget>

#include "panel/keyboard_map.h"
#include "panel/panel_controls.h"

namespace tavelin {

keyboard_keypad::keyboard_keypad(QWidget& window) : QObject(&window)
{
    for (const keyboard_binding& b : keyboard_bindings()) {
        const QString name = QStringLiteral("button_") + QString::fromLatin1(b.key.data(), qsizetype(b.key.size()));
        auto* area = window.findChild<key_area*>(name, Qt::FindDirectChildrenOnly);
        if (!area) continue;
        areas_.emplace_back(b.qt_key, area);
        area->setToolTip(keyboard_hint(b.key));
    }
    // Nothing in the window takes the focus, so Enter, Esc and the function keys all come to it.
    window.setFocusPolicy(Qt::StrongFocus);
    window.setFocus();
    window.installEventFilter(this);
}

bool keyboard_keypad::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) break;
        if (key->key() == Qt::Key_F10 && (key->modifiers() & Qt::ShiftModifier)) break; // the context menu
        if (!area_for(key->key())) break;
        if (!key->isAutoRepeat()) key_press(key->key());
        return true;
    }
    case QEvent::KeyRelease: {
        // A held key is let go of whatever modifier has been pressed since.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat() && key_release(key->key())) return true;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) break;
        return area_for(key->key()) != nullptr;
    }
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
        // The release of a key held while the focus leaves never comes here: let go of it now.
        release_all();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

key_area* keyboard_keypad::area_for(int qt_key) const
{
    const auto found = std::find_if(areas_.begin(), areas_.end(), [qt_key](const auto& a) { return a.first == qt_key; });
    return found == areas_.end() ? nullptr : found->second;
}

void keyboard_keypad::key_press(int qt_key)
{
    const auto down = std::find_if(held_.begin(), held_.end(), [qt_key](const auto& h) { return h.first == qt_key; });
    if (down != held_.end()) return; // a repeat the platform did not mark as one
    key_area* area = area_for(qt_key);
    // Recorded before the press: the press of RUN returns only when the program ends, and the release
    // arrives in the middle of it.
    held_.emplace_back(qt_key, area);
    area->press();
}

bool keyboard_keypad::key_release(int qt_key)
{
    const auto down = std::find_if(held_.begin(), held_.end(), [qt_key](const auto& h) { return h.first == qt_key; });
    if (down == held_.end()) return false; // not pressed here, or pressed before the window had the focus
    key_area* area = down->second;
    held_.erase(down);
    area->release();
    return true;
}

void keyboard_keypad::release_all()
{
    while (!held_.empty()) key_release(held_.front().first);
}

} // namespace tavelin
