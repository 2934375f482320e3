/*
 * Draws a table cell in layers: selection or background first, then the text, then the focus
 * frame. The text goes through a store of laid out texts that painting and measuring share, keyed
 * by font and width, so a repaint of an unchanged cell finds its layout ready. Colours come from
 * the palette group that matches the state of the view, and the item's own roles override them
 * except under a selection.
 */
#include "panel/inspector/cell_painter.h"

#include <algorithm>

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace tavelin::inspector {

namespace {

// Disabled is tested first, so a disabled cell in an active window still gets the disabled
// colours.
QPalette::ColorGroup colour_group(const QStyleOptionViewItem& option)
{
    if (!(option.state & QStyle::State_Enabled)) return QPalette::Disabled;
    return (option.state & QStyle::State_Active) ? QPalette::Normal : QPalette::Inactive;
}

// The standard delegate's text margin, so the texts stand where the style put them.
int text_margin(const QStyle* style, const QWidget* view)
{
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

} // namespace

void cell_painter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QWidget* view = option.widget;
    const QStyle* style = view ? view->style() : QApplication::style();
    const QPalette::ColorGroup group = colour_group(option);
    const bool selected = option.state & QStyle::State_Selected;
    if (selected) {
        // The selection replaces the item's background instead of being laid over it.
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    } else if (const QVariant background = index.data(Qt::BackgroundRole); background.canConvert<QBrush>()) {
        const QBrush brush = background.value<QBrush>();
        if (brush.style() != Qt::NoBrush) painter->fillRect(option.rect, brush);
    }

    if (const QString text = index.data(Qt::DisplayRole).toString(); !text.isEmpty()) {
        const QVariant item_font = index.data(Qt::FontRole);
        // resolve() fills what the item's font leaves unset, such as its size, from the view's
        // font.
        const QFont font = item_font.isValid() ? item_font.value<QFont>().resolve(option.font) : option.font;
        QColor colour = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
        if (const QVariant foreground = index.data(Qt::ForegroundRole); !selected && foreground.canConvert<QBrush>())
            colour = foreground.value<QBrush>().color();
        const QVariant alignment = index.data(Qt::TextAlignmentRole);
        const Qt::Alignment align = alignment.isValid() ? Qt::Alignment(alignment.toInt()) : option.displayAlignment;

        const int margin = text_margin(style, view);
        const QRect room = option.rect.adjusted(margin, 0, -margin, 0);
        QStaticText laid = texts_.get(text, font);
        if (laid.size().width() > room.width()) {
            // Too long for its column: wrapped when the row was made taller for it, else cut with an
            // ellipsis.
            const QStaticText wrapped = texts_.get(text, font, room.width());
            laid = wrapped.size().height() <= room.height() && room.height() >= 2 * QFontMetrics(font).height()
                       ? wrapped
                       : texts_.get(QFontMetrics(font).elidedText(text, Qt::ElideRight, room.width()), font);
        }
        const QSizeF size = laid.size();
        // Starts at the left edge, which stands for any alignment that is neither centred nor
        // right. QRect::right() is the last pixel inside, hence the + 1 below: with left 4 and
        // width 100 it is 103, and a text 30 wide starts at 74.
        qreal x = room.left();
        if (align & Qt::AlignHCenter)
            x += (room.width() - size.width()) / 2;
        else if (align & Qt::AlignRight)
            x = room.right() + 1 - size.width();
        const qreal y = room.top() + (room.height() - size.height()) / 2;
        // Font and pen are put back afterwards, so they do not carry over into the next cell.
        painter->save();
        painter->setFont(font);
        painter->setPen(colour);
        painter->drawStaticText(QPointF(x, y), laid);
        painter->restore();
    }

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies only the part common to all style options; the focus fields are set below.
        focus.QStyleOption::operator=(option);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &option, view);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor = option.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, view);
    }
}

// Takes the same margin off both sides as paint does: a cell 100 wide with a margin of 3 leaves
// 94. The lower bound of 1 keeps a very narrow column from asking for a zero or negative width.
QSize cell_painter::wrapped_size(const QString& text, const QFont& font, int cell_width, const QWidget* view) const
{
    const QStyle* style = view ? view->style() : QApplication::style();
    const int room = std::max(1, cell_width - 2 * text_margin(style, view));
    return texts_.get(text, font, room).size().toSize();
}

} // namespace tavelin::inspector
