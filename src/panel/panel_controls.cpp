#include "panel_controls.h"

#include <QMouseEvent>
#include <QPainter>

#include "lamp.h"
#include "lever.h"

namespace tavelin {

void key_area::mousePressEvent(QMouseEvent*)
{
    emit pressed();
}

void key_area::mouseDoubleClickEvent(QMouseEvent*)
{
    emit pressed(); // the toolkit turns the second press of a double click into this event
}

void key_area::mouseReleaseEvent(QMouseEvent*)
{
    emit released();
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
    paint_lamp(painter, rect(), lit_);
}

lever_image::lever_image(bool up, QWidget* parent) : QWidget(parent), up_(up) {}

void lever_image::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint_lever(painter, rect(), up_);
}

void lever_image::mousePressEvent(QMouseEvent*)
{
    emit pressed();
}

void lever_image::mouseDoubleClickEvent(QMouseEvent*)
{
    emit pressed();
}

} // namespace tavelin
