#pragma once

// Step back (Ctrl+Z) and Replay (Ctrl+Shift+Z, Ctrl+Y): the window's side of the instruction history.
// The actions repeat while their keys are held, do nothing while a program runs or at either end of
// the history, and show the panel as the machine then stands, digits and lamps.

#include <cstddef>
#include <functional>

#include <QObject>
#include <QString>

#include "history/instruction_history.h"
#include "machine/machine_state.h"
#include "machine/panel_port.h"

class QAction;
class QWidget;

namespace tavelin {

class step_back_actions : public QObject {
    Q_OBJECT

public:
    // Records m from now on; the window owns both and outlives neither. `may_act` is false until the
    // window's start-up is done.
    step_back_actions(QWidget& window, machine& m, panel_port& port, std::function<bool()> may_act);

    instruction_history::outcome step_back();
    instruction_history::outcome replay();

    // What the history holds, for buttons that show it.
    std::size_t step_backs_available() const { return history_.step_backs_available(); }
    std::size_t replays_available() const { return history_.replays_available(); }

    // Why a step back or a replay did nothing, for the user; empty when it did something.
    static QString reason(instruction_history::outcome outcome);

    // Recording on (as the window starts) or off, which empties the history; the paced benchmark sets a
    // run with it against one without.
    void set_recording(bool on);

    QAction* step_back_action() const { return step_back_; }
    QAction* replay_action() const { return replay_; }

signals:
    // A step back or a replay changed the machine.
    void moved();

private:
    instruction_history::outcome act(instruction_history::outcome (instruction_history::*move)(machine&));

    machine& m_;
    panel_port& port_;
    std::function<bool()> may_act_;
    instruction_history history_;
    QAction* step_back_ = nullptr;
    QAction* replay_ = nullptr;
};

} // namespace tavelin
