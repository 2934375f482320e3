#include "panel/keyboard_keypad.h"

#include <algorithm>

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

#include "panel/keyboard_map.h"
#include "panel/panel_controls.h"

namespace tavelin {

keyboard_keypad::keyboard_keypad(QWidget& window) : QObject(&window), window_(window)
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

namespace {

constexpr auto command_modifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

int counted_key(const QKeyEvent& event)
{
    return layout_key(event.key(), event.nativeScanCode(), native_scan_code_set());
}

} // namespace

bool keyboard_keypad::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A Ctrl shortcut reaches here only when no action took it as the layout gave it.
        if (key->modifiers() & command_modifiers) return trigger_shortcut_by_place(*key);
        if (key->key() == Qt::Key_F10 && (key->modifiers() & Qt::ShiftModifier)) break; // the context menu
        const int counted = counted_key(*key);
        if (!area_for(counted)) break;
        if (!key->isAutoRepeat()) key_press(*key, counted);
        return true;
    }
    case QEvent::KeyRelease: {
        // A held key is let go of whatever modifier has been pressed since.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat() && key_release(*key)) return true;
        if (key->modifiers() & command_modifiers) break;
        return area_for(counted_key(*key)) != nullptr;
    }
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
        // The release of a key held while the focus leaves never comes here: let go of it now.
        release_all();
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

bool keyboard_keypad::trigger_shortcut_by_place(const QKeyEvent& event)
{
    const int counted = counted_key(event);
    if (counted == event.key()) return false;
    const QKeySequence sequence(QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(counted)));
    for (QAction* action : window_.actions()) {
        if (!action->isEnabled() || !action->shortcuts().contains(sequence)) continue;
        if (event.isAutoRepeat() && !action->autoRepeat()) return true; // held, as the toolkit would ignore it
        action->trigger();
        return true;
    }
    return false;
}

key_area* keyboard_keypad::area_for(int qt_key) const
{
    const auto found =
        std::find_if(areas_.begin(), areas_.end(), [qt_key](const auto& a) { return a.first == qt_key; });
    return found == areas_.end() ? nullptr : found->second;
}

void keyboard_keypad::key_press(const QKeyEvent& event, int qt_key)
{
    const quint32 scan_code = event.nativeScanCode();
    const auto down = std::find_if(held_.begin(), held_.end(), [&](const held_key& h) {
        return scan_code != 0 ? h.scan_code == scan_code : h.qt_key == qt_key;
    });
    if (down != held_.end()) return; // a repeat the platform did not mark as one
    key_area* area = area_for(qt_key);
    // Recorded before the press: the press of RUN returns only when the program ends, and the release
    // arrives in the middle of it.
    held_.push_back({scan_code, qt_key, area});
    area->press();
}

bool keyboard_keypad::key_release(const QKeyEvent& event)
{
    // The same physical key, whatever the layout now makes of it.
    const quint32 scan_code = event.nativeScanCode();
    const int qt_key = counted_key(event);
    const auto down = std::find_if(held_.begin(), held_.end(), [&](const held_key& h) {
        return scan_code != 0 ? h.scan_code == scan_code : h.qt_key == qt_key;
    });
    if (down == held_.end()) return false; // not pressed here, or pressed before the window had the focus
    release(down);
    return true;
}

void keyboard_keypad::release(std::vector<held_key>::iterator held)
{
    key_area* area = held->area;
    held_.erase(held);
    area->release();
}

void keyboard_keypad::release_all()
{
    while (!held_.empty()) release(held_.begin());
}

} // namespace tavelin
