// Every close ends the program: the real window is closed as the desktop closes it, through the
// platform's close request, in each state a student may leave it in, and the program must end with
// status 0 within a second of the close, or of the last answer to the editor's question. Each state runs
// in a child process of this program ("close_test --state NAME --folder DIR"), with the program's own
// life tied to its panel as the real program's is. The child waits until the state is on the screen,
// prints "closing" the moment it asks for the close (or gives the last answer), and ends with status 3
// and a line on stderr when the state never came. Every file of a state, the remembered ones included,
// is kept in a temporary folder of this test.
#include <QtTest>

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <qpa/qwindowsysteminterface.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "inspector/inspector_window.h"
#include "panel/main_window.h"
#include "editor/attach_editor.h"
#include "editor/program_editor.h"
#include "panel/program_files.h"
#include "panel/program_life.h"
#include "editor/source_view.h"
#include "support/window_driver.h"

using tavelin::main_window;
using namespace tavelin::testing;

namespace {

constexpr int close_limit_ms = 1000;
constexpr int state_limit_ms = 10000; // the time a state may take to come on a slow host

constexpr char source_text[] = "; the first line\n";
constexpr char typed_text[] = "; typed, not saved\n";

void say(const char* word)
{
    std::printf("%s\n", word);
    std::fflush(stdout);
}

[[noreturn]] void not_reached(const QString& what)
{
    std::fprintf(stderr, "state not reached: %s\n", qPrintable(what));
    std::fflush(stderr);
    std::_Exit(3);
}

// Waits, without blocking, until `reached` says yes, then runs `then`; gives up after state_limit_ms.
void when(const QString& what, std::function<bool()> reached, std::function<void()> then)
{
    auto* poll = new QTimer(qApp);
    QElapsedTimer* since = new QElapsedTimer;
    since->start();
    QObject::connect(poll, &QTimer::timeout, qApp, [=] {
        if (!reached()) {
            if (since->elapsed() > state_limit_ms) not_reached(what);
            return;
        }
        poll->stop();
        poll->deleteLater();
        delete since;
        then();
    });
    poll->start(10);
}

// The desktop's close button: a close request of the platform, which the toolkit drops for a window
// that a modal dialog blocks.
void close_as_the_desktop_does(QWidget& window)
{
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(window.windowHandle());
}

void close_panel(main_window& window)
{
    say("closing");
    close_as_the_desktop_does(window);
}

// Closes the panel once the state is on the screen.
void close_when(main_window& window, const QString& what, std::function<bool()> reached)
{
    when(what, std::move(reached), [&window] { close_panel(window); });
}

template <typename Dialog>
Dialog* visible(const std::function<bool(Dialog&)>& which = {})
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible() && (!which || which(*dialog)))
            return dialog;
    return nullptr;
}

QMessageBox* box_saying(const QString& text)
{
    return visible<QMessageBox>([&](QMessageBox& box) { return box.text().contains(text); });
}

QMessageBox* editor_question() { return box_saying(QStringLiteral("Save the changes to program.asm?")); }

// Answers the editor's question with one of its buttons once it is open (after `before`, which looks at
// the windows under it); the last answer says "closing" first. `then` runs once the answer is given.
void answer_editor(QMessageBox::StandardButton button, bool last, std::function<void()> then = {},
                   std::function<void()> before = {})
{
    when(
        QStringLiteral("the editor's question"), [] { return editor_question() != nullptr; },
        [=] {
            if (before) before();
            if (last) say("closing");
            QTimer::singleShot(0, qApp, [=] {
                if (then) then();
            });
            editor_question()->button(button)->click();
        });
}

// The editor open on program.asm of the folder, with a line typed and not saved.
tavelin::program_editor& edit_unsaved(main_window& window, const QDir& folder)
{
    tavelin::program_editor& editor = editor_of(window);
    if (!editor.open_path(folder.filePath(QStringLiteral("program.asm")))) qFatal("no source");
    window.open_editor();
    editor.text().moveCursor(QTextCursor::End);
    editor.text().insertPlainText(QString::fromLatin1(typed_text));
    if (!editor.isWindowModified()) qFatal("the text is not marked unsaved");
    return editor;
}

bool windows_as_left(main_window& window, tavelin::program_editor& editor)
{
    return window.isVisible() && editor.isVisible() && editor.isWindowModified() &&
           window.findChild<tavelin::inspector::inspector_window*>()->isVisible();
}

