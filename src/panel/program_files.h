#pragma once

// Programs that outlive the window: Open (Ctrl+O, a file dropped on the board, the command line), Save
// (Ctrl+S), Paste (Ctrl+V) and Copy (Ctrl+C), also on the board's context menu. Memory changes only when
// the user asks, and a file or text with any fault changes nothing. The board's side of every action is
// program_transfer; this is the Qt side: actions, dialogs, files and the clipboard.

#include <functional>
#include <optional>
#include <string>

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <QTimer>

#include "files/safe_file_writer.h"
#include "machine/intel_hex.h"
#include "machine/machine_state.h"
#include "machine/panel_port.h"
#include "monitor/program_transfer.h"

class QAction;
class QMenu;
class QWidget;

namespace tavelin {

// A file larger than this is refused before it is read: memory's 2 KB make an Intel HEX text of under
// 6 KB.
inline constexpr qint64 program_file_limit = 1024 * 1024;

// A program file read and checked, not yet loaded.
struct program_file {
    std::optional<hex_image> image; // set only when the whole file is sound
    QString error;                  // otherwise what is wrong, for a message
};

// A file's name as the system stores it (bytes, not always UTF-8), and whether it came as text that Qt
// decoded (a dialog, a drop), which loses the bytes that are no UTF-8.
struct file_path {
    std::string native;
    bool decoded = false;

    static file_path from_qt(const QString& path);
};

// Reads and parses an Intel HEX file. Refuses what is no regular file (without ever waiting on a FIFO),
// is larger than the limit or cannot be read; a parse fault names the line.
program_file read_program_file(const file_path& path);
program_file read_program_file(const QString& path);

// The questions and messages of the actions, replaceable so that tests answer them.
struct program_dialogs {
    std::function<QString(const QString& folder)> open_path;     // the file to open; empty when cancelled
    std::function<QString(const QString& suggested)> save_range; // range text; empty when cancelled
    std::function<QString(const QString& suggested)> save_path;  // the file to write; empty when cancelled
    std::function<bool(const QString& question, const QString& details)> confirm;
    std::function<void(const QString& message)> tell; // never blocks: a running program goes on
    std::function<void(const QString& note)> note;    // a short note over the board that goes by itself
};

class program_files : public QObject {
    Q_OBJECT

public:
    // The window's machine and port; the actions and the context menu go onto the window. `started`
    // tells whether the start-up sequence is done: nothing acts before it.
    program_files(QWidget& window, machine& m, panel_port& port, std::function<bool()> started);

    program_dialogs& dialogs() { return dialogs_; }
    QMenu& context_menu() { return *menu_; }

    // The actions as the user starts them, with their questions.
    void open_file();
    void save_file();
    void paste();
    void copy();
    // Loads the kept memory as Open loads a file, after the same question.
    void restore_kept_memory();

    // Loads the file now (after the question, when `ask`); refused during a run. Returns true when loaded.
    bool open_path(const QString& path, bool ask);
    bool open_path(const file_path& path, bool ask);
    // Loads a program read elsewhere (the editor's) with Open's rules: refused during a run, after the
    // question when `ask`; the panel then shows its first address. Returns true when loaded.
    bool load(const hex_image& image, const QString& name, bool ask);
    // Loads the file once the start-up is done, without a question: the command line asked for it, with
    // the name's own bytes.
    void open_when_started(const QString& path);
    void open_when_started(const file_path& path);
    void start_up_done();

    // Writes the cells of the ranges to the file, through a temporary file renamed at the end; returns
    // the message of a failure, or an empty text. A failure leaves the old file as it was.
    QString save_to(const QString& path, const cell_ranges& ranges);
    // How files are written; tests make the writes fail.
    write_options& writing() { return writing_; }

    // The recovery of typed work: the cells changed since the last power-off, written as Intel HEX to
    // the user's application data folder when the window closes, before a power-off and every half
    // minute after a change, while no program runs. Nothing is restored unasked.
    static QString kept_memory_path();
    void keep_memory();
    // The half-minute timer waits while a panel key's handler (a run) is under way.
    void pause_keeping();
    void resume_keeping();
    bool keeping_scheduled() const { return keep_timer_.isActive(); }
    void set_keep_interval(int ms); // tests

    // A question of the actions is open; the board ignores its keys meanwhile.
    bool asking() const { return asking_ > 0; }
    // Answers every open question and message with Cancel: the window closes.
    void close_dialogs();

    // The offer of the save dialog.
    cell_ranges save_ranges() const { return default_save_ranges(m_, edits_); }

    // Called around every press of a panel key, to note the cells the user types into or clears.
    user_edits::watch before_press() const { return edits_.before_press(m_); }
    void after_press(const user_edits::watch& before) { edits_.after_press(before, m_); }
    // A cell the user changed elsewhere (the inspector), for Save, Copy and kept memory.
    void cell_edited(int address) { edits_.changed(address); }

signals:
    // A load or a paste may have changed memory and the open cell outside any press of the panel.
    void board_changed();
    // A program was loaded over memory (Open, the editor, a pasted HEX text or listing).
    void program_loaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* add_action(const char* name, const QString& text, QKeySequence::StandardKey key,
                        void (program_files::*run)());
    void show_context_menu(const QPoint& position);
    bool refuse_during_run(const QString& action);
    void paste_text(const std::string& text);
    // The next dialog of every window starts in the file's folder; a sound file's name is offered for the
    // next save.
    void remember_file(const QString& path, bool sound);

    QWidget& window_;
    machine& m_;
    panel_port& port_;
    std::function<bool()> started_;
    program_dialogs dialogs_;
    user_edits edits_;
    QMenu* menu_ = nullptr;
    QString file_name_; // the name of the last sound file opened or saved, offered for the next save
    std::optional<file_path> pending_open_; // the command line's file, until the start-up is done
    write_options writing_;
    int asking_ = 0;

    QTimer keep_timer_;
    int keep_interval_ms_ = 30'000;
    int keep_remaining_ms_ = -1;         // while paused: what was left of the interval
    unsigned long saved_generation_ = 0; // the edits' generation at the last save or load
    unsigned long kept_generation_ = 0;  // and at the last kept memory
};

} // namespace tavelin
