// The program editor on the real window: Ctrl+E opens it, F7 assembles and loads with Open's question,
// errors are underlined and listed, source files open and save, the last one comes back; assembly
// source opened as a program file (the command line, Open, a drop) is assembled as it loads.
#define QTEST_QPA_MOUSE_HANDLING

#include <QtTest>

#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QMenu>
#include <QMenuBar>

#include <memory>

#include "panel/main_window.h"
#include "editor/attach_editor.h"
#include "editor/program_editor.h"
#include "panel/program_files.h"
#include "editor/source_view.h"
#include "panel/step_back_actions.h"
#include "support/window_driver.h"

using tavelin::main_window;
using tavelin::program_editor;
using namespace tavelin::testing;

namespace {

QString cells(const main_window& window, int first, int count)
{
    QStringList bytes;
    for (int address = first; address < first + count; ++address)
        bytes << QString::fromStdString(
            std::string(window.state().memory[static_cast<std::size_t>(address - tavelin::memory_first)]));
    return bytes.join(QLatin1Char(' '));
}

bool start(main_window& window)
{
    window.show();
    return QTest::qWaitFor([&] { return window.started(); }, 5000);
}

// Answers the questions of the panel and of the editor, and records them.
struct answers {
    bool load = true;
    QString open_path;
    QString save_path;
    tavelin::editor_dialogs::keep unsaved = tavelin::editor_dialogs::keep::discard;
    QStringList questions;
    QStringList messages;
    QStringList unsaved_asked;

    void install(main_window& window)
    {
        auto& files = window.files().dialogs();
        files.confirm = [this](const QString& question, const QString&) {
            questions << question;
            return load;
        };
        files.tell = [this](const QString& message) { messages << message; };
        auto& editor = editor_of(window).dialogs();
        editor.open_path = [this](const QString&) { return open_path; };
        editor.save_path = [this](const QString&) { return save_path; };
        editor.unsaved_changes = [this](const QString& name) {
            unsaved_asked << name;
            return unsaved;
        };
        editor.tell = [this](const QString& message) { messages << message; };
    }
};

} // namespace