// Brings the window into the state and closes it there.
void enter(main_window& window, const QString& state, const QDir& folder)
{
    if (state == "idle") {
        close_when(window, state, [] { return true; });
    } else if (state == "running") {
        power(window, true);
        click_keys(window, "8200 MEM C3 NEXT 00 NEXT 82 RST"); // JMP 8200: runs until RST
        close_when(window, state, [&window] { return window.state().current_mode == tavelin::board_mode::run; });
        QTest::mousePress(control(window, "button_run"), Qt::LeftButton); // returns when the run ends
    } else if (state == "message") {
        trigger(window, "paste"); // the board is off: a message says to switch it on
        close_when(window, state, [] { return visible<QMessageBox>() != nullptr; });
    } else if (state == "question") {
        close_when(window, state, [] { return box_saying(QStringLiteral("Load load.hex into memory?")) != nullptr; });
        window.files().open_path(folder.filePath(QStringLiteral("load.hex")), true); // returns when answered
    } else if (state == "file dialog") {
        close_when(window, state, [] { return visible<QFileDialog>() != nullptr; });
        trigger(window, "open");
    } else if (state == "range prompt") {
        close_when(window, state, [] { return visible<QInputDialog>() != nullptr; });
        trigger(window, "save");
    } else if (state == "replace question") {
        // The range taken, an existing file named: the question before replacing it is open.
        const QString file = folder.filePath(QStringLiteral("existing.hex"));
        when(
            "the range prompt", [] { return visible<QInputDialog>() != nullptr; },
            [] { visible<QInputDialog>()->accept(); });
        when(
            "the save dialog", [] { return visible<QFileDialog>() != nullptr; },
            [file] {
                // The name typed into the dialog's own field, as a user types it: selectFile() leaves a
                // field that has the focus alone.
                QFileDialog* dialog = visible<QFileDialog>();
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (!name) qFatal("no file name field");
                name->setText(file);
                static_cast<QDialog*>(dialog)->accept(); // public as a QDialog
            });
        close_when(window, state, [] { return box_saying(QStringLiteral("existing.hex already exists")) != nullptr; });
        trigger(window, "save");
    } else if (state.startsWith("editor with unsaved text: ")) {
        tavelin::program_editor& editor = edit_unsaved(window, folder);
        // The question comes first: nothing may have closed under it.
        const auto all_open = [&window, &editor] {
            if (!windows_as_left(window, editor)) not_reached("every window open under the question");
        };
        if (state.endsWith("Save")) {
            answer_editor(QMessageBox::Save, true, {}, all_open);
        } else if (state.endsWith("Discard")) {
            answer_editor(QMessageBox::Discard, true, {}, all_open);
        } else {
            // Cancel keeps every window as it was; the next close asks again.
            answer_editor(
                QMessageBox::Cancel, false,
                [&window, &editor] {
                    QTimer::singleShot(200, qApp, [&window, &editor] {
                        if (!windows_as_left(window, editor)) not_reached("every window kept after Cancel");
                        answer_editor(QMessageBox::Discard, true);
                        close_as_the_desktop_does(window);
                    });
                },
                all_open);
        }
        close_as_the_desktop_does(window); // returns once the question is answered
    } else if (state == "running with unsaved text") {
        edit_unsaved(window, folder);
        power(window, true);
        click_keys(window, "8200 MEM C3 NEXT 00 NEXT 82 RST");
        when(
            state, [&window] { return window.state().current_mode == tavelin::board_mode::run; },
            [&window] {
                close_as_the_desktop_does(window); // asks inside the run
            });
        answer_editor(QMessageBox::Discard, true);
        QTest::mousePress(control(window, "button_run"), Qt::LeftButton);
    } else if (state == "the editor closed first") {
        // Cancel at the panel's close, then the editor closed by itself with Discard: the panel and
        // Ctrl+I are still there, and the panel's close then ends the program without a question.
        tavelin::program_editor& editor = edit_unsaved(window, folder);
        answer_editor(QMessageBox::Cancel, false, [&window, &editor] {
            answer_editor(QMessageBox::Discard, false, [&window, &editor] {
                auto* inspector = window.findChild<tavelin::inspector::inspector_window*>();
                if (editor.isVisible() || !window.isVisible()) not_reached("the editor closed, the panel still there");
                const bool open_before = inspector->isVisible();
                window.activateWindow();
                if (!QTest::qWaitForWindowActive(&window)) not_reached("the panel active again");
                QTest::keyClick(&window, Qt::Key_I, Qt::ControlModifier);
                if (inspector->isVisible() == open_before) not_reached("Ctrl+I at work");
                close_panel(window);
            });
            close_as_the_desktop_does(editor);
        });
        close_as_the_desktop_does(window);
    } else {
        qFatal("no state %s", qPrintable(state));
    }
}

