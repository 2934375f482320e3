/*
 * Shows a grid of texts and keeps, beside the items, the text the owner last gave each cell. The
 * owner's calls raise filling_ while they touch an item, so on_item_changed passes on only changes
 * made elsewhere, and of those only a text that differs from the kept one. An edit leaves the kept
 * text alone: the owner then either calls show_text with the new text or refuse, which writes the
 * kept one back.
 */
#include "inspector/hex_table.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QTimer>
#include <QToolTip>

#include "inspector/cell_painter.h"

namespace tavelin::inspector {

// The kept texts are sized once, here; state_text relies on the row and column counts staying as
// given.
hex_table::hex_table(int rows, int columns, QWidget* parent)
    : QTableWidget(rows, columns, parent),
      state_texts_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns))
{
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setItemDelegate(new cell_painter(this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Measured from the font set above, so the font has to come first.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    connect(this, &QTableWidget::itemChanged, this, &hex_table::on_item_changed);
}

void hex_table::show_text(int row, int column, const QString& text)
{
    QTableWidgetItem* cell = item(row, column);
    filling_ = true;
    if (!cell) {
        cell = new QTableWidgetItem(text);
        // Without the editable flag: a new cell is read only until set_editable is called for it.
        cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        cell->setTextAlignment(Qt::AlignCenter);
        setItem(row, column, cell);
    } else if (cell->text() != text) {
        cell->setText(text);
    }
    // Kept even when the item already reads the same: after a typed 3E the item says 3E while the
    // kept text is still the old one.
    state_text(row, column) = text;
    filling_ = false;
}

QString& hex_table::state_text(int row, int column)
{
    // Row by row: with 16 columns, row 2, column 3 is 2 * 16 + 3 = 35.
    return state_texts_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columnCount()) +
                        static_cast<std::size_t>(column)];
}

void hex_table::set_background(int row, int column, const QBrush& brush)
{
    QTableWidgetItem* cell = item(row, column);
    if (!cell) return;
    filling_ = true;
    cell->setBackground(brush);
    filling_ = false;
}

void hex_table::set_editable(int row, int column, bool editable)
{
    QTableWidgetItem* cell = item(row, column);
    if (!cell) return;
    filling_ = true;
    cell->setFlags(editable ? cell->flags() | Qt::ItemIsEditable : cell->flags() & ~Qt::ItemIsEditable);
    filling_ = false;
}

void hex_table::allow_edits(bool allowed)
{
    const EditTriggers triggers = allowed ? EditTriggers(DoubleClicked | EditKeyPressed) : EditTriggers(NoEditTriggers);
    if (editTriggers() != triggers) setEditTriggers(triggers);
}

void hex_table::refuse(int row, int column, const QString& reason)
{
    last_refusal_ = reason;
    QTableWidgetItem* cell = item(row, column);
    if (!cell) return;
    filling_ = true;
    cell->setText(state_text(row, column));
    filling_ = false;
    // An edit is refused while its editor is still open: closing it right after gives the focus back
    // to the table, and every focus change hides a tooltip at once. The note waits for that.
    QTimer::singleShot(0, this, [this, row, column, reason] {
        // Looked up again because the item may be gone by now; a newer refusal with another reason
        // drops this note.
        const QTableWidgetItem* refused = item(row, column);
        if (!refused || reason != last_refusal_) return;
        const QRect place = visualItemRect(refused);
        QToolTip::showText(viewport()->mapToGlobal(place.bottomLeft()), reason, viewport(), place, 5000);
    });
}

void hex_table::on_item_changed(QTableWidgetItem* cell)
{
    // Only a text that differs from the state's is an edit; any other change of the item (a colour, a
    // flag) is the owner's.
    if (filling_ || cell->text() == state_text(cell->row(), cell->column())) return;
    emit edited(cell->row(), cell->column(), cell->text());
}

} // namespace tavelin::inspector
