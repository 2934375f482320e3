#include "app/window_main.h"

#include <QApplication>
#include <QCommandLineParser>

#include "app/command_line.h"
#include "panel/main_window.h"
#include "panel/program_files.h"

namespace tavelin {

int window_main(int argc, char* argv[])
{
    // Help, version and faults of the command line are answered before a display is needed.
    if (const std::optional<int> status = answer_without_window(argc, argv)) return *status;

    QApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QString::fromUtf8(version_text()));
    QCommandLineParser arguments;
    add_window_options(arguments);
    arguments.process(application);
    const QStringList files = arguments.positionalArguments();

    main_window window;
    if (!files.isEmpty()) window.files().open_when_started(files.front());
    window.show();
    return QApplication::exec();
}

} // namespace tavelin
