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
    // The text laid out as plain text in the font; wrapped at word boundaries to lines of at most
    // `width` pixels when a width is given.
    QStaticText get(const QString& text, const QFont& font, int width = -1);

private:
    struct layout_key {
        QFont font;
        int width = -1;
        bool operator==(const layout_key&) const = default;
    };
    std::vector<std::pair<layout_key, QHash<QString, QStaticText>>> by_font_;
    int stored_ = 0;
};

} // namespace tavelin::inspector
