#pragma once

// The language of the program's own texts (menus, messages, dialogs, help): English or Russian. It
// follows the system locale unless the command line's --lang or the menu chose one, and a choice is
// remembered for the next start. The board's panel labels and caption are the board's and never change.

#include <QString>
#include <QStringList>

namespace tavelin {

inline const QString english = QStringLiteral("en");
inline const QString russian = QStringLiteral("ru");

// "ru" for a Russian system locale (LANG=ru_RU.UTF-8), else "en".
QString system_language();

// The value of --lang in the arguments ("--lang ru", "--lang=en"), or empty when absent. Read before any
// application object exists, so that even the help text of the command line is translated.
QString command_line_language(int argc, const char* const argv[]);

// "ru" or "en" for a value a user may type ("ru", "RU", "ru_RU", "russian"...); empty for anything else.
QString language_code(const QString& value);

// The remembered choice if there is one, else the system's.
QString preferred_language();

// The language a start uses: the command line's when it names one, else the preferred one.
QString start_language(int argc, const char* const argv[]);
void remember_language(const QString& language);

// Installs the translations of the program and of Qt's own dialogs for the language into the running
// application (Qt's come from the system's Qt translations). English needs none. Returns the language
// now in use.
QString install_translations(const QString& language);
QString current_language();

} // namespace tavelin
