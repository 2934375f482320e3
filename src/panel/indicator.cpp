#include "panel/indicator.h"

#include <array>

#include <QPainter>

#include "panel/art/panel_colours.h"
#include "panel/art/panel_layout.h"
#include "panel/art/shape.h"
#include "panel/art/zoom.h"

namespace tavelin {

namespace {

struct segment_shape {
    layout::twips_rect place; // relative to the top left corner of the digit
    bool filled;              // the point is an outline only; at its size the outline covers it all
};

// Segments a to h in bit order. In pixels (twips / 15, nearest): a 3,1 10x2; b 13,3 2x10;
// c 13,15 2x10; d 3,25 10x2; e 1,15 2x10; f 1,3 2x10; g 3,13 10x2; h 16,27 2x4.
constexpr std::array<segment_shape, 8> segments{{
    {{50, 20, 150, 30}, true},   // a: top bar
    {{200, 50, 30, 150}, true},  // b: upper right bar
    {{200, 230, 30, 150}, true}, // c: lower right bar
    {{50, 380, 150, 30}, true},  // d: bottom bar
    {{20, 230, 30, 150}, true},  // e: lower left bar
    {{20, 50, 30, 150}, true},   // f: upper left bar
    {{50, 200, 150, 30}, true},  // g: middle bar
    {{240, 410, 30, 60}, false}, // h: decimal point, right of the bottom bar
}};

int hex_value(QChar c) noexcept
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

} // namespace

indicator::indicator(QWidget* parent) : QWidget(parent), code_(QStringLiteral("00"))
{
    setFixedSize(layout::pixels(layout::indicator_size).size());
    setAttribute(Qt::WA_OpaquePaintEvent); // paintEvent covers every pixel
}

std::uint8_t indicator::lit_segments(const QString& stored_code) noexcept
{
    if (stored_code.size() != 2) return 0;
    const int high = hex_value(stored_code[0]);
    const int low = hex_value(stored_code[1]);
    if (high < 0 || low < 0) return 0;
    return static_cast<std::uint8_t>(high * 16 + low);
}

void indicator::setCode(const QString& newvalue)
{
    QString padded = newvalue.toUpper();
    if (padded.isEmpty())
        padded = QStringLiteral("00");
    else if (padded.size() == 1)
        padded.prepend(QLatin1Char('0'));
    if (padded == code_) return;

    const bool changed = lit_segments(padded) != lit_segments(code_);
    code_ = std::move(padded);
    if (!changed) return;
    if (repaint_request_)
        repaint_request_();
    else
        update();
}

void indicator::set_repaint_request(std::function<void()> request) { repaint_request_ = std::move(request); }

void indicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    scale_to_logical(painter, *this);
    painter.fillRect(logical_rect(*this), colours::indicator_face);

    const std::uint8_t lit = lit_segments(code_);
    for (std::size_t bit = 0; bit < segments.size(); ++bit) {
        const QColor colour = (lit >> bit) & 1U ? colours::lit_red : colours::dark_red;
        const segment_shape& s = segments[bit];
        paint_shape(painter, layout::pixels(s.place), colour, s.filled ? std::optional(colour) : std::nullopt);
    }
}

} // namespace tavelin
