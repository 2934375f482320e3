// Every close closes: the real window is closed as the desktop closes it, through the platform's close
// request, in each state a student may leave it in, and the program must end with status 0 within a
// second. Each state runs in a child process of this program ("close_test --state NAME"), which prints
// "closing" the moment it asks for the close.
#include <QtTest>

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QProcess>
#include <QStandardPaths>
#include <qpa/qwindowsysteminterface.h>

#include <cstdio>

#include "panel/main_window.h"
#include "panel/program_files.h"
#include "support/window_driver.h"

using tavelin::main_window;
using namespace tavelin::testing;

namespace {

constexpr int close_limit_ms = 1000;

void trigger(main_window& window, const char* action)
{
    auto* found = window.findChild<QAction*>(QString::fromLatin1(action));
    if (!found) qFatal("no action named %s", action);
    found->trigger();
}

// The desktop's close button: a close request of the platform, which the toolkit drops for a window
// that a modal dialog blocks.
void close_as_the_desktop_does(main_window& window, int after_ms)
{
    QTimer::singleShot(after_ms, &window, [&window] {
        std::printf("closing\n");
        std::fflush(stdout);
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(window.windowHandle());
    });
}

// Brings the window into the state and closes it there.
void enter(main_window& window, const QString& state)
{
    if (state == "idle") {
        close_as_the_desktop_does(window, 0);
    } else if (state == "running") {
        power(window, true);
        click_keys(window, "8200 MEM C3 NEXT 00 NEXT 82 RST"); // JMP 8200: runs until RST
        close_as_the_desktop_does(window, 300);
        QTest::mousePress(control(window, "button_run"), Qt::LeftButton); // returns when the run ends
    } else if (state == "message") {
        trigger(window, "paste"); // the board is off: a message says to switch it on
        close_as_the_desktop_does(window, 300);
    } else if (state == "question") {
        const QString file = QDir::temp().filePath(QStringLiteral("close_test_%1.hex").arg(QCoreApplication::applicationPid()));
        QFile hex(file);
        if (!hex.open(QIODevice::WriteOnly) || hex.write(":01820000E796\n:00000001FF\n") < 0) qFatal("no file");
        hex.close();
        close_as_the_desktop_does(window, 300);
        window.files().open_path(file, true); // returns when the question is answered
        QFile::remove(file);
    } else if (state == "file dialog") {
        close_as_the_desktop_does(window, 300);
        trigger(window, "open");
    } else if (state == "range prompt") {
        close_as_the_desktop_does(window, 300);
        trigger(window, "save");
    } else if (state == "replace question") {
        // The range taken, an existing file chosen: the question before replacing it is open.
        const QString file = QDir::temp().filePath(QStringLiteral("close_test_%1.hex").arg(QCoreApplication::applicationPid()));
        QFile existing(file);
        if (!existing.open(QIODevice::WriteOnly)) qFatal("no file");
        existing.close();
        QTimer::singleShot(200, &window, [&window] { window.findChild<QInputDialog*>()->accept(); });
        QTimer::singleShot(400, &window, [&window, file] {
            auto* dialog = window.findChild<QFileDialog*>();
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept(); // public as a QDialog
        });
        close_as_the_desktop_does(window, 600);
        trigger(window, "save");
        if (QFileInfo(file).size() != 0) qFatal("the file was replaced");
        QFile::remove(file);
    } else {
        qFatal("no state %s", qPrintable(state));
    }
}

int run_state(int argc, char* argv[], const QString& state)
{
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    main_window window;
    window.show();
    if (state == "calibration") {
        close_as_the_desktop_does(window, 100); // the start-up's calibration takes 500 ms
    } else {
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &window, [&] {
            if (!window.started()) return;
            poll.stop();
            enter(window, state);
        });
        poll.start(10);
        return QApplication::exec();
    }
    return QApplication::exec();
}

} // namespace

class close_test : public QObject {
    Q_OBJECT

private slots:
    void every_close_closes_data()
    {
        QTest::addColumn<QString>("state");
        for (const char* state : {"idle", "calibration", "running", "message", "question", "file dialog", "range prompt",
                                  "replace question"})
            QTest::newRow(state) << QString::fromLatin1(state);
    }
    void every_close_closes()
    {
        QFETCH(QString, state);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {"--state", state});
        QVERIFY(child.waitForStarted());
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += child.readAllStandardOutput()).contains("closing"), 15000);
        QElapsedTimer since_close;
        since_close.start();
        // waitForFinished() says false for a child that has already ended.
        const bool ended = child.state() == QProcess::NotRunning || child.waitForFinished(close_limit_ms);
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        QVERIFY2(ended, qPrintable(QStringLiteral("still running %1 ms after the close").arg(close_limit_ms)));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        qInfo("%s: ended %lld ms after the close", qPrintable(state), since_close.elapsed());
    }
};

int main(int argc, char* argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--state") == 0) return run_state(argc, argv, QString::fromLocal8Bit(argv[2]));
    QCoreApplication application(argc, argv);
    close_test test;
    return QTest::qExec(&test, argc, argv);
}

#include "close_test.moc"
