#pragma once

// A status line that tells what the board is doing ("Ready at 8200", "Running (F5) — RST stops",
// "Paused at breakpoint 8207 — F8 continues, Shift+F8 steps over"...), for the inspector and the
// editor. It follows the panel by itself: after every press of the panel, a step back or a replay, a
// load or a paste, and once a run has begun.

#include <QLabel>

#include "panel/inspector/board_status.h"

namespace tavelin {

class main_window;

class board_status_line : public QLabel {
    Q_OBJECT

public:
    explicit board_status_line(main_window& panel, QWidget* parent = nullptr);

    // Shows the board's state as it is now; the text is set only when the state changed.
    void refresh();
    const inspector::board_status& shown() const { return shown_; }

private:
    void follow_run_start();

    main_window& panel_;
    inspector::board_status shown_;
    bool shown_once_ = false;
};

} // namespace tavelin
