#pragma once

// Memory 8000..87FF, sixteen cells a row with the address on the left; the display buffer 83F8..83FF
// marked, and the cells changed by the last step or run highlighted. Between steps the rows follow
// Next, and the cell the last step (or run) wrote stays in sight until the student scrolls the pane.

#include <array>
#include <cstdint>
#include <optional>

#include "machine/machine_state.h"
#include "inspector/hex_table.h"

namespace tavelin::inspector {

class memory_pane : public hex_table {
    Q_OBJECT

public:
    explicit memory_pane(QWidget* parent = nullptr);

    // Shows the state's memory; only cells whose text or highlight changed are touched.
    void refresh(const machine_state& m);
    // Keeps the memory as it is now: later changes are highlighted, until the next call.
    void remember_before_execution(const machine_state& m);
    // Forgets the texts shown, so the next refresh rewrites every cell (after an edit or power-off).
    void forget_shown();
    // Forgets the memory kept before the last execution: nothing is highlighted and no written cell
    // followed until the next one (the refill of a power-off is no step's work).
    void forget_execution();
    // Brings a cell into the middle of the pane and makes it the current cell, as the student's own
    // scrolling does.
    void go_to(std::int32_t address);

    bool highlighted(std::int32_t address) const;
    // The cell the last step or run that wrote memory wrote (the lowest, outside the display buffer,
    // which the panel's echo rewrites at every step), or -1.
    std::int32_t written() const { return written_; }
    static std::int32_t address_of(int row, int column);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // A refresh compares every cell with the text shown and the text before the last execution,
    // twenty times a second during a run; nothing shown yet after forget_shown().
    std::array<std::optional<cell_text>, memory_size> shown_{};
    std::array<cell_text, memory_size> before_{};
    std::array<bool, memory_size> changed_{};
    bool have_before_ = false;
    bool executed_ = false;      // a step or a run began since the last refresh at rest
    std::int32_t followed_ = -1; // the Next whose row was last brought into sight
    std::int32_t written_ = -1;  // the cell kept in sight, see written()
    bool user_scrolled_ = false; // the student scrolled since the cell was written
    bool scrolling_ = false;     // the pane scrolls itself

    void scroll_to(std::int32_t address, ScrollHint hint);
    std::int32_t lowest_written() const;
};

} // namespace tavelin::inspector
