/*
 * A plain text editor with a margin for line numbers and marks, and with problems underlined in
 * the text. Line marks and problems arrive separately, but both end in apply_selections, which
 * builds the one list of extra selections the base class holds. The margin keeps no data: it calls
 * back into the view to paint, and the view's update requests scroll or refresh it. Lines and
 * columns are counted from 1 and in characters, and are converted to blocks and QString positions
 * just before use.
 */
#include "editor/source_view.h"

#include <algorithm>

#include <QEvent>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QPainter>
#include <QTextBlock>
#include <QToolTip>

namespace tavelin {

namespace {

// Only a surface to paint on: its width and contents come from the view, which as its Qt parent
// also deletes it.
class line_number_margin : public QWidget {
public:
    explicit line_number_margin(source_view* view) : QWidget(view), view_(view) {}
    QSize sizeHint() const override { return {view_->line_number_width(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { view_->paint_line_numbers(event); }

private:
    source_view* view_;
};

// The inspector's colours for the same marks, grey while the text no longer matches the program.
const QColor breakpoint_colour(200, 0, 0);
const QColor next_colour(255, 240, 170);
const QColor stale_mark_colour(150, 150, 150);
const QColor stale_next_colour(228, 228, 228);

// A column (characters, 1-based) of a block as a position in its QString.
int position_in(const QTextBlock& block, int column)
{
    // Walks character by character because a surrogate pair takes two places. Column 1 gives 0,
    // and a column past the end stops at the end of the text.
    const QString text = block.text();
    int at = 0;
    for (int c = 1; c < column && at < text.size(); ++c) at += text[at].isHighSurrogate() ? 2 : 1;
    return at;
}

} // namespace

source_view::source_view(QWidget* parent) : QPlainTextEdit(parent), margin_(new line_number_margin(this))
{
    setObjectName(QStringLiteral("source"));
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab stops are eight spaces wide, measured in the fixed font, so this must follow setFont.
    setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 8);
    connect(this, &QPlainTextEdit::blockCountChanged, this,
            [this] { setViewportMargins(line_number_width(), 0, 0, 0); });
    connect(this, &QPlainTextEdit::updateRequest, this, &source_view::update_margin);
    // The signal above comes only when the number of lines changes, so the first width is set
    // here, once the font it is measured with is in place.
    setViewportMargins(line_number_width(), 0, 0, 0);
}

int source_view::line_number_width() const
{
    int digits = 1;
    for (int lines = std::max(1, blockCount()); lines >= 10; lines /= 10) ++digits;
    // The marks take a column of their own, left of the numbers.
    return 8 + marks_width() + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 3);
}

int source_view::marks_width() const
{
    return fontMetrics().height() * 2; // the dot, then the arrow, as the inspector's "● ▶"
}

int source_view::cursor_line() const { return textCursor().blockNumber() + 1; }

void source_view::show_line_marks(line_marks marks)
{
    if (marks == line_marks_) return;
    line_marks_ = std::move(marks);
    apply_selections();
    margin_->update();
}

void source_view::apply_selections()
{
    QList<QTextEdit::ExtraSelection> selections;
    // A next of 0 means no marked line; a number past the last line finds no valid block and is
    // left out too.
    const QTextBlock next = document()->findBlockByNumber(line_marks_.next - 1);
    if (line_marks_.next > 0 && next.isValid()) {
        QTextEdit::ExtraSelection line;
        line.cursor = QTextCursor(next);
        line.format.setBackground(line_marks_.stale ? stale_next_colour : next_colour);
        // The cursor selects nothing; this property stretches the background over the full width
        // of the line.
        line.format.setProperty(QTextFormat::FullWidthSelection, true);
        selections << line;
    }
    selections << problem_selections_;
    // This call replaces the whole earlier list, so the marked line and the problems must be
    // passed together or one would erase the other.
    setExtraSelections(selections);
}

void source_view::paint_marks(QPainter& painter, int line, int top)
{
    const int size = fontMetrics().height();
    // Two boxes side by side within marks_width. With a font height of 20 the dot's box runs from
    // 2 to 20 and the arrow's from 20 to 38, so a line can show both.
    const QRectF place(2, top, size - 2, size);
    const QRectF arrow_place(size, top, size - 2, size);
    const QColor colour = line_marks_.stale ? stale_mark_colour : breakpoint_colour;
    // The pen and brush set below must not leak out: the caller draws the next line number with
    // the same painter and its own pen.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (std::find(line_marks_.breakpoints.begin(), line_marks_.breakpoints.end(), line) !=
        line_marks_.breakpoints.end()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        const double d = size * 0.6;
        painter.drawEllipse(QRectF(place.center().x() - d / 2, place.center().y() - d / 2, d, d));
    }
    if (line == line_marks_.next) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(line_marks_.stale ? stale_mark_colour : QColor(0x40, 0x40, 0x40));
        const double h = size * 0.6;
        const QPointF tip(arrow_place.center().x() + h * 0.4, arrow_place.center().y());
        painter.drawPolygon(QPolygonF({tip, tip + QPointF(-h * 0.8, -h / 2), tip + QPointF(-h * 0.8, h / 2)}));
    }
    painter.restore();
}

