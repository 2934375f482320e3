#pragma once

// The PC keys that work the keypad: one table from a Qt key to the key area it presses, with the name
// of the PC key as the tooltips and the README show it.

#include <span>
#include <string_view>

#include <QList>
#include <QtGlobal>
#include <QString>

class QAction;

namespace tavelin {

struct keyboard_binding {
    int qt_key;              // Qt::Key
    std::string_view key;    // the key area's role, as in layout::key_names ("5", "next", ...)
    std::string_view pc_key; // the PC key as a user reads it: "5", "Enter", "F10"
};

// Every binding, the hex keys first, then the command keys in the order of the board's rows. Digits of
// the numeric keypad are the same Qt keys as the row of digits, letters the same with or without Shift.
std::span<const keyboard_binding> keyboard_bindings() noexcept;

// Where a key sits on the keyboard: the key a US layout has there, from the platform's native scan code
// (the PC scan code on Windows; the XKB keycode, the evdev code + 8, on X11 and Wayland). Letters,
// digits, minus and equals; Qt::Key_unknown elsewhere.
enum class scan_code_set { pc, xkb };
int us_key_at(quint32 native_scan_code, scan_code_set set) noexcept;

// The set of the platform the application runs on.
scan_code_set native_scan_code_set();

// The key that counts for the keypad and the shortcuts when the layout gave `qt_key` at that scan code:
// a Latin letter, a digit and every key outside the letter block count as they are (so an AZERTY key
// marked A is A); any other symbol (Cyrillic, Greek, the French digit row's &é"...) counts as the key a US
// layout has in that place, so the Russian Ф is A and Ь is M.
int layout_key(int qt_key, quint32 native_scan_code, scan_code_set set) noexcept;

// The legend of a key area as printed on the board ("5", "NEXT") followed by its PC keys:
// "NEXT — Enter, keypad Enter".
QString keyboard_hint(std::string_view key);

// The whole key table as rich text: every board key with its PC keys, then the window's actions (open,
// save, ...) with their shortcuts. The window shows it as its tooltip.
QString keyboard_table(const QList<QAction*>& actions);

} // namespace tavelin
