#pragma once

#include <QObject>

namespace tavelin {

// Gives every dialog of the program the keyboard as it is shown, as a window manager does. Without one a
// new window gets no focus by itself, so Enter or Esc meant for a question would reach the window behind.
class dialog_focus : public QObject {
public:
    explicit dialog_focus(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace tavelin
