#pragma once

// A table of short hex texts that the student edits in place with a double click. The owner fills it
// from the state, touching only the cells whose text changed, and hears of every edit the student
// commits; a refused edit puts the state's text back and says why in a tooltip at the cell.

#include <vector>

#include <QString>
#include <QTableWidget>

namespace tavelin::inspector {

class hex_table : public QTableWidget {
    Q_OBJECT

public:
    hex_table(int rows, int columns, QWidget* parent = nullptr);

    // Shows the state's text in a cell (created on first use); nothing happens when it is shown already.
    void show_text(int row, int column, const QString& text);

    // The background of a cell shown already.
    void set_background(int row, int column, const QBrush& brush);

    // Cells the student may edit; the others are read only.
    void set_editable(int row, int column, bool editable);
    // Edits allowed at all: the power is on and no program runs.
    void allow_edits(bool allowed);

    // Puts the state's text back into the cell and shows the reason at it.
    void refuse(int row, int column, const QString& reason);
    const QString& last_refusal() const { return last_refusal_; }

signals:
    void edited(int row, int column, const QString& text);

private:
    void on_item_changed(QTableWidgetItem* item);
    // The text the state gave a cell, for telling an edit and for putting it back. Kept beside the
    // items: item data of its own would make every change of a cell a second change of the item.
    QString& state_text(int row, int column);

    std::vector<QString> state_texts_;
    bool filling_ = false;
    QString last_refusal_;
};

} // namespace tavelin::inspector
