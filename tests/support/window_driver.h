#pragma once

// Drives the real window as a user does, through its controls' object names: finds a control, clicks
// it, types keys on the keypad with the mouse, and reads the eight indicators back as text.

#include <QAction>
#include <QFile>
#include <QTest>
#include <QWidget>

#include <array>
#include <string>

#include "panel/main_window.h"
#include "support/panel_text.h"

namespace tavelin::testing {

inline constexpr const char* indicator_names[8] = {"addr3", "addr2", "addr1", "addr0", "reg1", "reg0", "mem1", "mem0"};

inline QWidget* control(main_window& window, const QString& name)
{
    auto* found = window.findChild<QWidget*>(name);
    if (!found) qFatal("no control named %s", qPrintable(name));
    return found;
}

inline QWidget* control(main_window& window, const char* name) { return control(window, QString::fromLatin1(name)); }

inline void click(main_window& window, const char* name) { QTest::mouseClick(control(window, name), Qt::LeftButton); }

// Clicks the keys of a text such as "8200 MEM 3E NEXT": hex digits one by one, other words as command keys.
inline void click_keys(main_window& window, const QString& keys)
{
    for (const QString& word : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool hex = false;
        word.toUInt(&hex, 16);
        const QStringList names = hex ? word.split(QString(), Qt::SkipEmptyParts) : QStringList{word.toLower()};
        for (const QString& name : names) click(window, ("button_" + name).toLatin1().constData());
    }
}

// The indicators as panel_text shows them, e.g. "8200 .3E".
inline QString panel(main_window& window)
{
    std::array<std::string, 8> codes;
    for (std::size_t i = 0; i < codes.size(); ++i)
        codes[i] = control(window, indicator_names[i])->property("Code").toString().toStdString();
    return QString::fromStdString(panel_text(codes));
}

// Triggers the window's action of that object name, as its menu item or shortcut would.
inline void trigger(QWidget& window, const char* action)
{
    auto* found = window.findChild<QAction*>(QString::fromLatin1(action));
    if (!found) qFatal("no action named %s", action);
    found->trigger();
}

// A test's own files, written and read back whole.
inline bool write_file(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

inline QByteArray read_file(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void power(main_window& window, bool on)
{
    if (window.state().power_on != on) click(window, on ? "switchOFF" : "switchON");
}

} // namespace tavelin::testing
