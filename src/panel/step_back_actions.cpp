/*
 * Turns window shortcuts into moves through the instruction history and redraws the panel after a
 * move that succeeded. Both public moves go through act(), which asks the permission callback,
 * moves the machine, then sets digits and lamps from its new state and signals it. The constructor
 * attaches the history to the machine, so recording is on before an action can fire.
 */
#include "panel/step_back_actions.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include "machine/memory.h"

namespace tavelin {

step_back_actions::step_back_actions(QWidget& window, machine& m, panel_port& port, std::function<bool()> may_act)
    : QObject(&window), m_(m), port_(port), may_act_(std::move(may_act))
{
    setObjectName(QStringLiteral("step_back_actions"));
    history_.attach(m_);
    const auto add = [&window, this](const char* name, const QString& text, const QList<QKeySequence>& keys,
                                     instruction_history::outcome (step_back_actions::*run)()) {
        auto* action = new QAction(text, &window);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setAutoRepeat(true); // unlike the board's keys, these repeat while held
        connect(action, &QAction::triggered, this, [this, run] { (this->*run)(); });
        // The actions sit in no menu here; adding them to the window is what makes their shortcuts
        // work.
        window.addAction(action);
        return action;
    };
    step_back_ = add("step_back", tr("Step back"), {QKeySequence(Qt::CTRL | Qt::Key_Z)}, &step_back_actions::step_back);
    replay_ = add("replay", tr("Replay"),
                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
                  &step_back_actions::replay);
}

instruction_history::outcome step_back_actions::step_back() { return act(&instruction_history::step_back); }

instruction_history::outcome step_back_actions::replay() { return act(&instruction_history::replay); }

// The member pointer picks the direction, so both share one path. Before start-up is done the
// machine stays untouched and the answer is at_oldest. With any outcome but done, the panel is not
// redrawn and moved() is not emitted.
instruction_history::outcome step_back_actions::act(instruction_history::outcome (instruction_history::*move)(machine&))
{
    if (!may_act_()) return instruction_history::outcome::at_oldest;
    const instruction_history::outcome outcome = (history_.*move)(m_);
    if (outcome != instruction_history::outcome::done) return outcome;
    display(m_, port_);
    port_.show_lamp(lamp::carry, m_.flag_cy);
    port_.show_lamp(lamp::zero, m_.flag_z);
    emit moved();
    return outcome;
}

void step_back_actions::set_recording(bool on)
{
    if (on)
        history_.attach(m_);
    else
        history_.detach(m_);
}

QString step_back_actions::reason(instruction_history::outcome outcome)
{
    // There is no default case, so a compiler can warn when a new outcome lacks its text.
    switch (outcome) {
    case instruction_history::outcome::done: return {};
    case instruction_history::outcome::running: return tr("A program is running. Press RST to stop it first.");
    case instruction_history::outcome::at_oldest:
        return tr("Nothing to step back: no instruction was executed since memory or a register last changed, "
                  "or the oldest one kept has been reached.");
    case instruction_history::outcome::at_newest: return tr("Nothing to replay: no instruction has been stepped back.");
    }
    return {};
}

} // namespace tavelin
