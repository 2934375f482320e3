/*
 * Ties PC keys to the keys of the board and writes the texts that tell the user about it. A key
 * event goes through layout_key, which keeps a key that means the same under any layout and
 * otherwise finds it by its scan code; the result is compared with the Qt keys of the bindings.
 * The tooltips and the help table read the same bindings, so a changed row shows up in both.
 */
#include "panel/keyboard_map.h"

#include <array>
#include <string>

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include "panel/art/panel_layout.h"

namespace tavelin {

namespace {

// clang-format off
constexpr std::array<keyboard_binding, 27> bindings{{
    {Qt::Key_0, "0", "0"},           {Qt::Key_1, "1", "1"},           {Qt::Key_2, "2", "2"},
    {Qt::Key_3, "3", "3"},           {Qt::Key_4, "4", "4"},           {Qt::Key_5, "5", "5"},
    {Qt::Key_6, "6", "6"},           {Qt::Key_7, "7", "7"},           {Qt::Key_8, "8", "8"},
    {Qt::Key_9, "9", "9"},           {Qt::Key_A, "A", "A"},           {Qt::Key_B, "B", "B"},
    {Qt::Key_C, "C", "C"},           {Qt::Key_D, "D", "D"},           {Qt::Key_E, "E", "E"},
    {Qt::Key_F, "F", "F"},
    {Qt::Key_R, "reg", "R"},         {Qt::Key_M, "mem", "M"},         {Qt::Key_Pause, "brk", "Pause"},
    {Qt::Key_Delete, "clr", "Delete"}, {Qt::Key_Backspace, "clr", "Backspace"},
    {Qt::Key_Escape, "rst", "Esc"},  {Qt::Key_F10, "step", "F10"},    {Qt::Key_F5, "run", "F5"},
    {Qt::Key_Home, "addr", "Home"},  {Qt::Key_Return, "next", "Enter"}, {Qt::Key_Enter, "next", QT_TRANSLATE_NOOP("keyboard", "keypad Enter")},
}};
// clang-format on

// The main block of a PC keyboard by its set-1 scan code, as a US layout labels it. Evdev numbers these
// keys the same way; XKB adds 8.
struct key_position {
    // The plain set-1 number, without the XKB offset.
    quint32 scan_code;
    int us_key;
};
// clang-format off
constexpr std::array<key_position, 38> positions{{
    {0x02, Qt::Key_1}, {0x03, Qt::Key_2}, {0x04, Qt::Key_3}, {0x05, Qt::Key_4}, {0x06, Qt::Key_5},
    {0x07, Qt::Key_6}, {0x08, Qt::Key_7}, {0x09, Qt::Key_8}, {0x0A, Qt::Key_9}, {0x0B, Qt::Key_0},
    {0x0C, Qt::Key_Minus}, {0x0D, Qt::Key_Equal},
    {0x10, Qt::Key_Q}, {0x11, Qt::Key_W}, {0x12, Qt::Key_E}, {0x13, Qt::Key_R}, {0x14, Qt::Key_T},
    {0x15, Qt::Key_Y}, {0x16, Qt::Key_U}, {0x17, Qt::Key_I}, {0x18, Qt::Key_O}, {0x19, Qt::Key_P},
    {0x1E, Qt::Key_A}, {0x1F, Qt::Key_S}, {0x20, Qt::Key_D}, {0x21, Qt::Key_F}, {0x22, Qt::Key_G},
    {0x23, Qt::Key_H}, {0x24, Qt::Key_J}, {0x25, Qt::Key_K}, {0x26, Qt::Key_L},
    {0x2C, Qt::Key_Z}, {0x2D, Qt::Key_X}, {0x2E, Qt::Key_C}, {0x2F, Qt::Key_V}, {0x30, Qt::Key_B},
    {0x31, Qt::Key_N}, {0x32, Qt::Key_M},
}};
// clang-format on

constexpr quint32 xkb_offset = 8;

// Qt numbers its keys without a character from Key_Escape upwards, far above the letters. A
// Cyrillic letter such as 0x0424 lies between the two ranges, so it is looked up by its place.
constexpr bool counts_as_given(int qt_key) noexcept
{
    // Digits, Latin letters, and the keys a layout does not move (Enter, F5, the numeric keypad...).
    return (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) || (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) ||
           qt_key >= Qt::Key_Escape;
}

} // namespace

// One board key may have several rows, as "clr" and "next" do, so a caller must not expect a
// single PC key for it.
std::span<const keyboard_binding> keyboard_bindings() noexcept { return bindings; }

// XKB code 41 becomes 33, which is 0x21, the key F.
int us_key_at(quint32 native_scan_code, scan_code_set set) noexcept
{
    if (set == scan_code_set::xkb) {
        // The code is unsigned: subtracting from a smaller one would wrap round to a huge number.
        if (native_scan_code < xkb_offset) return Qt::Key_unknown;
        native_scan_code -= xkb_offset;
    }
    for (const key_position& p : positions)
        if (p.scan_code == native_scan_code) return p.us_key;
    // Also the answer for scan code 0, which a platform reports when it knows none.
    return Qt::Key_unknown;
}

// Decided by the platform plugin in use at run time; a name other than "windows" is read as XKB.
scan_code_set native_scan_code_set()
{
    return QGuiApplication::platformName() == QLatin1String("windows") ? scan_code_set::pc : scan_code_set::xkb;
}

// The Russian letter 0x0424 with XKB code 38 gives 30, or 0x1E, and so counts as A. A key outside
// the table keeps the value it came with, so the caller can still compare it.
int layout_key(int qt_key, quint32 native_scan_code, scan_code_set set) noexcept
{
    if (counts_as_given(qt_key)) return qt_key;
    const int us_key = us_key_at(native_scan_code, set);
    return us_key == Qt::Key_unknown ? qt_key : us_key;
}

// Untranslated, "clr" gives "CLR — Delete, Backspace", in the order of the rows.
QString keyboard_hint(std::string_view key)
{
    QStringList pc_keys;
    // translate() needs a null-terminated text, which a string_view does not promise, hence the
    // std::string.
    for (const keyboard_binding& b : bindings)
        if (b.key == key) pc_keys << QCoreApplication::translate("keyboard", std::string(b.pc_key).c_str());
    const QString legend = QString::fromLatin1(key.data(), qsizetype(key.size())).toUpper();
    return legend + QStringLiteral(" — ") + pc_keys.join(QStringLiteral(", "));
}

QString keyboard_table(const QList<QAction*>& actions)
{
    QString rows;
    const auto row = [&rows](const QString& board, const QString& pc) {
        rows += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(board.toHtmlEscaped(), pc.toHtmlEscaped());
    };
    // The hex keys are their own PC keys: one row for all sixteen.
    row(QStringLiteral("0 – F"), QStringLiteral("0 – 9, A – F"));
    for (const auto& keys : layout::key_names)
        for (std::string_view key : keys) {
            // Single characters are the hex keys, already covered by the row above.
            if (key.size() == 1) continue;
            const QString hint = keyboard_hint(key);
            // Splits the hint at its first separator, three characters long: in "CLR — Delete" it
            // stands at 3, so the PC keys start at 6. A change to the separator in keyboard_hint
            // must be made here too.
            const qsizetype dash = hint.indexOf(QStringLiteral(" — "));
            row(hint.left(dash), hint.mid(dash + 3));
        }
    // Actions without a shortcut get no row. The menu text loses its mnemonic mark and ellipsis,
    // so "&Open…" is listed as "Open".
    for (const QAction* action : actions)
        if (!action->shortcut().isEmpty())
            row(action->text().remove(QLatin1Char('&')).remove(QChar(0x2026)),
                action->shortcut().toString(QKeySequence::NativeText));
    return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">%1</table>").arg(rows);
}

} // namespace tavelin
