#include "app/window_main.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

#include "panel/main_window.h"
#include "panel/program_files.h"

namespace tavelin {

int window_main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QCommandLineParser arguments;
    arguments.setApplicationDescription(QStringLiteral("The front panel of the Tavelin training board."));
    arguments.addHelpOption();
    arguments.addPositionalArgument(
        QStringLiteral("file"),
        QStringLiteral("An Intel HEX program to load into memory at start; switch the board on and press RUN."),
        QStringLiteral("[file]"));
    arguments.process(application);
    const QStringList files = arguments.positionalArguments();
    if (files.size() > 1) {
        QTextStream(stderr) << "tavelin: one program file at most\n" << arguments.helpText();
        return 2;
    }

    main_window window;
    if (!files.isEmpty()) window.files().open_when_started(files.front());
    window.show();
    return QApplication::exec();
}

} // namespace tavelin
