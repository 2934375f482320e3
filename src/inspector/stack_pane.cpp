/*
 * Fills a fixed table of eight rows, one for each stack word, with the addresses of its two cells
 * and its value. The constructor creates every item, and refresh() then sets texts only in rows
 * whose joined text differs from the one kept in shown_.
 */
#include "inspector/stack_pane.h"

#include <QFontDatabase>
#include <QHeaderView>

#include "machine/hex_text.h"
#include "inspector/cell_painter.h"
#include "inspector/view/machine_view.h"

namespace tavelin::inspector {

stack_pane::stack_pane(QWidget* parent) : QTableWidget(words, 2, parent)
{
    setObjectName(QStringLiteral("stack"));
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setItemDelegate(new cell_painter(this));
    setHorizontalHeaderLabels({tr("Cells"), tr("Word")});
    QStringList offsets;
    // The label names the first cell of the word: SP+1 for row 0, SP+3 for row 1, up to SP+15 for
    // row 7.
    for (int k = 0; k < words; ++k) offsets << QStringLiteral("SP+%1").arg(1 + 2 * k);
    setVerticalHeaderLabels(offsets);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setStretchLastSection(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    for (int row = 0; row < words; ++row)
        for (int column = 0; column < 2; ++column) {
            // refresh() uses item() without a test for null, so every cell needs its item from the
            // start.
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled);
            setItem(row, column, item);
        }
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMinimumHeight(horizontalHeader()->sizeHint().height() + words * verticalHeader()->defaultSectionSize() +
                     2 * frameWidth());
    forget_shown();
}

// Also gives shown_ its eight entries, which refresh() indexes. The marker differs even from the
// empty text of a row without a word, so such rows are written too.
void stack_pane::forget_shown() { shown_.assign(words, std::string(1, '\x01')); }

void stack_pane::refresh(const machine_state& m)
{
    const std::vector<stack_word> stack = stack_words(m, words);
    for (int row = 0; row < words; ++row) {
        std::string cells, value;
        // When there are fewer words than rows, the rest get empty texts, which clears a word
        // shown there before.
        if (row < static_cast<int>(stack.size())) {
            const stack_word& word = stack[static_cast<std::size_t>(row)];
            cells = hex_width(word.address, 4) + " " + hex_width(word.address + 1, 4);
            value = word.value;
        }
        std::string& shown = shown_[static_cast<std::size_t>(row)];
        if (shown == cells + value) continue;
        shown = cells + value;
        item(row, 0)->setText(QString::fromStdString(cells));
        item(row, 1)->setText(QString::fromStdString(value));
    }
}

} // namespace tavelin::inspector
