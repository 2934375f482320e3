/*
 * Ends the application with status 0 by two paths: the panel's closed signal, or the last visible
 * window hiding. An application-wide event filter, owned by the panel, sees the hides.
 */
#include "panel/program_life.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "panel/main_window.h"

namespace tavelin {

namespace {

bool window_on_screen()
{
    // Popups such as menus and tooltips have other window types, so they never keep the program
    // running.
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (widget->isVisible() && (type == Qt::Window || type == Qt::Dialog)) return true;
    }
    return false;
}

// Ends the program when a window hides and none is left: looked at once the hide is over.
class last_window_watch : public QObject {
public:
    explicit last_window_watch(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The zero timer runs from the event loop, so a window shown right after this hide still
        // counts.
        if (event->type() == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            QTimer::singleShot(0, this, [] {
                if (!window_on_screen()) QCoreApplication::exit(0);
            });
        return false;
    }
};

} // namespace

void tie_program_to(main_window& panel)
{
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&panel, &main_window::closed, qApp, [] { QCoreApplication::exit(0); });
    new last_window_watch(&panel);
}

} // namespace tavelin
