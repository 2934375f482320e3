#include "panel/keyboard_map.h"

#include <array>

#include <QAction>
#include <QStringList>

#include "panel/art/panel_layout.h"

namespace tavelin {

namespace {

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
    {Qt::Key_Home, "addr", "Home"},  {Qt::Key_Return, "next", "Enter"}, {Qt::Key_Enter, "next", "keypad Enter"},
}};

} // namespace

std::span<const keyboard_binding> keyboard_bindings() noexcept
{
    return bindings;
}

QString keyboard_hint(std::string_view key)
{
    QStringList pc_keys;
    for (const keyboard_binding& b : bindings)
        if (b.key == key) pc_keys << QString::fromLatin1(b.pc_key.data(), qsizetype(b.pc_key.size()));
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
            if (key.size() == 1) continue;
            const QString hint = keyboard_hint(key);
            const qsizetype dash = hint.indexOf(QStringLiteral(" — "));
            row(hint.left(dash), hint.mid(dash + 3));
        }
    for (const QAction* action : actions)
        if (!action->shortcut().isEmpty())
            row(action->text().remove(QLatin1Char('&')).remove(QChar(0x2026)),
                action->shortcut().toString(QKeySequence::NativeText));
    return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">%1</table>").arg(rows);
}

} // namespace tavelin
