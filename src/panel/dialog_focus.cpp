#include "dialog_focus.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace tavelin {

dialog_focus::dialog_focus(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

bool dialog_focus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog != nullptr && dialog->isWindow()) {
            // After the show has mapped the window: activating it before that does nothing.
            QTimer::singleShot(0, dialog, [dialog = QPointer<QDialog>(dialog)] {
                if (dialog && dialog->isVisible()) dialog->activateWindow();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tavelin
