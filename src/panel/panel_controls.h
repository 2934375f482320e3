#pragma once

// The small controls laid over the board picture: the transparent key areas, the lamps and the lever
// images of the two switches.

#include <QWidget>

namespace tavelin {

// A transparent area over one key of the picture. Every press counts, also the second press of a quick
// double click; the release comes to the area that was pressed wherever the pointer is by then. While
// held, by the mouse or by the PC keyboard, it lays a light shade over the painted key.
class key_area : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // A press and a release from any source: the mouse handlers below and the PC keyboard.
    void press();
    void release();
    bool held() const { return held_; }

signals:
    void pressed();
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void set_held(bool held);

    bool held_ = false;
};

// A square lamp, lit red or dark red.
class lamp_light : public QWidget {
    Q_OBJECT

public:
    explicit lamp_light(QWidget* parent = nullptr);

    bool lit() const { return lit_; }
    // Stores the state and tells whether it changed; the owner schedules the repaint.
    bool set_lit(bool lit);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool lit_ = false;
};

// The picture of a toggle lever pointing up or down, reporting a press of any mouse button.
class lever_image : public QWidget {
    Q_OBJECT

public:
    lever_image(bool up, QWidget* parent);

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool up_;
};

} // namespace tavelin
