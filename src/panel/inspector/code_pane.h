#pragma once

// The code around Next as assembly, one instruction a line: a margin with the breakpoints and the
// mark of the line at Next, the line as "8202  06 07     MVI B,07H" (with the labels and names of the
// program the editor loaded, when there is one), and what the board does differently, wrapped onto
// more lines when the column is narrow. The cursor row is the line F9 acts on.

#include <cstdint>
#include <string>
#include <vector>

#include <QString>
#include <QTableWidget>

#include "assembler/line_map.h"
#include "machine/machine_state.h"
#include "processor/breakpoints.h"

namespace tavelin::inspector {

class cell_painter;

class code_pane : public QTableWidget {
    Q_OBJECT

public:
    static constexpr int lines = 24;

    explicit code_pane(QWidget* parent = nullptr);

    // Shows the code around the anchor (Next, or pc during a run); the lines stay where they are while
    // the anchor moves inside them.
    void refresh(const machine_state& m, const breakpoint_set& stops);
    // Forgets the lines: the next refresh lays them out afresh around the anchor.
    void forget_shown();
    // Lays the lines out around an address and puts the cursor on it; they stay there until Next
    // moves between steps and runs.
    void go_to(const machine_state& m, const breakpoint_set& stops, std::int32_t address);
    // The names of the loaded program from now on (none: nullptr); the lines are written again.
    void set_program(const assembler::line_map* program);

    // The address of the cursor's line, or -1.
    std::int32_t cursor_address() const;
    // Puts the cursor on the line of an address shown.
    bool place_cursor(std::int32_t address);
    // The line of an address as shown, its note after "  ; " when it has one; empty when not shown.
    QString line_text(std::int32_t address) const;
    const std::vector<std::int32_t>& addresses() const { return addresses_; }
    std::int32_t marked_address() const { return marked_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct shown_line {
        std::string line;
        QString note;
        bool stop = false, marked = false, valid = false;
    };
    void show_line(int row, const shown_line& line);
    int line_height() const;
    // The notes' column as wide as the room the other two leave.
    void fit_note_column();
    // The row as tall as its note needs at the width of its column.
    void fit_row(int row);
    // The cells the lines were decoded from, to tell whether a refresh must decode them again.
    void remember_cells(const machine_state& m);
    bool cells_unchanged(const machine_state& m) const;

    cell_painter* painter_ = nullptr;
    std::vector<std::int32_t> addresses_;
    std::vector<std::string> decoded_cells_;
    std::int32_t decoded_first_ = -1;
    std::vector<shown_line> shown_;
    std::int32_t marked_ = -1;
    std::int32_t last_anchor_ = -1;
    std::int32_t gone_to_ = -1; // the address of the last go_to, while its lines are kept
    const assembler::line_map* program_ = nullptr;
    int plain_line_width_ = 0;
};

} // namespace tavelin::inspector
