#include "inspector/code_pane.h"

#include <algorithm>

#include <QFont>
#include <QFontDatabase>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPalette>

#include "inspector/board_notes.h"
#include "inspector/cell_painter.h"
#include "inspector/view/machine_view.h"
#include "inspector/view/named_code.h"
#include "processor/disassembler.h"

namespace tavelin::inspector {

namespace {

constexpr int margin_column = 0;
constexpr int line_column = 1;
constexpr int note_column = 2;
constexpr int lines_before_anchor = 4;
constexpr int keep_lines_after_anchor = 4; // the anchor this close to the end lays the lines out again
constexpr std::int32_t max_instruction_length = 3;

const QColor stop_colour(200, 0, 0);
const QColor marked_colour(255, 240, 170);

QTableWidgetItem* new_item()
{
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

code_pane::code_pane(QWidget* parent) : QTableWidget(lines, 3, parent)
{
    setObjectName(QStringLiteral("code"));
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    painter_ = new cell_painter(this);
    setItemDelegate(painter_);
    setHorizontalHeaderLabels({QString(), tr("Code"), tr("On this board")});
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(line_height());
    horizontalHeader()->setSectionResizeMode(margin_column, QHeaderView::Fixed);
    horizontalHeader()->resizeSection(margin_column, fontMetrics().horizontalAdvance(QStringLiteral("● ▶")) + 10);
    plain_line_width_ = fontMetrics().horizontalAdvance(QStringLiteral("8202  06 07 83  MVI B,0FFH ")) + 8;
    horizontalHeader()->resizeSection(line_column, plain_line_width_);
    // The notes take the rest of the width (fit_note_column), and one longer than its column wraps onto
    // more lines of its row.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column != note_column) {
            fit_note_column();
            return;
        }
        for (int row = 0; row < lines; ++row) fit_row(row);
    });
    // The header keeps a selection of its own: sharing the table's, it would repaint at every move of
    // the cursor, through the style's pixmap cache (whose timer makes every pump of a run dearer).
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSelectionModel(new QItemSelectionModel(model(), this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // The cursor as a light band, so the breakpoint mark and the line at Next stay readable under it.
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, QColor(190, 215, 245));
    colours.setColor(QPalette::HighlightedText, colours.color(QPalette::Text));
    setPalette(colours);
    for (int row = 0; row < lines; ++row) {
        for (int column = 0; column < 3; ++column) setItem(row, column, new_item());
        item(row, margin_column)->setForeground(QBrush(stop_colour));
    }
    shown_.resize(lines);
}

void code_pane::forget_shown()
{
    addresses_.clear();
    decoded_cells_.clear();
    last_anchor_ = -1;
    gone_to_ = -1;
    for (auto& line : shown_) line.valid = false;
}

void code_pane::go_to(const machine_state& m, const breakpoint_set& stops, std::int32_t address)
{
    if (address < memory_first || address > memory_last) return;
    addresses_ = code_addresses(m, address, lines_before_anchor, lines);
    remember_cells(m);
    for (auto& line : shown_) line.valid = false;
    gone_to_ = address;
    last_anchor_ = code_anchor(m); // the anchor has not moved: the lines stay
    refresh(m, stops);
    place_cursor(address);
}

void code_pane::set_program(const assembler::line_map* program)
{
    program_ = program;
    forget_shown();
    // Room for the label column and an operand's name with its word beside it (a fixed font).
    const int extra_chars = program_ == nullptr ? 0 : static_cast<int>(2 * program_->longest_label()) + 10;
    horizontalHeader()->resizeSection(line_column, plain_line_width_ +
                                                       extra_chars * fontMetrics().horizontalAdvance(QLatin1Char('0')));
}

void code_pane::refresh(const machine_state& m, const breakpoint_set& stops)
{
    const std::int32_t anchor = code_anchor(m);
    const std::int32_t cursor = cursor_address();
    // The lines are decoded again only when a cell under them changed: during a run most refreshes
    // only move the mark.
    bool decoded = false;
    if (!addresses_.empty() && !cells_unchanged(m)) {
        addresses_ = code_from(m, addresses_.front(), lines);
        decoded = true;
    }
    // Lines the student went to stay until Next moves between steps and runs.
    if (gone_to_ >= 0 && !running(m) && anchor != last_anchor_) gone_to_ = -1;
    if (!addresses_.empty() && gone_to_ < 0) {
        // Between steps the lines move on before the anchor nears their end, so what comes next stays
        // in sight; during a run they stay while the anchor is among them, or a loop near their end
        // would lay them out again at every refresh.
        const auto found = std::find(addresses_.begin(), addresses_.end(), anchor);
        const auto index = found - addresses_.begin();
        const auto last_kept =
            static_cast<std::ptrdiff_t>(addresses_.size()) - (running(m) ? 1 : keep_lines_after_anchor);
        if (found == addresses_.end() || index > last_kept) addresses_.clear();
    }
    if (addresses_.empty() && anchor >= memory_first && anchor <= memory_last) {
        addresses_ = code_addresses(m, anchor, lines_before_anchor, lines);
        decoded = true;
    }
    if (decoded) remember_cells(m);
    marked_ = anchor;

    for (int row = 0; row < lines; ++row) {
        const shown_line& old = shown_[static_cast<std::size_t>(row)];
        shown_line line;
        if (row < static_cast<int>(addresses_.size())) {
            const std::int32_t address = addresses_[static_cast<std::size_t>(row)];
            if (!decoded && old.valid) {
                line.line = old.line;
                line.note = old.note;
            } else {
                const disassembly d = disassemble_at(m, address);
                line.line = program_ != nullptr ? named_code_line(m, address, d, *program_) : code_line(m, address, d);
                line.note = translated_note(d);
            }
            line.stop = stops.contains(address);
            line.marked = address == anchor;
        }
        line.valid = true;
        show_line(row, line);
    }
    // The cursor follows Next when it moves between runs and steps, and stays where the student put
    // it otherwise (also while a program runs, so F9 finds the line it was on).
    const bool follow = !running(m) && anchor != last_anchor_;
    last_anchor_ = anchor;
    if (gone_to_ >= 0) {
        if (cursor < 0 || !place_cursor(cursor)) place_cursor(gone_to_);
        return;
    }
    if (follow || cursor < 0 || !place_cursor(cursor)) place_cursor(anchor);
}

void code_pane::remember_cells(const machine_state& m)
{
    decoded_cells_.clear();
    if (addresses_.empty()) return;
    decoded_first_ = addresses_.front();
    const std::int32_t end = std::min(addresses_.back() + max_instruction_length, memory_last + 1);
    for (std::int32_t address = decoded_first_; address < end; ++address)
        decoded_cells_.emplace_back(m.memory[static_cast<std::size_t>(address - memory_first)]);
}

bool code_pane::cells_unchanged(const machine_state& m) const
{
    if (decoded_cells_.empty() || decoded_first_ != addresses_.front()) return false;
    for (std::size_t i = 0; i < decoded_cells_.size(); ++i)
        if (decoded_cells_[i] != m.memory[static_cast<std::size_t>(decoded_first_ - memory_first) + i]) return false;
    return true;
}

void code_pane::show_line(int row, const shown_line& line)
{
    // Only what changed: during a run a refresh moves the mark from one line to another.
    shown_line& old = shown_[static_cast<std::size_t>(row)];
    const bool fresh = !old.valid;
    if (fresh || old.stop != line.stop || old.marked != line.marked)
        item(row, margin_column)
            ->setText(QString(line.stop ? QStringLiteral("●") : QStringLiteral(" ")) + QStringLiteral(" ") +
                      (line.marked ? QStringLiteral("▶") : QStringLiteral(" ")));
    if (fresh || old.line != line.line) item(row, line_column)->setText(QString::fromStdString(line.line));
    if (fresh || old.note != line.note) {
        item(row, note_column)->setText(line.note);
        fit_row(row);
    }
    if (fresh || old.marked != line.marked) {
        QFont font = this->font();
        font.setBold(line.marked);
        for (int column = 0; column < 3; ++column) {
            item(row, column)->setFont(font);
            item(row, column)->setBackground(line.marked ? QBrush(marked_colour) : QBrush());
        }
    }
    old = line;
}

void code_pane::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    fit_note_column();
}

