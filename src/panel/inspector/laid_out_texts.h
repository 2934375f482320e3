#pragma once

// Texts laid out once and drawn many times: a repaint of a short text that is laid out again costs
// several times its drawing. The inspector's fields show a few hundred different texts while a program
// runs (hex values, the addresses of a loop); the store is emptied when it grows past some thousands.

#include <utility>
#include <vector>

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>

namespace tavelin::inspector {

class laid_out_texts {
public:
    // The text laid out as plain text in the font.
    QStaticText get(const QString& text, const QFont& font);

private:
    std::vector<std::pair<QFont, QHash<QString, QStaticText>>> by_font_;
    int stored_ = 0;
};

} // namespace tavelin::inspector
