#pragma once

// The processor's side: A B C D E H L and the F slot, SP, the four flags, the current register, the
// panel mode, the key code and Next, with a details line of the raw fields (pc, pump_count).

#include <array>
#include <string>

#include <QWidget>

#include "machine/machine_state.h"
#include "inspector/hex_table.h"
#include "inspector/view/machine_view.h"
#include "inspector/steady_label.h"

namespace tavelin::inspector {

class register_pane : public QWidget {
    Q_OBJECT

public:
    explicit register_pane(QWidget* parent = nullptr);

    void refresh(const machine_state& m);
    void forget_shown();
    // Edits, and selecting the fields' texts, while the power is on and no program runs.
    void allow_edits(bool allowed);

    hex_table& registers() { return *registers_; }
    hex_table& flags() { return *flags_; }

    // Columns of the register table: A B C D E H L F, then SP.
    static constexpr int stack_pointer_column = 8;
    static constexpr std::array<flag, 4> flag_order{flag::cy, flag::z, flag::s, flag::p};

private:
    void show_label(steady_label* label, std::string& shown, const std::string& text);

    hex_table* registers_ = nullptr;
    hex_table* flags_ = nullptr;
    steady_label* current_ = nullptr;
    steady_label* mode_ = nullptr;
    steady_label* key_ = nullptr;
    steady_label* next_ = nullptr;
    steady_label* details_ = nullptr;
    std::array<std::string, 9> shown_registers_{};
    std::array<int, 4> shown_flags_{};
    std::string shown_current_, shown_mode_, shown_key_, shown_next_, shown_details_;
};

} // namespace tavelin::inspector
