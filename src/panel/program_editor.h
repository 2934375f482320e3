#pragma once

// The program editor window (Ctrl+E on the panel): 8080 source with line numbers and colours, F7
// assembles it and loads it into the board with Open's rules and question, errors and warnings are
// underlined in the text and listed below it, a click on one goes to its line. Ctrl+O and Ctrl+S open
// and save source files (written safely), and the last file reopens the next time the editor opens.

#include <functional>
#include <optional>
#include <string>

#include <QString>
#include <QWidget>

#include "assembler/assembler.h"
#include "machine/intel_hex.h"

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace tavelin {

class source_view;

// The questions of the editor, replaceable so that tests answer them.
struct editor_dialogs {
    std::function<QString(const QString& folder)> open_path;      // empty when cancelled
    std::function<QString(const QString& suggested)> save_path;   // empty when cancelled
    enum class keep { save, discard, cancel };
    std::function<keep(const QString& name)> unsaved_changes;     // before the text is replaced or closed
    std::function<void(const QString& message)> tell;
};

class program_editor : public QWidget {
    Q_OBJECT

public:
    // `load` puts an assembled program into the board as Open does (question included) and tells whether
    // it did; `name` names the program in the question.
    using loader = std::function<bool(const hex_image& image, const QString& name)>;
    program_editor(loader load, QWidget* parent = nullptr);

    editor_dialogs& dialogs() { return dialogs_; }
    source_view& text() { return *view_; }
    QListWidget& problems() { return *problems_; }
    const QString& file_path() const { return path_; }

    // F7: assembles the text, shows what it found, and loads the program when it has no error. Returns
    // true when the program was loaded.
    bool assemble_and_load();
    // Ctrl+O, Ctrl+S, Ctrl+Shift+S.
    void open_file();
    bool save_file();
    bool save_file_as();

    // Reads a source file into the editor; false with a message when it cannot be read.
    bool open_path(const QString& path);
    // The file opened at the program's last start, if there is one and it can be read.
    void reopen_last_file();

    // The program is about to end: an open editor with unsaved text asks first (Save / Discard /
    // Cancel). False when the program must stay (Cancel, or a save that did not happen); once it has
    // agreed, the editor closes without asking again.
    bool agree_to_end();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void add_action(const char* name, const QString& text, const QKeySequence& key, std::function<void()> run);
    void show_problems(const assembler::assembly& program);
    void go_to_problem(QListWidgetItem* item);
    bool save_to(const QString& path);
    // True when the text may be replaced: it has no unsaved change, or the user saved or dropped it.
    bool may_replace_text();
    void remember(const QString& path);
    QString shown_name() const;

    loader load_;
    editor_dialogs dialogs_;
    source_view* view_ = nullptr;
    QListWidget* problems_ = nullptr;
    QLabel* status_ = nullptr;
    QString path_; // the source file, empty for a new text
    bool ending_ = false; // the program ends: the question has been answered
};

} // namespace tavelin
