/*
 * Shows registers, flags and single fields by comparing each value with the one last shown and
 * touching a widget only where they differ. forget_shown() replaces those kept values with markers
 * that no state gives, so the next refresh() writes every field again and marks the table cells as
 * editable. The constructor ends in that condition, so the first refresh() fills the pane.
 * allow_edits() works beside this: it changes what the student may do and leaves the kept values
 * alone.
 */
#include "inspector/register_pane.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "machine/hex_text.h"

namespace tavelin::inspector {

namespace {

constexpr char unset = '\x01'; // no state text is this: the next refresh shows every field

// Room for the column header, one row at the default row height and the frame above and below;
// both tables here have a single row.
int fitted_height(const hex_table& table)
{
    return table.horizontalHeader()->sizeHint().height() + table.verticalHeader()->defaultSectionSize() +
           2 * table.frameWidth();
}

// Columns as wide as four digits, the table exactly as large as its cells.
void fix_size(hex_table& table)
{
    table.verticalHeader()->hide();
    table.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const int column_width = table.fontMetrics().horizontalAdvance(QStringLiteral("87FF")) + 12;
    table.horizontalHeader()->setDefaultSectionSize(column_width);
    table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The size comes last because it depends on the column width set above. With the scroll bars
    // off, the width must hold the whole table: nine columns take nine column widths plus the
    // frame on both sides.
    table.setFixedHeight(fitted_height(table));
    table.setFixedWidth(column_width * table.columnCount() + 2 * table.frameWidth());
}

} // namespace

register_pane::register_pane(QWidget* parent) : QWidget(parent)
{
    registers_ = new hex_table(1, 9, this);
    registers_->setObjectName(QStringLiteral("registers"));
    QStringList names;
    // The names of register_order fill columns 0 to 7, so SP lands in column 8, the
    // stack_pointer_column that refresh() tests for.
    for (char name : register_order) names << QString(QLatin1Char(name));
    names << QStringLiteral("SP");
    registers_->setHorizontalHeaderLabels(names);
    fix_size(*registers_);

    flags_ = new hex_table(1, 4, this);
    flags_->setObjectName(QStringLiteral("flags"));
    flags_->setHorizontalHeaderLabels(
        {QStringLiteral("CY"), QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("P")});
    fix_size(*flags_);

    current_ = new steady_label(this);
    mode_ = new steady_label(this);
    key_ = new steady_label(this);
    next_ = new steady_label(this);
    details_ = new steady_label(this);
    current_->setObjectName(QStringLiteral("current_register"));
    mode_->setObjectName(QStringLiteral("mode"));
    key_->setObjectName(QStringLiteral("key_code"));
    next_->setObjectName(QStringLiteral("next"));
    details_->setObjectName(QStringLiteral("details"));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (steady_label* label : {current_, mode_, key_, next_, details_}) {
        label->setFont(fixed);
        label->allow_selection(true);
    }
    QFont bold = fixed;
    bold.setBold(true);
    next_->setFont(bold);
    details_->setEnabled(false); // greyed: a student rarely needs it

    auto* fields = new QFormLayout;
    fields->addRow(tr("Next:"), next_);
    fields->addRow(tr("Current register:"), current_);
    fields->addRow(tr("Mode:"), mode_);
    fields->addRow(tr("Key code:"), key_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(registers_);
    layout->addWidget(flags_);
    layout->addLayout(fields);
    layout->addWidget(details_);
    // Needed before the first refresh(): shown_flags_ starts as zeros, so a flag that is 0 would
    // otherwise count as shown already and its cell would stay without text.
    forget_shown();
}

// Flags take -1 as their marker, since a shown flag is 0 or 1. The widgets themselves keep their
// old texts until the next refresh().
void register_pane::forget_shown()
{
    for (auto& text : shown_registers_) text = std::string(1, unset);
    shown_flags_.fill(-1);
    for (std::string* text : {&shown_current_, &shown_mode_, &shown_key_, &shown_next_, &shown_details_})
        *text = std::string(1, unset);
}

// Turning selection off also sends the labels back to drawing their stored layouts, so this
// belongs at the start of a run as well as at its end.
void register_pane::allow_edits(bool allowed)
{
    registers_->allow_edits(allowed);
    flags_->allow_edits(allowed);
    for (steady_label* label : {current_, mode_, key_, next_, details_}) label->allow_selection(allowed);
}

// `shown` must be the kept text that belongs to `label`. The comparison is made on it, so an
// unchanged field costs no conversion to QString.
void register_pane::show_label(steady_label* label, std::string& shown, const std::string& text)
{
    if (shown == text) return;
    shown = text;
    label->show_text(QString::fromStdString(text));
}

void register_pane::refresh(const machine_state& m)
{
    for (int column = 0; column < 9; ++column) {
        const std::string text = column < stack_pointer_column
                                     ? register_shown(m, register_order[static_cast<std::size_t>(column)])
                                     : std::string(m.stack_pointer);
        std::string& shown = shown_registers_[static_cast<std::size_t>(column)];
        if (shown == text) continue;
        // Must be read before `shown` is overwritten: the marker is the one sign that this column
        // is written for the first time since forget_shown().
        const bool fresh = !shown.empty() && shown[0] == unset;
        shown = text;
        registers_->show_text(0, column, QString::fromStdString(text));
        if (fresh) registers_->set_editable(0, column, true);
    }
    for (std::size_t i = 0; i < flag_order.size(); ++i) {
        const int value = flag_value(m, flag_order[i]) ? 1 : 0;
        if (shown_flags_[i] == value) continue;
        // The same test for flags: a negative kept value means not shown yet, and it is lost with
        // the next assignment.
        const bool fresh = shown_flags_[i] < 0;
        shown_flags_[i] = value;
        flags_->show_text(0, static_cast<int>(i), QString::number(value));
        if (fresh) flags_->set_editable(0, static_cast<int>(i), true);
    }
    const register_name current = m.current_register;
    show_label(current_, shown_current_,
               current == register_name::none ? std::string("--") : std::string(register_text(current)));
    show_label(mode_, shown_mode_, std::string(mode_text(m.current_mode)));
    show_label(key_, shown_key_, m.key_code.empty() ? std::string("--") : std::string(m.key_code));
    show_label(next_, shown_next_, std::string(m.current_address));
    // Both raw fields share one label, so a change of either rewrites the line. With pc at 8200
    // hex and a count of 12 it reads "pc 8200   pump_count 12", the first in hex and the second in
    // decimal.
    std::string details = "pc ";
    details += hex_width(m.pc, 4);
    details += "   pump_count ";
    details += std::to_string(m.pump_count);
    show_label(details_, shown_details_, details);
}

} // namespace tavelin::inspector
