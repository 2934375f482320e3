#include "panel/keyboard_map.h"

#include <array>

#include <QStringList>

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

} // namespace tavelin