int run_state(int argc, char* argv[], const QString& state, const QDir& folder)
{
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    main_window window;
    attach_editor(window);
    tavelin::tie_program_to(window);
    window.show();
    if (state == "calibration") {
        close_when(window, state, [&window] { return !window.started(); });
        return QApplication::exec();
    }
    QObject::connect(&window, &main_window::started_up, &window, [&window] {
        auto* inspector = new tavelin::inspector::inspector_window(window); // owned by the window
        inspector->show();
    });
    when(
        QStringLiteral("the start-up"), [&window] { return window.started(); },
        [&window, state, folder] { enter(window, state, folder); });
    return QApplication::exec();
}

QByteArray file_bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

} // namespace

class close_test : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

private slots:
    void every_close_ends_the_program_data()
    {
        QTest::addColumn<QString>("state");
        for (const char* state :
             {"idle", "calibration", "running", "message", "question", "file dialog", "range prompt",
              "replace question", "editor with unsaved text: Save", "editor with unsaved text: Discard",
              "editor with unsaved text: Cancel", "running with unsaved text", "the editor closed first"})
            QTest::newRow(state) << QString::fromLatin1(state);
    }
    void every_close_ends_the_program()
    {
        QFETCH(QString, state);
        QVERIFY(folder_.isValid());
        const QDir folder(folder_.filePath(QString::number(qHash(state))));
        QVERIFY(folder.mkpath(QStringLiteral("home")));
        QVERIFY(write_file(folder.filePath("program.asm"), source_text));
        QVERIFY(write_file(folder.filePath("existing.hex"), {}));
        QVERIFY(write_file(folder.filePath("load.hex"), ":01820000E796\n:00000001FF\n"));

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString home = folder.filePath(QStringLiteral("home"));
        environment.insert("HOME", home);
        environment.insert("XDG_CONFIG_HOME", home + "/config");
        environment.insert("XDG_DATA_HOME", home + "/data");
        environment.insert("XDG_CACHE_HOME", home + "/cache");
        environment.insert("TMPDIR", folder.absolutePath());
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {"--state", state, "--folder", folder.absolutePath()});
        QVERIFY(child.waitForStarted());
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += child.readAllStandardOutput()).contains("closing") ||
                                     child.state() == QProcess::NotRunning,
                                 state_limit_ms + 10000);
        QElapsedTimer since_close;
        since_close.start();
        // waitForFinished() says false for a child that has already ended.
        const bool ended = child.state() == QProcess::NotRunning || child.waitForFinished(close_limit_ms);
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        said += child.readAllStandardOutput();
        QVERIFY2(said.contains("closing"),
                 qPrintable("the state was not reached, exit status " + QString::number(child.exitCode())));
        QVERIFY2(ended, qPrintable(QStringLiteral("still running %1 ms after the close").arg(close_limit_ms)));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        qInfo("%s: ended %lld ms after the close", qPrintable(state), since_close.elapsed());

        QCOMPARE(file_bytes(folder.filePath("existing.hex")), QByteArray()); // never replaced
        const QByteArray source = file_bytes(folder.filePath("program.asm"));
        QCOMPARE(source, state.endsWith("Save") ? QByteArray(source_text) + typed_text : QByteArray(source_text));
    }
};

int main(int argc, char* argv[])
{
    if (argc == 5 && qstrcmp(argv[1], "--state") == 0 && qstrcmp(argv[3], "--folder") == 0)
        return run_state(argc, argv, QString::fromLocal8Bit(argv[2]), QDir(QString::fromLocal8Bit(argv[4])));
    QCoreApplication application(argc, argv);
    close_test test;
    return QTest::qExec(&test, argc, argv);
}

#include "close_test.moc"
