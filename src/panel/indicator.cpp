#include "indicator.h"

#include <QPainter>

namespace tavelin {

namespace {

// Segments a..g and the point h in pixels, in the order of bits 0..7 of the code.
constexpr QRect segments[8] = {
    {3, 1, 10, 2}, {13, 3, 2, 10}, {13, 15, 2, 10}, {3, 25, 10, 2},
    {1, 15, 2, 10}, {1, 3, 2, 10}, {3, 13, 10, 2}, {16, 27, 2, 4},
};

} // namespace

indicator::indicator(QWidget* parent) : QWidget(parent)
{
    setFixedSize(19, 33);
}

void indicator::setCode(const QString& newvalue)
{
    QString code = newvalue.isEmpty() ? QStringLiteral("00") : newvalue;
    if (code.size() == 1) code.prepend(QLatin1Char('0'));
    code_ = code.toUpper();
}

void indicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(64, 0, 0));
    bool ok = false;
    const int bits = code_.toInt(&ok, 16);
    for (int bit = 0; bit < 8; ++bit)
        painter.fillRect(segments[bit], ok && (bits >> bit & 1) ? QColor(255, 0, 0) : QColor(128, 0, 0));
}

} // namespace tavelin
