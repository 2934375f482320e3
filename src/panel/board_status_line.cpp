#include "panel/board_status_line.h"

#include "panel/main_window.h"
#include "panel/message_text.h"
#include "panel/program_files.h"
#include "panel/step_back_actions.h"

namespace tavelin {

board_status_line::board_status_line(main_window& panel, QWidget* parent) : QLabel(parent), panel_(panel)
{
    setObjectName(QStringLiteral("board_status"));
    setTextInteractionFlags(Qt::NoTextInteraction);
    setWordWrap(true); // a narrow window takes the line in two rather than growing for it
    connect(&panel, &main_window::pressed, this, &board_status_line::refresh);
    connect(&panel.steps(), &step_back_actions::moved, this, &board_status_line::refresh);
    connect(&panel.files(), &program_files::board_changed, this, &board_status_line::refresh);
    // A run begins inside the press that starts it: a queued call is seen at the run's first pump of
    // events, when the mode is "run" already. It sets one text and pumps nothing itself.
    connect(&panel, &main_window::execution_starting, this,
            [this] { QMetaObject::invokeMethod(this, &board_status_line::follow_run_start, Qt::QueuedConnection); });
    refresh();
}

void board_status_line::refresh()
{
    const inspector::board_status now =
        inspector::status_of(panel_.state(), panel_.breakpoints(), panel_.steps().replays_available());
    if (shown_once_ && now == shown_) return;
    shown_once_ = true;
    shown_ = now;
    setText(message_text(inspector::status_text(now)));
}

void board_status_line::follow_run_start()
{
    // A step's instruction pumps events too; only a run is told before its press returns.
    if (running(panel_.state())) refresh();
}

} // namespace tavelin
