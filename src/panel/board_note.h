#pragma once

// A short note laid over the board that goes away by itself, such as "Saved 8200..8215 to prog.hex". It
// never takes the keyboard or the mouse, so the board works on under it; the caption stays the board's.

#include <QLabel>
#include <QTimer>

namespace tavelin {

class board_note : public QLabel {
    Q_OBJECT

public:
    explicit board_note(QWidget& window);

    // Shows the text for the given time; a new note replaces the one shown.
    void show_note(const QString& text, int milliseconds = 3000);

private:
    QTimer timer_;
};

} // namespace tavelin
