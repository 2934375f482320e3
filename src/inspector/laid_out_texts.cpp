/*
 * Hands out texts laid out as QStaticText and keeps them by font and width, then by the text
 * itself, so asking again for the same text needs no new layout.
 */
#include "inspector/laid_out_texts.h"

#include <algorithm>

namespace tavelin::inspector {

namespace {

constexpr int most_texts = 4096;

} // namespace

QStaticText laid_out_texts::get(const QString& text, const QFont& font, int width)
{
    // Checked before the lookup, so `texts` and `found` never point into a cleared store. Every
    // layout goes at 4096, even one for the text asked for, which is then laid out again.
    if (stored_ >= most_texts) {
        by_font_.clear();
        stored_ = 0;
    }
    const layout_key key{font, width};
    auto same_font =
        std::find_if(by_font_.begin(), by_font_.end(), [&](const auto& kept) { return kept.first == key; });
    if (same_font == by_font_.end()) same_font = by_font_.insert(by_font_.end(), {key, {}});
    QHash<QString, QStaticText>& texts = same_font->second;
    auto found = texts.find(text);
    if (found == texts.end()) {
        QStaticText laid(text);
        laid.setTextFormat(Qt::PlainText);
        if (width > 0) laid.setTextWidth(width);
        laid.setPerformanceHint(QStaticText::AggressiveCaching);
        laid.prepare(QTransform(), font);
        found = texts.insert(text, laid);
        ++stored_;
    }
    return *found;
}

} // namespace tavelin::inspector
