#pragma once

// The program editor window (Ctrl+E on the panel): 8080 source with line numbers and colours, F7
// assembles it and loads it into the board with Open's rules and question, errors and warnings are
// underlined in the text and listed below it, a click on one goes to its line. Ctrl+O and Ctrl+S open
// and save source files (written safely), and the last file reopens the next time the editor opens.
// Its menu runs the board as the panel and the inspector do (F5, F10, F8, Shift+F8, step back and
// replay), and once F7 has loaded the program, F9 sets breakpoints on source lines and the line at
// Next is marked, through the assembler's map of lines to addresses.

#include <functional>
#include <optional>
#include <string>

#include <QString>
#include <QWidget>

#include "assembler/assembler.h"
#include "assembler/line_map.h"
#include "machine/intel_hex.h"
#include "panel/editor_window.h"

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenuBar;

namespace tavelin {

class main_window;
class source_view;

// The questions of the editor, replaceable so that tests answer them.
struct editor_dialogs {
    std::function<QString(const QString& folder)> open_path;    // empty when cancelled
    std::function<QString(const QString& suggested)> save_path; // empty when cancelled
    enum class keep { save, discard, cancel };
    std::function<keep(const QString& name)> unsaved_changes; // before the text is replaced or closed
    std::function<void(const QString& message)> tell;
};

class program_editor : public editor_window {
    Q_OBJECT

public:
    // `load` puts an assembled program into the board as Open does (question included) and tells whether
    // it did; `name` names the program in the question.
    using loader = std::function<bool(const hex_image& image, const QString& name)>;
    // A window of the panel's: it runs and debugs the panel's board.
    program_editor(main_window& panel, loader load);

    editor_dialogs& dialogs() { return dialogs_; }
    source_view& text() { return *view_; }
    QListWidget& problems() { return *problems_; }
    QMenuBar& menu_bar() { return *menu_bar_; }
    QLabel& status() { return *status_; }
    const QString& file_path() const { return path_; }

    // F7: assembles the text, shows what it found, and loads the program when it has no error. Returns
    // true when the program was loaded.
    bool assemble_and_load();
    // Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Shift+S.
    void new_file();
    void open_file();
    bool save_file();
    bool save_file_as();

    // F9: sets a breakpoint at the first address of the cursor's line, or clears the line's breakpoints.
    void toggle_breakpoint();
    // The map of the text's lines to addresses when it is the program loaded and the text has not been
    // changed since; otherwise nullptr.
    const assembler::line_map* current_map() const;
    // The program is loaded but the text was changed since: the marks are grey, F9 asks for F7.
    bool map_stale() const;

    // Reads a source file into the editor; false with a message when it cannot be read.
    bool open_path(const QString& path);
    // The file opened at the program's last start, if there is one and it can be read.
    void reopen_last_file();
    // A line under the assembler's messages, such as the board's status.
    void add_status_line(QWidget* line);
    // A Window menu before Help, holding the program's window-wide actions (Arrange windows).
    void add_window_action(QAction* action);

    // The program is about to end: an open editor with unsaved text asks first (Save / Discard /
    // Cancel). False when the program must stay (Cancel, or a save that did not happen); once it has
    // agreed, the editor closes without asking again.
    bool agree_to_end() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* add_action(const char* name, const QString& text, const QKeySequence& key, std::function<void()> run);
    void create_menus();
    void step_in_history(bool back);
    // The breakpoints and the line at Next as the board and the map now stand.
    void show_marks();
    void text_changed();
    void show_problems(const assembler::assembly& program);
    void go_to_problem(QListWidgetItem* item);
    bool save_to(const QString& path);
    // The text as it is now is the saved one: the title loses its mark.
    void mark_saved();
    // Clears the document's modified state when the text is back to the text last saved or opened.
    void follow_saved_text();
    // True when the text may be replaced: it has no unsaved change, or the user saved or dropped it.
    bool may_replace_text();
    void remember(const QString& path);
    QString shown_name() const;

    main_window& panel_;
    loader load_;
    editor_dialogs dialogs_;
    QMenuBar* menu_bar_ = nullptr;
    source_view* view_ = nullptr;
    QListWidget* problems_ = nullptr;
    QLabel* status_ = nullptr;
    QString path_;       // the source file, empty for a new text
    QString saved_text_; // the text as last saved or opened
    // The text F7 last loaded, while its map is the board's loaded program.
    std::optional<QString> loaded_text_;
    bool text_matches_load_ = false;
    bool ending_ = false; // the program ends: the question has been answered
};

} // namespace tavelin
