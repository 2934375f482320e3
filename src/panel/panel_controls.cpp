#include "panel_controls.h"

#include <QMouseEvent>
#include <QPainter>

#include "panel/art/lamp.h"
#include "panel/art/lever.h"
#include "panel/art/zoom.h"

namespace tavelin {

namespace {

// Laid over the white key while it is held: the face goes a light grey, the legend a deeper red.
constexpr QColor held_shade{0, 0, 0, 48};

} // namespace

void key_area::press()
{
    // Shaded before the handler runs: a press of the run key only returns when the program has ended.
    set_held(true);
    emit pressed();
}

void key_area::release()
{
    set_held(false);
    emit released();
}

void key_area::set_held(bool held)
{
    if (held == held_) return;
    held_ = held;
    update();
}

void key_area::paintEvent(QPaintEvent*)
{
    if (!held_) return;
    QPainter painter(this);
    painter.fillRect(rect(), held_shade);
}

void key_area::mousePressEvent(QMouseEvent*) { press(); }

void key_area::mouseDoubleClickEvent(QMouseEvent*)
{
    press(); // the toolkit turns the second press of a double click into this event
}

void key_area::mouseReleaseEvent(QMouseEvent*) { release(); }

lamp_light::lamp_light(QWidget* parent) : QWidget(parent)
{
    // The lamp paints every pixel of its square, so the board behind it need not be painted first: a
    // lamp that follows a flag during a run then costs microseconds, not a repaint of the board.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool lamp_light::set_lit(bool lit)
{
    if (lit == lit_) return false;
    lit_ = lit;
    return true;
}

void lamp_light::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    scale_to_logical(painter, *this);
    paint_lamp(painter, logical_rect(*this), lit_);
}

lever_image::lever_image(bool up, QWidget* parent) : QWidget(parent), up_(up) {}

void lever_image::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    scale_to_logical(painter, *this);
    paint_lever(painter, logical_rect(*this), up_);
}

void lever_image::mousePressEvent(QMouseEvent*) { emit pressed(); }

void lever_image::mouseDoubleClickEvent(QMouseEvent*) { emit pressed(); }

} // namespace tavelin
