#pragma once

// The PC keyboard on the keypad of a panel window: a key press is the press of the key area the
// keyboard map binds it to and the key release its release, so a program reading the keypad sees a
// held PC key exactly as a held mouse press. Auto-repeat is ignored; keys with Ctrl, Alt or Meta are
// left to the window. Key events arrive through the same event pumps as the mouse, also during a run.
// Under a layout without Latin letters (Russian, Greek...) a key counts by its place on the keyboard, for
// the keypad and for the window's Ctrl shortcuts alike; a held key is let go of by the same physical key
// even when the layout was switched meanwhile.

#include <utility>
#include <vector>

#include <QObject>

class QKeyEvent;
class QWidget;

namespace tavelin {

class key_area;

class keyboard_keypad : public QObject {
    Q_OBJECT

public:
    // Watches the window's key events (the window takes the keyboard focus) and puts the PC keys on
    // the tooltips of its key areas. Call once the key areas exist; the window owns the object.
    explicit keyboard_keypad(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A PC key held down: its native scan code when the platform gives one, else the key it counted as.
    struct held_key {
        quint32 scan_code;
        int qt_key;
        key_area* area;
    };

    key_area* area_for(int qt_key) const;
    void key_press(const QKeyEvent& event, int qt_key);
    bool key_release(const QKeyEvent& event); // false when the key is not held
    void release(std::vector<held_key>::iterator held);
    void release_all();
    // A window action whose shortcut the key gives when read by its place; triggered, true.
    bool trigger_shortcut_by_place(const QKeyEvent& event);

    QWidget& window_;
    std::vector<std::pair<int, key_area*>> areas_; // by Qt key
    std::vector<held_key> held_;                   // PC keys down, in the order pressed
};

} // namespace tavelin
