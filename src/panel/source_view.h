#pragma once

// The program editor's text: a plain-text editor with line numbers in a margin, the assembler's
// diagnostics underlined (red for errors, orange for warnings) with their messages on hover.

#include <QPlainTextEdit>
#include <QString>
#include <vector>

namespace tavelin {

struct marked_problem {
    int line = 1;   // 1-based
    int column = 1; // 1-based, in characters
    bool error = true;
    QString message;
};

class source_view : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit source_view(QWidget* parent = nullptr);

    void mark(std::vector<marked_problem> problems);
    const std::vector<marked_problem>& marked() const { return problems_; }

    // Puts the cursor on the line and column (1-based) and shows it.
    void go_to(int line, int column);

    // The messages of the problems whose underline covers the text at the point, one a line.
    QString messages_at(const QPoint& viewport_point) const;

    int line_number_width() const;
    void paint_line_numbers(QPaintEvent* event);

protected:
    bool viewportEvent(QEvent* event) override; // hover over an underline shows its messages
    void resizeEvent(QResizeEvent* event) override;

private:
    // The span of text a problem underlines: from its column to the end of the word there.
    QTextCursor span_of(const marked_problem& problem) const;
    void update_margin(const QRect& rect, int dy);

    QWidget* margin_ = nullptr;
    std::vector<marked_problem> problems_;
};

} // namespace tavelin
