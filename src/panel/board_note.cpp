#include "panel/board_note.h"

#include <algorithm>

namespace tavelin {

board_note::board_note(QWidget& window) : QLabel(&window)
{
    setObjectName(QStringLiteral("board_note"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignCenter);
    setWordWrap(false);
    hide();
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
}

void board_note::show_note(const QString& text, int milliseconds)
{
    const QWidget& window = *parentWidget();
    // Sized with the view: the board's 640 pixels wide at 100 %.
    const double zoom = window.width() / 640.0;
    setStyleSheet(QStringLiteral("QLabel { background: rgba(20, 24, 40, 220); color: white; border: 1px solid #c8d0e0;"
                                 " border-radius: %1px; padding: %2px %3px; font-size: %4px; }")
                      .arg(std::max(3, int(6 * zoom)))
                      .arg(int(6 * zoom))
                      .arg(int(12 * zoom))
                      .arg(std::max(11, int(13 * zoom))));
    setText(text);
    setMaximumWidth(window.width() * 3 / 4);
    adjustSize();
    // Centred over the lower part of the opcode grid, clear of the display and the keys' legends.
    move((window.width() - width()) / 2 - int(window.width() * 0.12), window.height() - height() - int(24 * zoom));
    raise();
    show();
    timer_.start(milliseconds);
}

} // namespace tavelin
