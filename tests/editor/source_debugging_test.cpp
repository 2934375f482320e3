// Debugging on the source lines: once F7 has loaded the program, F9 in the editor sets breakpoints on
// lines (one set with the inspector's), the line at Next is marked as the board steps, runs to a
// breakpoint and steps back, an edited text greys the marks until the next F7, and the inspector's
// code view names the program's labels.

#include <QtTest>

#include <QLabel>

#include <algorithm>
#include <memory>

#include "inspector/code_pane.h"
#include "inspector/inspector_window.h"
#include "panel/main_window.h"
#include "editor/attach_editor.h"
#include "editor/program_editor.h"
#include "panel/program_files.h"
#include "editor/source_view.h"
#include "support/window_driver.h"

using tavelin::line_marks;
using tavelin::main_window;
using tavelin::program_editor;
using tavelin::inspector::inspector_window;
using namespace tavelin::testing;

namespace {

// Line 1 ORG, 2 MVI A (8200), 3 MVI B (8202), 4 label LOOP with ADD B (8204), 5 a comment, 6 E7 (8205).
const QString program_text = QStringLiteral("        ORG 8200H\n"
                                            "        MVI A,05H\n"
                                            "        MVI B,07H\n"
                                            "LOOP:   ADD B\n"
                                            "; the end\n"
                                            "        DB 0E7H\n");

} // namespace

