/*
 * Paints a field from its own store of laid-out texts, or leaves the painting to QLabel while the
 * text is selectable or empty. allow_selection() thereby chooses the path paintEvent() takes.
 */
#include "inspector/steady_label.h"

#include <QPainter>

namespace tavelin::inspector {

steady_label::steady_label(QWidget* parent) : QLabel(parent) { setAutoFillBackground(true); }

void steady_label::show_text(const QString& text)
{
    // longest_ starts at -1, so even an empty first text fixes a size.
    if (text.size() > longest_) {
        longest_ = text.size();
        // Lifts the limits that setFixedSize() set for a shorter text, before the new size is
        // measured.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setText(text);
        setFixedSize(sizeHint());
        return;
    }
    if (text != this->text()) setText(text);
}

void steady_label::paintEvent(QPaintEvent* event)
{
    if (textInteractionFlags() != Qt::NoTextInteraction || text().isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    // Where the label puts a line of plain text: at the left, centred in the height.
    const QRect room = contentsRect();
    const QStaticText laid = texts_.get(text(), font());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    // In a room 20 high, a text 14 high starts 3 below the top.
    painter.drawStaticText(QPointF(room.left(), room.top() + (room.height() - laid.size().height()) / 2), laid);
}

void steady_label::allow_selection(bool allowed)
{
    const Qt::TextInteractionFlags flags = allowed ? Qt::TextSelectableByMouse : Qt::NoTextInteraction;
    if (textInteractionFlags() != flags) setTextInteractionFlags(flags);
}

} // namespace tavelin::inspector
