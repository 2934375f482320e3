#pragma once

// Memory 8000..87FF, sixteen cells a row with the address on the left; the display buffer 83F8..83FF
// marked, and the cells changed by the last step or run highlighted.

#include <array>
#include <cstdint>
#include <string>

#include "machine/machine_state.h"
#include "panel/inspector/hex_table.h"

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

    bool highlighted(std::int32_t address) const;
    static std::int32_t address_of(int row, int column);

private:
    // A refresh compares every cell twice, twenty times a second during a run: a cell's text is
    // compared as one number, its short text packed (the whole text only when it is longer).
    std::array<std::uint32_t, memory_size> shown_code_{};
    std::array<std::string, memory_size> shown_{};
    std::array<std::uint32_t, memory_size> before_code_{};
    std::array<std::string, memory_size> before_{};
    std::array<bool, memory_size> changed_{};
    bool have_before_ = false;
    std::int32_t followed_ = -1; // the Next whose row was last brought into sight
};

} // namespace tavelin::inspector
