#pragma once

// The PC keys that work the keypad: one table from a Qt key to the key area it presses, with the name
// of the PC key as the tooltips and the README show it.

#include <span>
#include <string_view>

#include <QList>
#include <QString>

class QAction;

namespace tavelin {

struct keyboard_binding {
    int qt_key;                 // Qt::Key
    std::string_view key;       // the key area's role, as in layout::key_names ("5", "next", ...)
    std::string_view pc_key;    // the PC key as a user reads it: "5", "Enter", "F10"
};

// Every binding, the hex keys first, then the command keys in the order of the board's rows. Digits of
// the numeric keypad are the same Qt keys as the row of digits, letters the same with or without Shift.
std::span<const keyboard_binding> keyboard_bindings() noexcept;

// The legend of a key area as printed on the board ("5", "NEXT") followed by its PC keys:
// "NEXT — Enter, keypad Enter".
QString keyboard_hint(std::string_view key);

// The whole key table as rich text: every board key with its PC keys, then the window's actions (open,
// save, ...) with their shortcuts. The window shows it as its tooltip.
QString keyboard_table(const QList<QAction*>& actions);

} // namespace tavelin
