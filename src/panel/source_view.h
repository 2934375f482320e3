#pragma once

// The program editor's text: a plain-text editor with line numbers in a margin, the assembler's
// diagnostics underlined (red for errors, orange for warnings) with their messages on hover, and the
// debugger's marks on the source lines: a dot in the margin for a breakpoint, the line at Next shaded
// with an arrow, both grey while the text no longer matches the program loaded.

#include <QPlainTextEdit>
#include <QTextEdit>
#include <QString>
#include <vector>

class QPainter;

namespace tavelin {

struct marked_problem {
    int line = 1;   // 1-based
    int column = 1; // 1-based, in characters
    bool error = true;
    QString message;
};

// The debugger's marks, by line (1-based).
struct line_marks {
    std::vector<int> breakpoints;
    int next = 0; // 0: no line
    bool stale = false;
    bool operator==(const line_marks&) const = default;
};

class source_view : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit source_view(QWidget* parent = nullptr);

    void mark(std::vector<marked_problem> problems);
    const std::vector<marked_problem>& marked() const { return problems_; }

    void show_line_marks(line_marks marks);
    const line_marks& shown_line_marks() const { return line_marks_; }
    // The line (1-based) of the text cursor.
    int cursor_line() const;

    // Puts the cursor on the line and column (1-based) and shows it.
    void go_to(int line, int column);

    // The messages of the problems whose underline covers the text at the point, one a line.
    QString messages_at(const QPoint& viewport_point) const;

    int line_number_width() const;
    int marks_width() const;
    void paint_line_numbers(QPaintEvent* event);

protected:
    bool viewportEvent(QEvent* event) override; // hover over an underline shows its messages
    void resizeEvent(QResizeEvent* event) override;

private:
    // The span of text a problem underlines: from its column to the end of the word there.
    QTextCursor span_of(const marked_problem& problem) const;
    void update_margin(const QRect& rect, int dy);
    void apply_selections();
    void paint_marks(QPainter& painter, int line, int top);

    QWidget* margin_ = nullptr;
    std::vector<marked_problem> problems_;
    QList<QTextEdit::ExtraSelection> problem_selections_; // their cursors follow the edits
    line_marks line_marks_;
};

} // namespace tavelin
