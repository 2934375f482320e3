#pragma once

// The program editor as the panel knows it. The editor stands on the floor above the panel: it gives
// the panel a maker (main_window::set_editor_maker), and the panel makes the window on first use
// (Ctrl+E) and asks it before the program ends.

#include <QWidget>

namespace tavelin {

class editor_window : public QWidget {
public:
    using QWidget::QWidget;

    // The program is about to end: false when it must stay (unsaved text, and the user chose Cancel).
    virtual bool agree_to_end() = 0;
};

} // namespace tavelin