class program_editor_test : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    std::unique_ptr<main_window> window_;
    answers said_;

    main_window& w() { return *window_; }
    program_editor& editor() { return editor_of(w()); }
    QString path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }

    // Types the text into the editor key by key, Enter and Tab as keys.
    void type_program(const QString& text)
    {
        editor().text().clear();
        for (const QChar c : text) {
            if (c == QLatin1Char('\n'))
                QTest::keyClick(&editor().text(), Qt::Key_Return);
            else if (c == QLatin1Char('\t'))
                QTest::keyClick(&editor().text(), Qt::Key_Tab);
            else
                QTest::keyClicks(&editor().text(), QString(c));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        // A close keeps the typed memory: in this test's own folder, apart from the user's and the other
        // tests' kept memory.
        qputenv("XDG_DATA_HOME", folder_.path().toLocal8Bit());
        window_ = std::make_unique<main_window>();
        attach_editor(*window_);
        QVERIFY(start(w()));
    }

    void init()
    {
        said_ = answers{};
        said_.install(w());
        editor().text().document()->setModified(false);
        power(w(), false);
        power(w(), true);
    }

    void ctrl_e_opens_the_editor_from_the_panel_and_its_menu()
    {
        auto* action = w().findChild<QAction*>(QStringLiteral("editor"));
        QVERIFY(action);
        QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
        QVERIFY(w().files().context_menu().actions().contains(action));
        action->trigger();
        QVERIFY(editor().isVisible());
        QVERIFY(editor().isWindow());
        QCOMPARE(editor().windowTitle().remove(QStringLiteral("[*]")), QStringLiteral("Program editor — Tavelin"));
        editor().close();
    }

    void f7_assembles_and_loads_after_opens_question_then_run_works()
    {
        type_program("START:\tMVI A,5\n\tRST 4\n");
        QVERIFY(editor().assemble_and_load());
        QCOMPARE(said_.questions.size(), 1);
        QVERIFY(said_.questions[0].contains(QStringLiteral("the program in the editor")));
        QCOMPARE(cells(w(), 0x8200, 3), QStringLiteral("3E 05 E7"));
        QCOMPARE(panel(w()), QStringLiteral("8200  3E"));
        QCOMPARE(editor().problems().count(), 0);
        click(w(), "button_run");
        QTRY_COMPARE(panel(w()), QStringLiteral("8202  E7"));
        QCOMPARE(std::string(w().state().registers[1]), std::string("05")); // A
    }

    void a_declined_question_loads_nothing()
    {
        said_.load = false;
        const QString before = cells(w(), 0x8200, 2);
        type_program(" MVI B,7\n RST 4\n");
        QVERIFY(!editor().assemble_and_load());
        QCOMPARE(cells(w(), 0x8200, 2), before);
    }

    void errors_are_underlined_listed_and_lead_to_their_line()
    {
        const QString before = cells(w(), 0x8200, 3);
        type_program(" NOP\n MVI B,300\n XCHG\n LD A,B\n");
        QVERIFY(!editor().assemble_and_load());
        QVERIFY(said_.questions.isEmpty());
        QCOMPARE(cells(w(), 0x8200, 3), before);

        QListWidget& list = editor().problems();
        QCOMPARE(list.count(), 3);
        QVERIFY(list.item(0)->text().startsWith(QStringLiteral("2:8: error: the value 300")));
        QVERIFY(list.item(1)->text().startsWith(QStringLiteral("3:2: warning: XCHG")));
        QVERIFY(list.item(2)->text().contains(QStringLiteral("Z80")));
        QCOMPARE(editor().text().extraSelections().size(), 3);
        const auto underline = editor().text().extraSelections().at(0);
        QCOMPARE(underline.cursor.selectedText(), QStringLiteral("300"));
        QCOMPARE(underline.format.underlineStyle(), QTextCharFormat::WaveUnderline);

        // Hovering over the underlined text gives the message.
        QTextCursor at = underline.cursor;
        at.setPosition(underline.cursor.selectionStart() + 1);
        const QPoint point = editor().text().cursorRect(at).center();
        QVERIFY(editor().text().messages_at(point).contains(QStringLiteral("does not fit in a byte")));

        // A click on the last one puts the cursor on line 4, column 2.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(2)).center());
        const QTextCursor cursor = editor().text().textCursor();
        QCOMPARE(cursor.blockNumber(), 3);
        QCOMPARE(cursor.positionInBlock(), 1);
    }

    void source_files_open_save_and_the_last_one_comes_back()
    {
        said_.save_path = path("first.asm");
        type_program(" MVI A,1\n RST 4\n");
        QVERIFY(editor().save_file());
        QCOMPARE(read_file(path("first.asm")), QByteArray(" MVI A,1\n RST 4\n"));
        QVERIFY(!editor().text().document()->isModified());

        // Ctrl+S again writes the same file without asking.
        said_.save_path.clear();
        editor().text().appendPlainText(QStringLiteral(" NOP"));
        trigger(editor(), "save");
        QCOMPARE(read_file(path("first.asm")), QByteArray(" MVI A,1\n RST 4\n\n NOP"));

        QVERIFY(write_file(path("second.asm"), " MVI A,2\n RST 4\n"));
        said_.open_path = path("second.asm");
        editor().text().appendPlainText(QStringLiteral("; not saved"));
        trigger(editor(), "open");
        QCOMPARE(said_.unsaved_asked, QStringList{QStringLiteral("first.asm")});
        QCOMPARE(editor().text().toPlainText(), QStringLiteral(" MVI A,2\n RST 4\n"));
        QCOMPARE(QFileInfo(editor().file_path()).fileName(), QStringLiteral("second.asm"));

        // The editor of the next start opens with it.
        main_window next;
        attach_editor(next);
        QCOMPARE(QFileInfo(editor_of(next).file_path()).fileName(), QStringLiteral("second.asm"));
        QCOMPARE(editor_of(next).text().toPlainText(), QStringLiteral(" MVI A,2\n RST 4\n"));
    }

    // The title's mark follows the text: undone back to what was saved it goes, redone it comes back.
    // A Return at an empty line after an undo leaves a change of formats on the undo stack beyond the
    // text; undone, the text is as saved and the mark goes too.
    void undo_back_to_the_saved_text_clears_the_title_mark()
    {
        said_.save_path = path("undo.asm");
        editor().show();
        type_program(" MVI A,1\n RST 4\n");
        QVERIFY(editor().isWindowModified());
        QVERIFY(editor().save_file());
        QVERIFY(!editor().isWindowModified());
        QVERIFY(!editor().windowTitle().isEmpty());
        QTest::keyClicks(&editor().text(), QStringLiteral(" NOP"));
        QVERIFY(editor().isWindowModified());
        QTest::keyClick(&editor().text(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor().text().toPlainText(), QStringLiteral(" MVI A,1\n RST 4\n"));
        QVERIFY(!editor().isWindowModified());
        QTest::keyClick(&editor().text(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(editor().isWindowModified());
        QTest::keyClick(&editor().text(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!editor().isWindowModified());

        QVERIFY(editor().assemble_and_load());
        QTest::keyClick(&editor().text(), Qt::Key_Return);
        QVERIFY(editor().isWindowModified());
        QTest::keyClick(&editor().text(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!editor().isWindowModified());
        editor().close();
    }

    // While the load question for a corrected text is up, the status line speaks of that text, not of
    // the errors of the last F7.
    void the_status_line_tells_of_the_text_while_the_load_question_is_up()
    {
        auto* status = editor().findChild<QLabel*>(QStringLiteral("status"));
        QVERIFY(status);
        type_program(" MVI B,300\n RST 4\n");
        QVERIFY(!editor().assemble_and_load());
        QCOMPARE(status->text(), QStringLiteral("1 error(s): nothing was loaded."));

        QString while_asked;
        w().files().dialogs().confirm = [&](const QString&, const QString&) {
            while_asked = status->text();
            return true;
        };
        type_program(" MVI B,30\n RST 4\n");
        QVERIFY(editor().assemble_and_load());
        QCOMPARE(while_asked, QStringLiteral("No errors: the program is ready to load."));
        QVERIFY(status->text().startsWith(QStringLiteral("Loaded 3 bytes")));

        type_program(" MVI B,30\n XCHG\n RST 4\n"); // XCHG: a warning of the board's difference
        QVERIFY(editor().assemble_and_load());
        QCOMPARE(while_asked, QStringLiteral("No errors, 1 warning(s): the program is ready to load."));
    }

    // The question itself, as the desktop shows it: titled for a load, answered with its Load button.
    void the_load_question_is_titled_load_program()
    {
        main_window window;
        attach_editor(window);
        QVERIFY(start(window));
        power(window, true);
        program_editor& other = editor_of(window);
        other.text().setPlainText(QStringLiteral(" MVI A,5\n RST 4\n"));
        QString title;
        QTimer answerer;
        connect(&answerer, &QTimer::timeout, &window, [&] {
            for (auto* box : window.findChildren<QMessageBox*>()) {
                if (!box->isVisible()) continue;
                title = box->windowTitle();
                for (QAbstractButton* button : box->buttons())
                    if (box->buttonRole(button) == QMessageBox::AcceptRole) button->click();
            }
        });
        answerer.start(20);
        QVERIFY(other.assemble_and_load());
        QCOMPARE(title, QStringLiteral("Load program"));
        QCOMPARE(cells(window, 0x8200, 3), QStringLiteral("3E 05 E7"));
        window.close();
        w().activateWindow(); // the panel in front again, as the other tests find it
        QTRY_VERIFY(QApplication::activeWindow() == &w());
    }

    // A long message wraps at the width of the list: no sideways scrolling.
    void long_messages_wrap_in_the_list()
    {
        editor().resize(360, 480);
        editor().show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor()));
        type_program(" LD A,B\n");
        QVERIFY(!editor().assemble_and_load());
        QListWidget& list = editor().problems();
        QCOMPARE(list.count(), 1);
        QVERIFY2(list.fontMetrics().horizontalAdvance(list.item(0)->text()) > list.viewport()->width(),
                 qPrintable(list.item(0)->text()));
        QTRY_VERIFY(list.visualItemRect(list.item(0)).height() >= 2 * list.fontMetrics().height());
        QVERIFY(list.visualItemRect(list.item(0)).width() <= list.viewport()->width());
        QCOMPARE(list.horizontalScrollBar()->maximum(), 0);
        editor().close();
        w().activateWindow(); // the panel in front again, as the other tests find it
        QTRY_VERIFY(QApplication::activeWindow() == &w());
    }

    void a_failed_save_says_so_and_keeps_the_text_unsaved()
    {
        said_.save_path = path("no/such/folder/prog.asm");
        type_program(" NOP\n");
        QVERIFY(!editor().save_file_as());
        QCOMPARE(said_.messages.size(), 1);
        QVERIFY(said_.messages[0].contains(QStringLiteral("No such file or directory")));
        QVERIFY(editor().text().document()->isModified());
    }

    void assembly_source_opens_as_a_program_file()
    {
        QVERIFY(write_file(path("prog.asm"), "\tORG 8300H\nDATA:\tDB 7\nGO:\tMVI A,9\n\tRST 4\n\tEND GO\n"));
        QVERIFY(w().files().open_path(path("prog.asm"), false));
        QCOMPARE(cells(w(), 0x8300, 4), QStringLiteral("07 3E 09 E7"));
        QCOMPARE(panel(w()), QStringLiteral("8301  3E")); // at END's start address

        const QString before = cells(w(), 0x8200, 2);
        QVERIFY(write_file(path("bad.asm"), " NOP\n\n JMP NOWHERE\n"));
        QVERIFY(!w().files().open_path(path("bad.asm"), false));
        QCOMPARE(said_.messages.size(), 1);
        QVERIFY2(said_.messages[0].contains(QStringLiteral("line 3, column 6: undefined symbol NOWHERE")),
                 qPrintable(said_.messages[0]));
        QCOMPARE(cells(w(), 0x8200, 2), before);
    }

    // The menu holds every command of the editor with its key; the board's keys are those of the panel
    // and the inspector, and step back and replay keep clear of the text's own undo, copy and paste.
    void the_menu_holds_every_command_with_its_key()
    {
        struct entry {
            const char* action;
            QKeySequence key;
        };
        const QList<QPair<QString, QList<entry>>> menus{
            {QStringLiteral("file_menu"),
             {{"new", QKeySequence(QStringLiteral("Ctrl+N"))},
              {"open", QKeySequence(QStringLiteral("Ctrl+O"))},
              {"save", QKeySequence(QStringLiteral("Ctrl+S"))},
              {"save_as", QKeySequence(QStringLiteral("Ctrl+Shift+S"))},
              {"close", QKeySequence(QStringLiteral("Ctrl+W"))}}},
            {QStringLiteral("program_menu"),
             {{"assemble", QKeySequence(Qt::Key_F7)},
              {"run", QKeySequence(Qt::Key_F5)},
              {"step", QKeySequence(Qt::Key_F10)},
              {"toggle_breakpoint", QKeySequence(Qt::Key_F9)},
              {"continue", QKeySequence(Qt::Key_F8)},
              {"step_over", QKeySequence(QStringLiteral("Shift+F8"))},
              {"step_back", QKeySequence(QStringLiteral("Alt+Left"))},
              {"replay", QKeySequence(QStringLiteral("Alt+Right"))}}},
            {QStringLiteral("window_menu"), {{"arrange_windows", QKeySequence()}}},
            {QStringLiteral("help_menu"), {{"help", QKeySequence(Qt::Key_F1)}}},
        };
        QStringList shown;
        for (QAction* top : editor().menu_bar().actions()) shown << top->menu()->objectName();
        QCOMPARE(shown, (QStringList{"file_menu", "program_menu", "window_menu", "help_menu"}));
        for (const auto& [name, entries] : menus) {
            auto* menu = editor().menu_bar().findChild<QMenu*>(name);
            QVERIFY2(menu, qPrintable(name));
            QStringList in_order;
            for (QAction* action : menu->actions())
                if (!action->isSeparator()) in_order << action->objectName();
            const QList<QAction*> listed = menu->actions();
            for (const entry& e : entries) {
                const auto found = std::find_if(listed.begin(), listed.end(),
                                                [&](QAction* a) { return a->objectName() == QLatin1String(e.action); });
                QVERIFY2(found != listed.end(), e.action);
                QAction* action = *found;
                QVERIFY2(in_order.contains(QString::fromLatin1(e.action)), e.action);
                QCOMPARE(action->shortcut(), e.key);
            }
        }
        // None of the editor's keys takes the text's undo, redo, copy, cut or paste.
        for (QAction* action : editor().actions())
            for (const QKeySequence::StandardKey text_key :
                 {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste})
                QVERIFY2(!QKeySequence::keyBindings(text_key).contains(action->shortcut()),
                         qPrintable(action->objectName()));
    }

    void the_board_keys_work_from_the_editor_and_ctrl_z_stays_the_texts()
    {
        type_program(" MVI A,5\n MVI B,7\n RST 4\n");
        QVERIFY(editor().assemble_and_load());
        // The load brings the panel to the front; the student goes back to the editor.
        editor().show();
        QTRY_VERIFY(QApplication::activeWindow() == &w());
        editor().activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == &editor());
        editor().text().setFocus();

        QTest::keyClick(&editor().text(), Qt::Key_F10); // STEP
        QCOMPARE(std::string(w().state().current_address), std::string("8202"));
        QTest::keyClicks(&editor().text(), QStringLiteral("X"));
        QVERIFY(editor().text().toPlainText().contains(QLatin1Char('X')));
        QTest::keyClick(&editor().text(), Qt::Key_Z, Qt::ControlModifier); // the text's undo
        QVERIFY(!editor().text().toPlainText().contains(QLatin1Char('X')));
        QCOMPARE(std::string(w().state().current_address), std::string("8202"));
        QCOMPARE(w().steps().step_backs_available(), std::size_t{1});

        QTest::keyClick(&editor().text(), Qt::Key_Left, Qt::AltModifier); // step back
        QCOMPARE(std::string(w().state().current_address), std::string("8200"));
        QTest::keyClick(&editor().text(), Qt::Key_Right, Qt::AltModifier); // replay
        QCOMPARE(std::string(w().state().current_address), std::string("8202"));
        QTest::keyClick(&editor().text(), Qt::Key_Right, Qt::AltModifier); // nothing more: it says why
        QCOMPARE(editor().status().text(),
                 tavelin::step_back_actions::reason(tavelin::instruction_history::outcome::at_newest));

        QTest::keyClick(&editor().text(), Qt::Key_F5); // RUN
        QCOMPARE(panel(w()), QStringLiteral("8204  E7"));
        QCOMPARE(std::string(w().state().registers[2]), std::string("07")); // B
        editor().close();
    }

    // The editor's and the panel's file dialogs start in the folder either used last.
    void the_file_dialogs_share_the_last_folder()
    {
        QTemporaryDir programs, sources;
        QVERIFY(programs.isValid() && sources.isValid());
        QStringList started_in;
        w().files().dialogs().open_path = [&](const QString& folder) {
            started_in << folder;
            return QString();
        };
        editor().dialogs().open_path = [&](const QString& folder) {
            started_in << folder;
            return QString();
        };
        editor().dialogs().save_path = [&](const QString& suggested) {
            started_in << QFileInfo(suggested).absolutePath();
            return QDir(sources.path()).filePath(QStringLiteral("new.asm"));
        };

        QVERIFY(write_file(QDir(programs.path()).filePath("p.hex"), ":01820000007D\n:00000001FF\n"));
        QVERIFY(w().files().open_path(QDir(programs.path()).filePath("p.hex"), false));
        editor().new_file();
        trigger(editor(), "open");
        trigger(editor(), "save_as");
        trigger(w(), "open");
        QCOMPARE(started_in, (QStringList{programs.path(), programs.path(), sources.path()}));
    }
};

QTEST_MAIN(program_editor_test)
#include "program_editor_test.moc"