class source_debugging_test : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    std::unique_ptr<main_window> window_;
    inspector_window* inspector_ = nullptr;

    main_window& w() { return *window_; }
    program_editor& editor() { return editor_of(w()); }
    const line_marks& marks() { return editor().text().shown_line_marks(); }
    QString status() { return editor().status().text(); }

    void put_cursor_on_line(int line) { editor().text().go_to(line, 1); }

    bool load(const QString& text)
    {
        editor().text().setPlainText(text);
        return editor().assemble_and_load();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        qputenv("XDG_DATA_HOME", folder_.path().toLocal8Bit());
        window_ = std::make_unique<main_window>();
        attach_editor(*window_);
        inspector_ = new inspector_window(w());
        w().show();
        QVERIFY(QTest::qWaitFor([&] { return w().started(); }, 5000));
        w().files().dialogs().confirm = [](const QString&, const QString&) { return true; };
        editor().dialogs().unsaved_changes = [](const QString&) { return tavelin::editor_dialogs::keep::discard; };
        editor().show();
    }

    void init()
    {
        power(w(), false);
        power(w(), true);
        QVERIFY(load(program_text));
    }

    void a_breakpoint_on_a_line_pauses_the_run_at_its_address_and_f8_runs_on()
    {
        QCOMPARE(marks().next, 2); // Next is 8200, where RUN starts
        put_cursor_on_line(3);
        trigger(editor(), "toggle_breakpoint");
        QVERIFY(w().breakpoints().contains(0x8202));
        QCOMPARE(w().breakpoints().count(), 1);
        QCOMPARE(marks().breakpoints, std::vector<int>{3});
        QVERIFY(!marks().stale);

        trigger(editor(), "run"); // F5 in the editor, as RUN on the panel
        QCOMPARE(std::string(w().state().current_address), std::string("8202"));
        QCOMPARE(std::string(w().state().registers[1]), std::string("05")); // A
        QCOMPARE(marks().next, 3);

        trigger(editor(), "continue"); // F8
        QCOMPARE(panel(w()), QStringLiteral("8205  E7"));
        QCOMPARE(std::string(w().state().registers[1]), std::string("0C")); // 05 + 07
        QCOMPARE(marks().next, 6);

        // F9 on the line again clears it, everywhere.
        put_cursor_on_line(3);
        trigger(editor(), "toggle_breakpoint");
        QCOMPARE(w().breakpoints().count(), 0);
        QVERIFY(marks().breakpoints.empty());
    }

    void the_mark_follows_step_step_back_and_replay()
    {
        struct move {
            const char* action;
            int line; // of Next afterwards
        };
        for (const move& m : {move{"step", 3}, move{"step", 4}, move{"step", 6}, move{"step_back", 4},
                              move{"step_back", 3}, move{"replay", 4}, move{"step_over", 6}}) {
            trigger(editor(), m.action);
            QVERIFY2(marks().next == m.line, qPrintable(QStringLiteral("%1: line %2, not %3")
                                                            .arg(QString::fromLatin1(m.action))
                                                            .arg(marks().next)
                                                            .arg(m.line)));
        }
        // The shaded line is the text's line 6.
        const auto selections = editor().text().extraSelections();
        QVERIFY(!selections.isEmpty());
        QCOMPARE(selections.first().cursor.blockNumber(), 5);
        QVERIFY(selections.first().format.property(QTextFormat::FullWidthSelection).toBool());
    }

    void an_address_outside_the_program_marks_nothing()
    {
        click_keys(w(), "8300"); // the address Next in addr mode
        QCOMPARE(std::string(w().state().current_address), std::string("8300"));
        QCOMPARE(marks().next, 0);
        click_keys(w(), "8204");
        QCOMPARE(marks().next, 4);
        click_keys(w(), "8201"); // the operand of MVI A: still its line
        QCOMPARE(marks().next, 2);
    }

    void breakpoints_are_one_set_with_the_inspectors()
    {
        inspector_->show();
        QVERIFY(inspector_->code().place_cursor(0x8204));
        inspector_->toggle_breakpoint();
        QCOMPARE(marks().breakpoints, std::vector<int>{4});

        put_cursor_on_line(2);
        trigger(editor(), "toggle_breakpoint");
        inspector_->refresh();
        const auto& shown = inspector_->code().addresses();
        const auto row = std::find(shown.begin(), shown.end(), 0x8200) - shown.begin();
        QVERIFY(row < static_cast<std::ptrdiff_t>(shown.size()));
        QVERIFY(inspector_->code().item(static_cast<int>(row), 0)->text().startsWith(QStringLiteral("●")));
        QCOMPARE(w().breakpoints().addresses(), (std::vector<std::int32_t>{0x8200, 0x8204}));

        // A breakpoint inside a line's bytes shows on the line, and F9 there clears it.
        w().toggle_breakpoint(0x8203);
        QCOMPARE(marks().breakpoints, (std::vector<int>{2, 3, 4}));
        put_cursor_on_line(3);
        trigger(editor(), "toggle_breakpoint");
        QVERIFY(!w().breakpoints().contains(0x8203));
        QVERIFY(!w().breakpoints().contains(0x8202));

        // A power-off clears them all, and the program is gone from memory.
        power(w(), false);
        QCOMPARE(w().breakpoints().count(), 0);
        QVERIFY(marks().breakpoints.empty());
        trigger(editor(), "toggle_breakpoint");
        QVERIFY2(status().contains(QStringLiteral("switched off")), qPrintable(status()));
        QCOMPARE(w().breakpoints().count(), 0);
        power(w(), true);
        QVERIFY(w().loaded_program() == nullptr);
        trigger(editor(), "toggle_breakpoint");
        QVERIFY(status().contains(QStringLiteral("assemble with F7 first")));
        QCOMPARE(w().breakpoints().count(), 0);
        inspector_->close();
    }

    void f9_on_a_line_without_bytes_says_so()
    {
        for (const int line : {1, 5}) {
            put_cursor_on_line(line);
            trigger(editor(), "toggle_breakpoint");
            QCOMPARE(w().breakpoints().count(), 0);
            QVERIFY2(status().contains(QStringLiteral("Line %1").arg(line)), qPrintable(status()));
        }
    }

    void an_edited_text_greys_the_marks_until_the_next_f7()
    {
        put_cursor_on_line(3);
        trigger(editor(), "toggle_breakpoint");
        QCOMPARE(marks().breakpoints, std::vector<int>{3});

        // A new line above: the map no longer matches the text.
        QTextCursor cursor(editor().text().document());
        cursor.insertText(QStringLiteral("; first\n"));
        QVERIFY(marks().stale);
        QCOMPARE(marks().breakpoints, std::vector<int>{3}); // where they were, greyed
        QVERIFY(editor().map_stale());
        QVERIFY(editor().current_map() == nullptr);
        put_cursor_on_line(4);
        trigger(editor(), "toggle_breakpoint");
        QVERIFY(status().contains(QStringLiteral("assemble with F7 first")));
        QCOMPARE(w().breakpoints().addresses(), std::vector<std::int32_t>{0x8202}); // unchanged

        // The inspector still names what memory holds.
        QVERIFY(editor().assemble_and_load());
        QVERIFY(!marks().stale);
        QCOMPARE(marks().breakpoints, std::vector<int>{4}); // the same address, now on line 4
        put_cursor_on_line(4);
        trigger(editor(), "toggle_breakpoint");
        QCOMPARE(w().breakpoints().count(), 0);
    }

    void the_code_view_shows_labels_and_names_in_operands()
    {
        QVERIFY(load(QStringLiteral("        ORG 8200H\n"
                                    "START:  MVI A,05H\n"
                                    "LOOP:   DCR A\n"
                                    "        JNZ LOOP\n"
                                    "        JMP START\n")));
        inspector_->show();
        inspector_->refresh();
        const auto& code = inspector_->code();
        QVERIFY2(code.line_text(0x8200).contains(QStringLiteral("START:")), qPrintable(code.line_text(0x8200)));
        QVERIFY(code.line_text(0x8202).contains(QStringLiteral("LOOP:")));
        QVERIFY2(code.line_text(0x8203).contains(QStringLiteral("JNZ LOOP (8202)")),
                 qPrintable(code.line_text(0x8203)));
        QVERIFY(code.line_text(0x8206).contains(QStringLiteral("JMP START (8200)")));

        // Another program loaded on the panel takes the names away.
        const QString other = folder_.filePath(QStringLiteral("other.hex"));
        QFile file(other);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(":0382000021F883DF\n:00000001FF\n");
        file.close();
        QVERIFY(w().files().open_path(other, false));
        inspector_->refresh();
        QVERIFY(w().loaded_program() == nullptr);
        QVERIFY2(code.line_text(0x8200).endsWith(QStringLiteral("LXI H,83F8H")), qPrintable(code.line_text(0x8200)));
        inspector_->close();
    }
};

QTEST_MAIN(source_debugging_test)
#include "source_debugging_test.moc"
