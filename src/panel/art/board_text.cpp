#include "panel/art/board_text.h"

#include <QFontMetricsF>
#include <QPainter>

namespace tavelin::board_text {

QFont font(const style& s)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStretch(QFont::Unstretched);
    f.setPixelSize(s.pixel_size);
    f.setBold(s.bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    if (s.letter_spacing != 0.0) f.setLetterSpacing(QFont::AbsoluteSpacing, s.letter_spacing);
    return f;
}

void draw(QPainter& painter, const QRectF& box, int flags, const QString& text, const style& s)
{
    painter.save();
    painter.setFont(font(s));
    // Squeeze about the box's left edge: the box is widened by the same factor, so the alignment
    // inside the box is kept.
    painter.translate(box.left(), 0.0);
    painter.scale(s.squeeze, 1.0);
    painter.drawText(QRectF(0.0, box.top(), box.width() / s.squeeze, box.height()), flags, text);
    painter.restore();
}

double width(const QString& text, const style& s) { return QFontMetricsF(font(s)).horizontalAdvance(text) * s.squeeze; }

} // namespace tavelin::board_text