void code_pane::fit_note_column()
{
    const int rest = viewport()->width() - columnWidth(margin_column) - columnWidth(line_column);
    // Never so narrow that a note takes more than a few lines: below that the pane scrolls sideways.
    constexpr int fewest_characters = 20;
    const int width = std::max(fontMetrics().averageCharWidth() * fewest_characters + 8, rest);
    if (columnWidth(note_column) != width) setColumnWidth(note_column, width);
}

int code_pane::line_height() const { return fontMetrics().height() + 4; }

void code_pane::fit_row(int row)
{
    const QString note = item(row, note_column)->text();
    int height = line_height();
    if (!note.isEmpty()) {
        // Measured in the bold of the line at Next, the widest the note is shown in: the row keeps its
        // height as the mark moves.
        QFont bold = font();
        bold.setBold(true);
        const QSize wrapped = painter_->wrapped_size(note, bold, columnWidth(note_column), this);
        height = std::max(height, wrapped.height() + 4);
    }
    if (rowHeight(row) != height) verticalHeader()->resizeSection(row, height);
}

std::int32_t code_pane::cursor_address() const
{
    const int row = currentRow();
    if (row < 0 || row >= static_cast<int>(addresses_.size())) return -1;
    return addresses_[static_cast<std::size_t>(row)];
}

bool code_pane::place_cursor(std::int32_t address)
{
    const auto found = std::find(addresses_.begin(), addresses_.end(), address);
    if (found == addresses_.end()) return false;
    const int row = static_cast<int>(found - addresses_.begin());
    if (currentRow() != row) setCurrentCell(row, line_column);
    return true;
}

QString code_pane::line_text(std::int32_t address) const
{
    const auto found = std::find(addresses_.begin(), addresses_.end(), address);
    if (found == addresses_.end()) return {};
    const int row = static_cast<int>(found - addresses_.begin());
    QString text = item(row, line_column)->text();
    const QString note = item(row, note_column)->text();
    if (!note.isEmpty()) text += QStringLiteral("  ; ") + note;
    return text;
}

} // namespace tavelin::inspector
