#pragma once

// What the step/auto switch tells the student: its tooltip in each position, and the note shown when
// STEP is pressed in ПРОГОН while no program runs (STEP then does nothing, as on the board).

#include <QCoreApplication>
#include <QString>

namespace tavelin {

class step_switch_hints {
    Q_DECLARE_TR_FUNCTIONS(step_switch_hints)

public:
    // The lever's tooltip: ОТЛАДКА when `step_position`, ПРОГОН otherwise.
    static QString lever_tooltip(bool step_position);
    static QString step_needs_debug_position();
};

} // namespace tavelin
