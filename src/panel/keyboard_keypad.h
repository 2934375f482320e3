#pragma once

// The PC keyboard on the keypad of a panel window: a key press is the press of the key area the
// keyboard map binds it to and the key release its release, so a program reading the keypad sees a
// held PC key exactly as a held mouse press. Auto-repeat is ignored; keys with Ctrl, Alt or Meta are
// left to the window. Key events arrive through the same event pumps as the mouse, also during a run.

#include <utility>
#include <vector>

#include <QObject>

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
    key_area* area_for(int qt_key) const;
    void key_press(int qt_key);
    bool key_release(int qt_key); // false when the key is not held
    void release_all();

    std::vector<std::pair<int, key_area*>> areas_; // by Qt key
    std::vector<std::pair<int, key_area*>> held_;  // PC keys down, in the order pressed
};

} // namespace tavelin
