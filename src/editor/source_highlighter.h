#pragma once

// Colours of 8080 assembly in the program editor: mnemonics, directives, registers, labels, numbers,
// strings and comments, found by the assembler's own lexer so that the colours agree with what it reads.

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace tavelin {

class source_highlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit source_highlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    QTextCharFormat mnemonic_;
    QTextCharFormat directive_;
    QTextCharFormat register_;
    QTextCharFormat label_;
    QTextCharFormat number_;
    QTextCharFormat string_;
    QTextCharFormat comment_;
};

} // namespace tavelin
