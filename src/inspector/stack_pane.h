#pragma once

// The eight words above SP as this board lays them: a push writes the low byte at SP and the high byte
// at SP-1, so the newest word has its high byte at SP+1 and its low byte at SP+2.

#include <string>
#include <vector>

#include <QTableWidget>

#include "machine/machine_state.h"

namespace tavelin::inspector {

class stack_pane : public QTableWidget {
    Q_OBJECT

public:
    static constexpr int words = 8;

    explicit stack_pane(QWidget* parent = nullptr);
    void refresh(const machine_state& m);
    void forget_shown();

private:
    std::vector<std::string> shown_;
};

} // namespace tavelin::inspector
