/*
 * Colours one line of source at a time. The comment is found and cut off first, the rest goes
 * through the assembler's lexer, and each token's kind, or for names a lookup in the assembler's
 * tables, picks one of the formats built once in the constructor. No block state is set, so a
 * line's colours depend on its own text alone.
 */
#include "editor/source_highlighter.h"

#include "assembler/expression.h"
#include "assembler/instruction_set.h"
#include "assembler/lexer.h"

namespace tavelin {

namespace {

QTextCharFormat char_format(const QColor& colour, bool bold = false, bool italic = false)
{
    QTextCharFormat f;
    f.setForeground(colour);
    if (bold) f.setFontWeight(QFont::Bold);
    f.setFontItalic(italic);
    return f;
}

// Where the comment starts: the first ';' outside quotes, or -1.
qsizetype comment_start(const QString& text)
{
    // Holds the quote character that is open, null outside quotes; only the same character closes
    // it. In MVI A,';' ; x the first semicolon is skipped and the result is 10. An unclosed quote
    // hides every later semicolon.
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            return i;
        }
    }
    return -1;
}

} // namespace

source_highlighter::source_highlighter(QTextDocument* document)
    : QSyntaxHighlighter(document),
      mnemonic_(char_format(QColor(0x00, 0x33, 0x99), true)),
      directive_(char_format(QColor(0x80, 0x00, 0x80), true)),
      register_(char_format(QColor(0x00, 0x70, 0x70))),
      label_(char_format(QColor(0x00, 0x00, 0x00), true)),
      number_(char_format(QColor(0xA0, 0x30, 0x00))),
      string_(char_format(QColor(0x00, 0x70, 0x00))),
      comment_(char_format(QColor(0x70, 0x70, 0x70), false, true))
{
}

void source_highlighter::highlightBlock(const QString& text)
{
    using namespace assembler;
    const qsizetype comment = comment_start(text);
    const QString code = comment < 0 ? text : text.left(comment);
    if (comment >= 0) setFormat(static_cast<int>(comment), static_cast<int>(text.size() - comment), comment_);

    // Columns count characters; a character outside the basic plane takes two places of a QString.
    const QList<uint> characters = code.toUcs4();
    // Turns a column counted from 1 into an index counted from 0, stopping at the end of the code.
    // After one character above 0xFFFF, column 2 becomes index 2.
    auto position = [&](int column) {
        int at = 0;
        for (int i = 0; i + 1 < column && i < characters.size(); ++i) at += characters[i] > 0xFFFF ? 2 : 1;
        return at;
    };
    const lexed_line lexed = lex_line(code.toStdString(), 1);
    const auto& tokens = lexed.tokens;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const token& t = tokens[i];
        const QTextCharFormat* f = nullptr;
        switch (t.kind) {
        case token_kind::number: f = &number_; break;
        case token_kind::string: f = &string_; break;
        case token_kind::name:
            // Tested before the tables, so a mnemonic's name followed by a colon at the start of a
            // line is coloured as a label.
            if (i + 1 < tokens.size() && tokens[i + 1].kind == token_kind::colon && i == 0)
                f = &label_;
            else if (find_instruction(t.text) != nullptr)
                f = &mnemonic_;
            else if (is_directive_name(t.text))
                f = &directive_;
            else if (is_register_name(t.text))
                f = &register_;
            break;
        default: break;
        }
        if (f == nullptr) continue;
        const int start = position(t.column);
        // The end column is one past the token: columns 1 and 4 give start 0 and length 3.
        setFormat(start, position(t.end_column) - start, *f);
    }
}

} // namespace tavelin
