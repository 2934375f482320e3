#pragma once

// The window's view size and language, on the board's context menu. View sizes are 100 %, 150 %,
// 200 %, 300 % and "fit to screen" (the largest size whose window fits the screen's available area);
// Ctrl+= and Ctrl+- step through the sizes that fit, Ctrl+0 goes back to exactly 640 x 417. A size
// chosen is remembered; so is the language, which the next start uses.

#include <functional>

#include <QObject>
#include <QRect>
#include <QString>

class QAction;
class QActionGroup;
class QMenu;

namespace tavelin {

class main_window;

// The view sizes offered, in percent.
inline constexpr int view_sizes[] = {100, 150, 200, 300};

class view_options : public QObject {
    Q_OBJECT

public:
    // Adds its submenus to the context menu and its shortcuts to the window.
    view_options(main_window& window, QMenu& context_menu);

    // The remembered view size, once the window knows its screen.
    void restore();

    void zoom_in();
    void zoom_out();
    void actual_size();
    void fit_to_screen();
    // "100", "150", "200", "300" or "fit"; anything else is 100 %.
    void set_view(const QString& choice);
    QString view() const { return choice_; }

    // The largest zoom whose window, with its frame, fits the available area of the window's screen; at
    // least 1.
    double fit_zoom() const;

    // The area windows may take on the window's screen; replaceable so that tests choose the screen.
    std::function<QRect()> available_area;

private:
    void step(int direction);
    bool fits(double zoom) const;
    void show_choice();
    void choose_language(const QString& language);

    main_window& window_;
    QActionGroup* sizes_ = nullptr;
    QActionGroup* languages_ = nullptr;
    QString choice_ = QStringLiteral("100");
};

} // namespace tavelin
