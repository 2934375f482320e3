#include "inspector/memory_pane.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QScrollBar>

#include "machine/hex_text.h"
#include "inspector/view/machine_view.h"

namespace tavelin::inspector {

namespace {

constexpr int columns = 16;
constexpr int rows = memory_size / columns;
const QColor changed_colour(255, 230, 120);
const QColor buffer_colour(205, 225, 255);

bool in_display_buffer(std::size_t index)
{
    const auto first = static_cast<std::size_t>(display_buffer_first - memory_first);
    return index >= first && index < first + display_buffer_size;
}

QBrush background(std::size_t index, bool changed)
{
    if (changed) return QBrush(changed_colour);
    if (in_display_buffer(index)) return QBrush(buffer_colour);
    return QBrush();
}

} // namespace

memory_pane::memory_pane(QWidget* parent) : hex_table(rows, columns, parent)
{
    setObjectName(QStringLiteral("memory"));
    QStringList row_names;
    for (int row = 0; row < rows; ++row)
        row_names << QString::fromStdString(hex_width(memory_first + row * columns, 4));
    setVerticalHeaderLabels(row_names);
    QStringList column_names;
    for (int column = 0; column < columns; ++column) column_names << QString(QLatin1Char("0123456789ABCDEF"[column]));
    setHorizontalHeaderLabels(column_names);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(fontMetrics().horizontalAdvance(QStringLiteral("000")) + 6);
    setMinimumWidth(verticalHeader()->sizeHint().width() + columns * horizontalHeader()->defaultSectionSize() +
                    verticalScrollBar()->sizeHint().width() + 2 * frameWidth() + 4);
    forget_shown();
    // Any scrolling the student does (the bar, the wheel, the keys that move the current cell) lets the
    // written cell go; the pane's own scrolling and a new size of the window do not.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!scrolling_) user_scrolled_ = true;
    });
}

void memory_pane::resizeEvent(QResizeEvent* event)
{
    scrolling_ = true;
    hex_table::resizeEvent(event);
    scrolling_ = false;
}

std::int32_t memory_pane::address_of(int row, int column) { return memory_first + row * columns + column; }

void memory_pane::forget_shown()
{
    shown_.fill(std::nullopt);
    followed_ = -1;
}

void memory_pane::remember_before_execution(const machine_state& m)
{
    before_ = m.memory;
    have_before_ = true;
    executed_ = true;
}

void memory_pane::forget_execution()
{
    have_before_ = false;
    executed_ = false;
    written_ = -1;
}

void memory_pane::go_to(std::int32_t address)
{
    if (address < memory_first || address > memory_last) return;
    const int index = address - memory_first;
    scrollToItem(item(index / columns, index % columns), QAbstractItemView::PositionAtCenter);
    setCurrentCell(index / columns, index % columns);
    user_scrolled_ = true;
}

void memory_pane::scroll_to(std::int32_t address, ScrollHint hint)
{
    const int index = address - memory_first;
    scrolling_ = true;
    scrollToItem(item(index / columns, index % columns), hint);
    scrolling_ = false;
}

std::int32_t memory_pane::lowest_written() const
{
    for (std::size_t i = 0; i < changed_.size(); ++i)
        if (changed_[i] && !in_display_buffer(i)) return memory_first + static_cast<std::int32_t>(i);
    return -1;
}

bool memory_pane::highlighted(std::int32_t address) const
{
    if (address < memory_first || address > memory_last) return false;
    return changed_[static_cast<std::size_t>(address - memory_first)];
}

void memory_pane::refresh(const machine_state& m)
{
    // The row of Next in sight whenever Next moves between steps and runs.
    const std::int32_t next = running(m) ? -1 : next_address(m);
    const bool follow = next != followed_ && next >= memory_first && next <= memory_last;
    for (std::size_t i = 0; i < m.memory.size(); ++i) {
        const cell_text now = m.memory[i];
        const int row = static_cast<int>(i) / columns;
        const int column = static_cast<int>(i) % columns;
        if (shown_[i] != now) {
            const bool first = item(row, column) == nullptr;
            shown_[i] = now;
            show_text(row, column, QString::fromLatin1(now.view().data(), static_cast<qsizetype>(now.size())));
            if (first) {
                set_editable(row, column, true);
                set_background(row, column, background(i, changed_[i]));
            }
        }
        const bool changed = have_before_ && now != before_[i];
        if (changed != changed_[i]) {
            changed_[i] = changed;
            set_background(row, column, background(i, changed));
        }
    }
    // After a step or a run that wrote memory, its cell is the one to keep in sight.
    bool wrote = false;
    if (executed_ && !running(m)) {
        executed_ = false;
        // Another cell written brings it into sight, also after the student scrolled away from the
        // one before; the same cell written again does not undo their scrolling.
        if (const std::int32_t cell = lowest_written(); cell >= 0 && cell != written_) {
            wrote = true;
            written_ = cell;
            user_scrolled_ = false;
        }
    }
    const bool keep_written = written_ >= 0 && !user_scrolled_;
    if (follow) {
        followed_ = next;
        // With a written cell to keep, Next's row comes into sight only as far as it must.
        scroll_to(next, keep_written ? QAbstractItemView::EnsureVisible : QAbstractItemView::PositionAtCenter);
    }
    if (keep_written && (follow || wrote)) scroll_to(written_, QAbstractItemView::EnsureVisible);
}

} // namespace tavelin::inspector
