#include "app/window_main.h"

#include <string>
#include <vector>

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include "panel/language.h"
#include "panel/main_window.h"
#include "panel/program_files.h"

namespace tavelin {

namespace {

// The texts of the options and their faults.
struct command_line {
    Q_DECLARE_TR_FUNCTIONS(command_line)
};

// The arguments that are no options, with their own bytes: Qt decodes a name that is no UTF-8 lossily.
// QApplication has already taken its own options out of argv.
std::vector<std::string> raw_positional_arguments(int argc, char* argv[])
{
    std::vector<std::string> positional;
    bool options_end = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (!options_end && argument == "--")
            options_end = true;
        else if (!options_end && argument == "--lang")
            ++i; // its value
        else if (options_end || argument.empty() || argument.front() != '-')
            positional.push_back(argument);
    }
    return positional;
}

} // namespace

int window_main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavelin")); // names the folder of the kept memory
    // The language first: the help text of the options is already in it.
    const QString asked = command_line_language(argc, argv);
    const QString language = asked.isEmpty() ? preferred_language() : language_code(asked);
    install_translations(language.isEmpty() ? preferred_language() : language);

    QCommandLineParser arguments;
    arguments.setApplicationDescription(command_line::tr("The front panel of the Tavelin training board."));
    arguments.addHelpOption();
    arguments.addOption(QCommandLineOption(
        QStringLiteral("lang"), command_line::tr("The language of menus, messages and help: ru or en (remembered)."),
        command_line::tr("language")));
    arguments.addPositionalArgument(
        QStringLiteral("file"),
        command_line::tr("An Intel HEX program to load into memory at start; switch the board on and press RUN."),
        command_line::tr("[file]"));
    arguments.process(application);
    if (!asked.isEmpty() && language.isEmpty()) {
        QTextStream(stderr) << command_line::tr("tavelin: unknown language \"%1\"; use ru or en").arg(asked) << '\n';
        return 2;
    }
    if (!language.isEmpty()) remember_language(language);
    const QStringList files = arguments.positionalArguments();
    if (files.size() > 1) {
        QTextStream(stderr) << command_line::tr("tavelin: one program file at most") << '\n' << arguments.helpText();
        return 2;
    }

    main_window window;
    if (!files.isEmpty()) {
        const std::vector<std::string> raw = raw_positional_arguments(argc, argv);
        if (raw.size() == 1)
            window.files().open_when_started(file_path{raw.front(), false});
        else
            window.files().open_when_started(files.front());
    }
    window.show();
    return QApplication::exec();
}

} // namespace tavelin
