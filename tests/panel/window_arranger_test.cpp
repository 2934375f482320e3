// The real windows on a classroom screen of 1366 x 768 (the offscreen platform given that screen, with
// frames around its windows): the panel, the inspector and the editor share it as a student opens
// them, a place the user chose is kept across starts until "Arrange windows", and the inspector opens
// at the next start as the user left it.

#include <QtTest>

#include <QApplication>
#include <QFile>
#include <QLayout>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QTemporaryDir>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

#include "help/help_window.h"
#include "inspector/inspector_window.h"
#include "panel/main_window.h"
#include "editor/attach_editor.h"
#include "editor/program_editor.h"
#include "panel/program_files.h"
#include "locale/settings.h"
#include "panel/view_options.h"
#include "panel/window_arranger.h"
#include "support/window_driver.h"

using tavelin::main_window;
using tavelin::window_arranger;
using tavelin::inspector::inspector_window;
using role = tavelin::window_places::role;

namespace {

constexpr int settle_ms = 200;

QString text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// As the desktop closes a window with its close button.
void close_as_the_desktop_does(QWidget& window)
{
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(window.windowHandle());
}

} // namespace

class window_arranger_test : public QObject {
    Q_OBJECT

    std::unique_ptr<main_window> window_;
    inspector_window* inspector_ = nullptr;
    main_window& w() { return *window_; }

    // A start of the program: the panel, and the inspector once the panel has calibrated.
    bool start()
    {
        window_ = std::make_unique<main_window>();
        attach_editor(*window_);
        w().windows().settle_ms = settle_ms;
        w().show();
        if (!QTest::qWaitFor([&] { return w().started(); }, 5000)) return false;
        inspector_ = new inspector_window(w());
        inspector_->restore(false);
        return true;
    }

    // The end of the program: the panel closed by the desktop, the application's quit closing the
    // windows left (as QApplication does on quitting), the window gone.
    void end()
    {
        close_as_the_desktop_does(w());
        QApplication::closeAllWindows();
        window_.reset();
        inspector_ = nullptr;
    }

    QRect screen() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // As a user moves a window: once the program's own placing has settled.
    static void move_as_the_user_does(QWidget& window, QPoint to)
    {
        QTest::qWait(2 * settle_ms);
        window.move(to);
        QCoreApplication::processEvents();
    }

    void verify_shares_the_screen(const QWidget& window)
    {
        const QRect frame = window.frameGeometry();
        QVERIFY2(screen().contains(frame), qPrintable(window.objectName() + " " + text(frame)));
        QVERIFY2(!frame.intersects(w().frameGeometry()), qPrintable(window.objectName() + " " + text(frame)));
    }

private slots:
    void initTestCase() { QCOMPARE(screen().size(), QSize(1366, 768)); }

    void init()
    {
        tavelin::settings().clear();
        QVERIFY(start());
    }

    void cleanup()
    {
        if (window_) end();
    }

    void the_panel_the_inspector_and_the_editor_share_the_screen()
    {
        const QPoint centred = w().frameGeometry().topLeft();
        QVERIFY(centred.x() > 0 && centred.y() > 0); // the panel opens centred
        inspector_->toggle_action()->trigger();
        QVERIFY(inspector_->isVisible());
        w().open_editor();
        QVERIFY(editor_of(w()).isVisible());
        QTRY_COMPARE(w().frameGeometry().topLeft(), screen().topLeft());
        QCOMPARE(w().size(), QSize(640, 417));                          // its size does not change
        QCOMPARE(w().frameGeometry().size() - w().size(), QSize(4, 4)); // the platform's frames are on

        // The inspector to the right of the panel over the full height, the editor below the panel.
        const QRect panel = w().frameGeometry();
        const QRect inspector = inspector_->frameGeometry();
        const QRect editor = editor_of(w()).frameGeometry();
        QCOMPARE(inspector.left(), panel.right() + 1);
        QCOMPARE(inspector.top(), screen().top());
        QCOMPARE(inspector.bottom(), screen().bottom());
        QCOMPARE(editor.topLeft(), QPoint(screen().left(), panel.bottom() + 1));
        QVERIFY(!inspector.intersects(editor));
        verify_shares_the_screen(*inspector_);
        verify_shares_the_screen(editor_of(w()));
        // The inspector's panes fit its smallest size, so no place it gets clips them.
        const QSize smallest = tavelin::window_places::wanted_size(role::inspector).smallest;
        const QSize needed = inspector_->layout()->minimumSize();
        QVERIFY2(needed.width() <= smallest.width() && needed.height() <= smallest.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(needed.width()).arg(needed.height())));

        // Code over memory at that width; side by side in a wider window.
        auto* listings = inspector_->findChild<QSplitter*>(QStringLiteral("listings"));
        QVERIFY(listings);
        QCOMPARE(listings->orientation(), Qt::Vertical);
        inspector_->resize(1000, inspector_->height());
        QCOMPARE(listings->orientation(), Qt::Horizontal);

