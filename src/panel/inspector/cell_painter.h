#pragma once

// Paints the cells of the inspector's tables: the item's background (or the selection), its text in
// its font, colour and alignment, and the focus frame. The style's own item painting lays every text
// out again on every repaint and is many times dearer; while a program runs, the changed cells of the
// open inspector are repainted twenty times a second, so a cell here draws a text laid out once and
// kept. It paints nothing through the style's pixmap cache either, whose flush timer would make every
// event pump of the run dearer. Editing stays the standard delegate's.

#include <QStyledItemDelegate>

#include "panel/inspector/laid_out_texts.h"

namespace tavelin::inspector {

class cell_painter : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The size of a text wrapped to the room of a cell `cell_width` wide, as a cell tall enough for it
    // paints it: a text too long for one line wraps when its row has room for more, else it is cut.
    QSize wrapped_size(const QString& text, const QFont& font, int cell_width, const QWidget* view) const;

private:
    mutable laid_out_texts texts_;
};

} // namespace tavelin::inspector
