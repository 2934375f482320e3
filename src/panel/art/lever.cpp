#include "panel/art/lever.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

namespace tavelin {

namespace {

// The bat pointing up from the centre of the nut, in the 23 x 21 picture: narrow at the nut, wider
// toward the rounded tip.
QPainterPath bat_path()
{
    QPainterPath bat;
    bat.moveTo(10.0, 10.5);
    bat.lineTo(9.0, 3.5);
    bat.arcTo(QRectF(8.6, 0.6, 5.8, 5.2), 180.0, -180.0);
    bat.lineTo(13.0, 10.5);
    bat.closeSubpath();
    return bat;
}

void paint_nut(QPainter& painter, QPointF centre)
{
    QRadialGradient ring(centre + QPointF(-1.5, -1.5), 7.0);
    ring.setColorAt(0.0, QColor(235, 238, 242));
    ring.setColorAt(0.6, QColor(150, 155, 165));
    ring.setColorAt(1.0, QColor(70, 74, 84));
    painter.setPen(QPen(QColor(30, 32, 40), 0.8));
    painter.setBrush(ring);
    painter.drawEllipse(centre, 6.2, 6.2);

    painter.setPen(QPen(QColor(60, 64, 72), 0.6));
    painter.setBrush(QColor(110, 115, 125));
    painter.drawEllipse(centre, 3.6, 3.6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(25, 27, 32));
    painter.drawEllipse(centre, 2.2, 2.2);
}

} // namespace

void paint_lever(QPainter& painter, const QRect& rect, bool up)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.topLeft());
    painter.scale(rect.width() / double(lever_width), rect.height() / double(lever_height));

    const QPointF centre(11.5, 10.5);
    // The down bat is the up bat mirrored top to bottom about the nut; the light stays top left.
    const QPainterPath bat = up ? bat_path() : QTransform(1, 0, 0, -1, 0, lever_height).map(bat_path());

    // Shadow of the bat on the board, a little to the right.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 90));
    painter.drawPath(bat.translated(1.3, 0.8));

    paint_nut(painter, centre);

    QLinearGradient chrome(8.5, 0.0, 14.5, 0.0);
    chrome.setColorAt(0.0, QColor(90, 95, 105));
    chrome.setColorAt(0.35, QColor(250, 252, 255));
    chrome.setColorAt(0.7, QColor(170, 175, 185));
    chrome.setColorAt(1.0, QColor(80, 84, 94));
    painter.setPen(QPen(QColor(35, 38, 46), 0.6));
    painter.setBrush(chrome);
    painter.drawPath(bat);

    // The bat's base disappears into the nut's hole.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(25, 27, 32, 160));
    painter.drawEllipse(centre, 1.8, 1.4);

    painter.restore();
}

} // namespace tavelin
