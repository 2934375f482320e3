#pragma once

// A label for a field that changes while a program runs: as large as the longest text it has shown,
// fixed at that size and opaque, so a new text repaints the label alone. A label that changes its
// size with its text lays the whole window out again, and a see-through one repaints the frame
// around it, on every refresh. Meant for the fixed-pitch fields, where the length gives the width.
// While its text is not selectable it draws the texts it has laid out before.

#include <QLabel>

#include "inspector/laid_out_texts.h"

namespace tavelin::inspector {

class steady_label : public QLabel {
    Q_OBJECT

public:
    explicit steady_label(QWidget* parent = nullptr);

    // Shows the text; the label grows, once, when it is longer than every text before it.
    void show_text(const QString& text);
    // The text selectable with the mouse, for copying, while the board is still. A selectable label
    // lays its text out anew and asks for a second repaint whenever it paints, so not during a run.
    void allow_selection(bool allowed);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qsizetype longest_ = -1;
    laid_out_texts texts_;
};

} // namespace tavelin::inspector