void source_view::update_margin(const QRect& rect, int dy)
{
    // A vertical scroll moves the pixels already painted and leaves only the uncovered strip to
    // paint; otherwise just the changed band is repainted.
    if (dy != 0)
        margin_->scroll(0, dy);
    else
        margin_->update(0, rect.y(), margin_->width(), rect.height());
}

void source_view::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    // Covers the strip that setViewportMargins keeps free of text; both take their width from
    // line_number_width, so they must stay in step.
    margin_->setGeometry(QRect(area.left(), area.top(), line_number_width(), area.height()));
}

void source_view::paint_line_numbers(QPaintEvent* event)
{
    QPainter painter(margin_);
    painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    QTextBlock block = firstVisibleBlock();
    // The top of the first visible line in viewport coordinates. From here the loop adds up line
    // heights and stops below the area to be repainted.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible()) {
            painter.drawText(0, top, margin_->width() - 4, fontMetrics().height(), Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
            paint_marks(painter, block.blockNumber() + 1, top);
        }
        top += height;
        block = block.next();
    }
}

QTextCursor source_view::span_of(const marked_problem& problem) const
{
    const QTextBlock block = document()->findBlockByNumber(problem.line - 1);
    // A line the text does not have gives a null cursor, which the callers test for.
    if (!block.isValid()) return {};
    const QString text = block.text();
    int start = position_in(block, problem.column);
    // The span grows to the next space or comma, though a comma may begin it. In MVI A,5 column 5
    // covers A alone, and column 6 covers the comma and the 5.
    int end = start;
    while (end < text.size() && !text[end].isSpace() && (end == start || text[end] != QLatin1Char(','))) ++end;
    // A column on a space comes here as well. For MVI A, with column 7, start goes from 6 to 5 and
    // the comma is underlined. On an empty line both ends stay 0 and nothing is selected.
    if (end == start) {
        // At the end of the line (a missing operand): the character before.
        start = std::max(0, start - 1);
        end = std::min<int>(static_cast<int>(text.size()), start + 1);
    }
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + start);
    cursor.setPosition(block.position() + end, QTextCursor::KeepAnchor);
    return cursor;
}

void source_view::mark(std::vector<marked_problem> problems)
{
    // Replaces the earlier problems, so an empty list clears the underlines. The list is kept
    // because messages_at reads it for the tooltips.
    problems_ = std::move(problems);
    QList<QTextEdit::ExtraSelection>& selections = problem_selections_;
    selections.clear();
    for (const marked_problem& problem : problems_) {
        QTextEdit::ExtraSelection selection;
        selection.cursor = span_of(problem);
        if (selection.cursor.isNull()) continue;
        selection.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        selection.format.setUnderlineColor(problem.error ? QColor(0xD0, 0x00, 0x00) : QColor(0xE0, 0x80, 0x00));
        selection.format.setToolTip(problem.message);
        selections << selection;
    }
    apply_selections();
}

void source_view::go_to(int line, int column)
{
    const QTextBlock block = document()->findBlockByNumber(std::max(0, line - 1));
    if (!block.isValid()) return;
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + position_in(block, column));
    setTextCursor(cursor);
    ensureCursorVisible();
    // Lets typing continue in the text when the jump was started from another widget.
    setFocus();
}

QString source_view::messages_at(const QPoint& viewport_point) const
{
    // The text position nearest to the mouse, which may fall on either side of a character; hence
    // both ends of a span count as inside. Where spans overlap, each message gets its own line.
    const int position = cursorForPosition(viewport_point).position();
    QStringList messages;
    for (const marked_problem& problem : problems_) {
        const QTextCursor span = span_of(problem);
        if (!span.isNull() && position >= span.selectionStart() && position <= span.selectionEnd())
            messages << problem.message;
    }
    return messages.join(QLatin1Char('\n'));
}

bool source_view::viewportEvent(QEvent* event)
{
    // Handled here and not passed on, so the tooltip shows exactly the messages under the mouse
    // and an old one is hidden where there are none.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = messages_at(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QPlainTextEdit::viewportEvent(event);
}

} // namespace tavelin
