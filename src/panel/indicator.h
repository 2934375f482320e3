#pragma once

// TEMPORARY stand-in for the seven-segment indicator: same interface, plain rectangles for segments.

#include <QString>
#include <QWidget>

namespace tavelin {

class indicator : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Code READ Code WRITE setCode)

public:
    explicit indicator(QWidget* parent = nullptr);

    QString Code() const { return code_; }
    // Stores the segment code ("" reads as "00", one digit gets a leading "0", upper-cased). The owner
    // schedules the repaint.
    void setCode(const QString& newvalue);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString code_ = QStringLiteral("00");
};

} // namespace tavelin
