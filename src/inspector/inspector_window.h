#pragma once

// The inspector: a second window beside the panel that shows the registers, the flags, memory, the
// code as assembly and the stack, read from machine_state directly, live while a program runs; sets
// breakpoints (F9), continues a paused run (F8), steps over (Shift+F8) and copies a state line
// (Ctrl+C). Ctrl+I opens and closes it from every window of the program.

#include <QAction>
#include <QWidget>

#include "machine/machine_state.h"
#include "inspector/address_prompt.h"

class QLabel;
class QPushButton;
class QSplitter;
class QStackedWidget;

namespace tavelin {

class board_status_line;
class main_window;

namespace inspector {

class code_pane;
class memory_pane;
class register_pane;
class stack_pane;

class inspector_window : public QWidget {
    Q_OBJECT

public:
    // Creates the window for the panel, hidden, with the Ctrl+I action on the panel and its context
    // menu.
    explicit inspector_window(main_window& panel);

    QAction* toggle_action() const { return toggle_; }
    // Opens the window when it was open when the program last ended, or when `open_anyway` (the command
    // line's --inspector). The panel's window arranger puts it in its place.
    void restore(bool open_anyway);

    // Shows the state; only what changed is touched.
    void refresh();
    // The state line and the code line at Next, as Ctrl+C copies them.
    QString state_text() const;
    int refresh_count() const { return refresh_count_; }

    // The inspector's own commands, also reached by their keys.
    void toggle_breakpoint(); // F9 on the cursor's line
    void continue_run();      // F8
    void step_over();         // Shift+F8
    void copy_state();        // Ctrl+C
    void step_back();         // the history's step back, with the reason when nothing happened
    void replay();
    void go_to_address(); // Ctrl+G: asks for an address and shows it in the memory and code panes
    void go_to(std::int32_t address);
    // The question of Ctrl+G, replaceable so that tests answer it.
    void set_address_question(address_question ask) { ask_address_ = std::move(ask); }

    code_pane& code() { return *code_; }
    memory_pane& memory() { return *memory_; }
    register_pane& registers() { return *registers_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A Ctrl shortcut the layout gave no Latin letter for (the Russian С of Ctrl+C) counts by its place.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QAction* add_action(const char* name, const QString& text, const QKeySequence& key,
                        void (inspector_window::*run)());
    void toggle_open();
    void forget_shown();
    void on_memory_edited(int row, int column, const QString& text);
    void on_register_edited(int row, int column, const QString& text);
    void on_flag_edited(int row, int column, const QString& text);
    QWidget* create_history_bar();
    void move_in_history(bool back);
    void show_history_counts();

    main_window& panel_;
    QAction* toggle_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QLabel* off_ = nullptr;
    board_status_line* status_ = nullptr;
    QLabel* stop_count_ = nullptr;
    address_question ask_address_;
    register_pane* registers_ = nullptr;
    code_pane* code_ = nullptr;
    memory_pane* memory_ = nullptr;
    stack_pane* stack_ = nullptr;
    QSplitter* listings_ = nullptr; // the code and memory
    bool closing_by_itself_ = false;
    QPushButton* step_back_ = nullptr;
    QPushButton* replay_ = nullptr;
    QLabel* history_note_ = nullptr;
    std::size_t shown_step_backs_ = static_cast<std::size_t>(-1);
    std::size_t shown_replays_ = static_cast<std::size_t>(-1);
    bool showing_off_ = false;
    int refresh_count_ = 0;
    int shown_stops_ = -1;
};

} // namespace inspector
} // namespace tavelin