        // The help opens clear of the panel too.
        w().show_help(QStringLiteral("index"));
        verify_shares_the_screen(*w().help());
    }

    void a_place_the_user_chose_is_kept_until_arrange_windows()
    {
        w().open_editor();
        const QRect arranged = editor_of(w()).frameGeometry();
        move_as_the_user_does(editor_of(w()), QPoint(300, 200));
        QVERIFY(w().windows().placed_by_user(role::editor));
        QVERIFY(!w().windows().placed_by_user(role::inspector));

        // The next start opens the editor where the user put it.
        end();
        QVERIFY(start());
        w().open_editor();
        QCOMPARE(editor_of(w()).frameGeometry().topLeft(), QPoint(300, 200));

        // "Arrange windows", on the board's context menu, puts it back and forgets the user's place.
        QAction* arrange = w().windows().arrange_action();
        QVERIFY(w().files().context_menu().actions().contains(arrange));
        QCOMPARE(arrange->text().remove(QLatin1Char('&')), QStringLiteral("Arrange windows"));
        arrange->trigger();
        QTRY_COMPARE(editor_of(w()).frameGeometry(), arranged);
        QVERIFY(!w().windows().placed_by_user(role::editor));
        end();
        QVERIFY(start());
        w().open_editor();
        QCOMPARE(editor_of(w()).frameGeometry(), arranged);
    }

    void arrange_windows_brings_a_moved_panel_back_to_the_top_left()
    {
        inspector_->toggle_action()->trigger();
        QTRY_COMPARE(w().frameGeometry().topLeft(), screen().topLeft());
        move_as_the_user_does(w(), QPoint(500, 300));
        move_as_the_user_does(*inspector_, QPoint(20, 30));
        w().windows().arrange();
        QTRY_COMPARE(w().frameGeometry().topLeft(), screen().topLeft());
        QTRY_COMPARE(inspector_->frameGeometry().left(), w().frameGeometry().right() + 1);
        verify_shares_the_screen(*inspector_);
    }

    void at_150_percent_the_windows_leave_the_panel_s_controls_free()
    {
        w().view().set_view(QStringLiteral("150"));
        QCOMPARE(w().size(), QSize(960, 626));
        inspector_->toggle_action()->trigger();
        w().open_editor();
        w().show_help(QStringLiteral("index"));
        w().windows().arrange();
        QTRY_COMPARE(w().frameGeometry().topLeft(), screen().topLeft());
        const tavelin::window_places::panel_place panel{w().frameGeometry(), w().geometry(), w().zoom()};
        for (QWidget* window : std::initializer_list<QWidget*>{inspector_, &editor_of(w()), w().help()}) {
            const QRect frame = window->frameGeometry();
            QVERIFY2(screen().contains(frame), qPrintable(window->objectName() + " " + text(frame)));
            for (const QRect& control : panel.controls())
                QVERIFY2(!frame.intersects(control), qPrintable(window->objectName() + " " + text(frame)));
        }
        // The editor fits beside the panel and covers none of it.
        QVERIFY(!editor_of(w()).frameGeometry().intersects(w().frameGeometry()));
        w().view().set_view(QStringLiteral("100"));
    }

    void the_inspector_opens_at_the_next_start_as_the_user_left_it()
    {
        inspector_->toggle_action()->trigger();
        move_as_the_user_does(*inspector_, QPoint(700, 40));
        QTest::qWait(2 * settle_ms);
        inspector_->resize(680, 600);
        QCoreApplication::processEvents();
        const QRect left = inspector_->geometry();

        // Closing the panel leaves the inspector's state as it was: open, in its place and size.
        end();
        QVERIFY(tavelin::settings().value("inspector/open").toBool());
        QVERIFY(start());
        QVERIFY(inspector_->isVisible());
        QCOMPARE(inspector_->geometry(), left);

        // Closed by itself with its close button, it stays closed at the next start.
        close_as_the_desktop_does(*inspector_);
        QVERIFY(!inspector_->isVisible());
        QVERIFY(!tavelin::settings().value("inspector/open").toBool());
        end();
        QVERIFY(start());
        QVERIFY(!inspector_->isVisible());
    }
};

int main(int argc, char* argv[])
{
    // The offscreen platform with one screen of a classroom laptop, described in a folder of this test's own.
    QTemporaryDir folder;
    const QString description = folder.filePath(QStringLiteral("screen.json"));
    QFile file(description);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"windowFrameMargins": true, "screens": [{"name": "classroom", "x": 0, "y": 0, "width": 1366,
                       "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0)
        return 1;
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(description));
    QApplication application(argc, argv);
    window_arranger_test test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_arranger_test.moc"
