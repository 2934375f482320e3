/*
 * Chooses the interface language and installs its translations. start_language tries the command
 * line, then the remembered setting, then the system's language, and language_code reduces the
 * first two to one of the two known codes or to nothing. install_translations acts on the choice
 * and records what really took effect, which current_language reports.
 */
#include "locale/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "locale/settings.h"

namespace tavelin {

namespace {

const QString language_key = QStringLiteral("language");

QString& in_use()
{
    static QString language = english;
    return language;
}

} // namespace

QString system_language() { return QLocale::system().language() == QLocale::Russian ? russian : english; }

QString command_line_language(int argc, const char* const argv[])
{
    const QString option = QStringLiteral("--lang");
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QStringLiteral("--")) break;
        // A trailing --lang with no value gives an empty string, which start_language treats as
        // not asked. The first --lang found decides.
        if (argument == option) return i + 1 < argc ? QString::fromLocal8Bit(argv[i + 1]) : QString();
        if (argument.startsWith(option + QLatin1Char('='))) return argument.mid(option.size() + 1);
    }
    return {};
}

QString language_code(const QString& value)
{
    // Trimmed and lowered first, so " ru_RU.UTF-8" becomes "ru_ru.utf-8" and matches the "ru_"
    // prefix.
    const QString v = value.trimmed().toLower();
    if (v == russian || v.startsWith(QStringLiteral("ru_")) || v.startsWith(QStringLiteral("ru-")) ||
        v == QStringLiteral("russian") || v == QStringLiteral("русский"))
        return russian;
    if (v == english || v.startsWith(QStringLiteral("en_")) || v.startsWith(QStringLiteral("en-")) ||
        v == QStringLiteral("english"))
        return english;
    return {};
}

QString preferred_language()
{
    // A stored value that language_code does not know counts as none, so the system's language is
    // used.
    const QString remembered = language_code(settings().value(language_key).toString());
    return remembered.isEmpty() ? system_language() : remembered;
}

QString start_language(int argc, const char* const argv[])
{
    const QString asked = language_code(command_line_language(argc, argv));
    return asked.isEmpty() ? preferred_language() : asked;
}

void remember_language(const QString& language) { settings().setValue(language_key, language); }

QString install_translations(const QString& language)
{
    static QTranslator* own = nullptr;
    static QTranslator* qt = nullptr;
    // Pointers to the two statics, so that clearing one here resets the static itself. The old
    // translators go first, which lets the language be switched repeatedly without stacking them.
    for (QTranslator** translator : {&own, &qt}) {
        if (!*translator) continue;
        QCoreApplication::removeTranslator(*translator);
        delete *translator;
        *translator = nullptr;
    }
    // English stands until the program's own translation is installed, so an early return leaves
    // the record right.
    in_use() = english;
    if (language != russian) return english;

    own = new QTranslator;
    if (!own->load(QStringLiteral(":/i18n/tavelin_ru.qm")) || !QCoreApplication::installTranslator(own)) {
        delete own;
        own = nullptr;
        return english;
    }
    // Qt's own buttons and file dialogs; missing system translations leave them English.
    qt = new QTranslator;
    // A failure here drops only Qt's translator; the language still becomes Russian.
    if (!qt->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(qt)) {
        delete qt;
        qt = nullptr;
    }
    in_use() = russian;
    return russian;
}

QString current_language() { return in_use(); }

} // namespace tavelin
