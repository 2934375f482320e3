/*
 * Supplies the switch's translated texts; the caller passes the lever's position, since nothing
 * here reads the machine.
 */
#include "panel/step_switch_hints.h"

namespace tavelin {

QString step_switch_hints::lever_tooltip(bool step_position)
{
    // Each text names the present position first, then what a click changes, so the two must stay
    // paired.
    return step_position ? tr("Step/auto switch: ОТЛАДКА. STEP (F10) executes one instruction at a time.\n"
                              "Click to switch to ПРОГОН (with the power on).")
                         : tr("Step/auto switch: ПРОГОН. STEP does nothing here; RUN (F5) runs the program.\n"
                              "Click to switch to ОТЛАДКА (with the power on) to step.");
}

QString step_switch_hints::step_needs_debug_position()
{
    return tr("STEP works in ОТЛАДКА:\nclick the switch to move its lever down.");
}

} // namespace tavelin
