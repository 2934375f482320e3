#pragma once

// One seven-segment digit with a decimal point, driven by a segment code: two hex digits whose bits
// light the segments, bit 0 = a (top) ... bit 6 = g (middle), bit 7 = h (the point).

#include <cstdint>
#include <functional>
#include <string_view>

#include <QString>
#include <QWidget>

#include "machine/hex_text.h"

namespace tavelin {

class indicator : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Code READ code WRITE setCode)

public:
    explicit indicator(QWidget* parent = nullptr);

    // The stored code: the last text written, padded to two characters with a leading "0" and
    // upper-cased ("" reads back "00", "5d" reads back "5D").
    QString code() const { return code_; }

    // Stores the code and asks for a repaint only when the lit segments change, so the many writes of
    // a running program that show the same digit cost no painting. A text that is not one or two hex
    // digits is stored all the same and shows every segment dark.
    void setCode(const QString& newvalue);

    // True when a write of newvalue would store the code already stored, so it would change nothing. A
    // running program rewrites every digit after every instruction; this answers without a QString.
    bool holds(std::string_view newvalue) const noexcept
    {
        if (newvalue.size() > 2 || code_.size() != 2) return false; // left to setCode
        const char high = newvalue.size() == 2 ? newvalue[0] : '0';
        const char low = newvalue.empty() ? '0' : newvalue.back();
        return code_[0] == QLatin1Char(upper_char(high)) && code_[1] == QLatin1Char(upper_char(low));
    }

    // The repaint request made when the lit segments change. By default it is update(); a window that
    // refreshes all its digits at once can install its own request to coalesce the repaints, and then
    // owns repainting this widget. An empty function restores the default.
    void set_repaint_request(std::function<void()> request);

    // The lit segments of a stored code as a bit mask; 0 for a text that is not two hex digits.
    static std::uint8_t lit_segments(const QString& stored_code) noexcept;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString code_;
    std::function<void()> repaint_request_;
};

} // namespace tavelin
