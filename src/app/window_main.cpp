#include "app/window_main.h"

#include <string>
#include <vector>

#include <QApplication>
#include <QCommandLineParser>

#include "app/command_line.h"
#include "panel/inspector/inspector_window.h"
#include "panel/main_window.h"
#include "panel/language.h"
#include "panel/program_files.h"
#include "panel/program_life.h"
#include "panel/view_options.h"

namespace tavelin {

namespace {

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
    // Help, version and faults of the command line are answered before a display is needed.
    if (const std::optional<int> status = answer_without_window(argc, argv)) return *status;

    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavelin")); // names the folder of the kept memory
    QCoreApplication::setApplicationVersion(QString::fromUtf8(version_text()));
    QGuiApplication::setDesktopFileName(QStringLiteral("tavelin")); // the menu entry and its icon on Wayland
    const QString language = install_translations(start_language(argc, argv));
    if (!command_line_language(argc, argv).isEmpty()) remember_language(language);
    QCommandLineParser arguments;
    add_window_options(arguments);
    arguments.process(application);
    const QStringList files = arguments.positionalArguments();

    main_window window;
    tie_program_to(window);
    if (!files.isEmpty()) {
        const std::vector<std::string> raw = raw_positional_arguments(argc, argv);
        if (raw.size() == 1)
            window.files().open_when_started(file_path{raw.front(), false});
        else
            window.files().open_when_started(files.front());
    }
    window.show();
    window.view().restore();
    // The inspector is made once the panel has calibrated: its construction, and its first paint when it
    // opens at once, stay out of the calibration's interval.
    const bool open_inspector = arguments.isSet(QStringLiteral("inspector"));
    QObject::connect(&window, &main_window::started_up, &window, [&window, open_inspector] {
        auto* inspector = new inspector::inspector_window(window); // owned by the window
        inspector->restore(open_inspector);
    });
    return QApplication::exec();
}

} // namespace tavelin
