/*
 * Fills the context menu with view sizes, zoom steps and languages, and applies what the user
 * picks. Every change of size, from the menu, a shortcut or the stored setting, ends in
 * set_view(), which checks it against the screen, zooms and moves the window, stores the result
 * and refreshes the menu marks. The choice travels as text, a percentage or the word for fitting,
 * in the action data, in choice_ and in the settings alike. A language choice is only stored, with
 * a note when it differs from the current one.
 */
#include "panel/view_options.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>

#include "panel/art/board_picture.h"
#include "locale/language.h"
#include "panel/main_window.h"
#include "locale/settings.h"

namespace tavelin {

namespace {

const QString view_key = QStringLiteral("view_size");
const QString fit = QStringLiteral("fit");

// The action goes into the menu and onto the window: the window's copy of the link lets the
// shortcut work while the menu is closed.
QAction* add_shortcut_action(QWidget& window, QMenu& menu, const QString& text, const QList<QKeySequence>& keys)
{
    QAction* action = menu.addAction(text);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
    return action;
}

} // namespace

view_options::view_options(main_window& window, QMenu& context_menu) : QObject(&window), window_(window)
{
    setObjectName(QStringLiteral("view_options"));
    // With no screen the area is the bare board, which makes fit_zoom() give 1.0.
    available_area = [this] {
        const QScreen* screen = window_.screen();
        return screen ? screen->availableGeometry() : QRect(0, 0, board_width, board_height);
    };
    context_menu.addSeparator();
    QMenu* size_menu = context_menu.addMenu(tr("View &size"));
    size_menu->setObjectName(QStringLiteral("view_size_menu"));
    sizes_ = new QActionGroup(this);
    for (int percent : view_sizes) {
        QAction* action = size_menu->addAction(tr("%1 %").arg(percent));
        action->setObjectName(QStringLiteral("view_%1").arg(percent));
        // This text is compared with choice_ in show_choice() and passed to set_view(), so it must
        // keep the same form as the stored setting.
        action->setData(QString::number(percent));
        action->setCheckable(true);
        sizes_->addAction(action);
    }
    QAction* fit_action = size_menu->addAction(tr("&Fit to screen"));
    fit_action->setObjectName(QStringLiteral("view_fit"));
    fit_action->setData(fit);
    fit_action->setCheckable(true);
    sizes_->addAction(fit_action);
    // The group's triggered signal comes from the user's activation, not from setChecked(), so
    // show_choice() can set the marks without starting set_view() again.
    connect(sizes_, &QActionGroup::triggered, this, [this](QAction* a) { set_view(a->data().toString()); });

    size_menu->addSeparator();
    QAction* in = add_shortcut_action(window_, *size_menu, tr("Zoom &in"),
                                      {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)});
    in->setObjectName(QStringLiteral("zoom_in"));
    connect(in, &QAction::triggered, this, &view_options::zoom_in);
    QAction* out = add_shortcut_action(window_, *size_menu, tr("Zoom &out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    out->setObjectName(QStringLiteral("zoom_out"));
    connect(out, &QAction::triggered, this, &view_options::zoom_out);
    QAction* actual =
        add_shortcut_action(window_, *size_menu, tr("&Actual size"), {QKeySequence(Qt::CTRL | Qt::Key_0)});
    actual->setObjectName(QStringLiteral("actual_size"));
    connect(actual, &QAction::triggered, this, &view_options::actual_size);
    // The sizes that fit are known only when the menu opens on a screen.
    connect(size_menu, &QMenu::aboutToShow, this, &view_options::show_choice);

    QMenu* language_menu = context_menu.addMenu(tr("&Language"));
    language_menu->setObjectName(QStringLiteral("language_menu"));
    languages_ = new QActionGroup(this);
    // Each language is named in itself, so a user who cannot read the other finds their own.
    for (const auto& [code, name] :
         {std::pair{english, QStringLiteral("English")}, std::pair{russian, QStringLiteral("Русский")}}) {
        QAction* action = language_menu->addAction(name);
        action->setObjectName(QStringLiteral("language_") + code);
        action->setData(code);
        action->setCheckable(true);
        action->setChecked(code == current_language());
        languages_->addAction(action);
    }
    connect(languages_, &QActionGroup::triggered, this, [this](QAction* a) { choose_language(a->data().toString()); });
    show_choice();
}

// With nothing stored the view starts at 100. A stored size that no longer fits this screen also
// becomes 100, and set_view() writes that back.
void view_options::restore() { set_view(settings().value(view_key, QStringLiteral("100")).toString()); }

// The small margin keeps a size that equals the fit from failing through floating-point rounding.
// Since fit_zoom() is at least 1.0, 100 % passes on any screen.
bool view_options::fits(double zoom) const { return zoom <= fit_zoom() + 1e-9; }

double view_options::fit_zoom() const
{
    const QRect available = available_area();
    // The frame the window manager adds, once the window has one.
    const QSize frame = window_.isVisible() ? window_.frameGeometry().size() - window_.size() : QSize(0, 0);
    const double across = double(available.width() - frame.width()) / board_width;
    const double down = double(available.height() - frame.height()) / board_height;
    // Whole hundredths, rounded down, so the window never exceeds the area.
    return std::max(1.0, std::floor(std::min(across, down) * 100 + 1e-9) / 100);
}

// Applies a choice, falling back to 100 when the text is no listed size or the size does not fit.
// Fitting is kept as a word rather than a number, so the next start computes it afresh for its own
// screen.
void view_options::set_view(const QString& choice)
{
    double zoom = 1.0;
    QString chosen = QStringLiteral("100");
    if (choice == fit) {
        zoom = fit_zoom();
        chosen = fit;
    } else {
        const int percent = choice.toInt();
        if (std::find(std::begin(view_sizes), std::end(view_sizes), percent) != std::end(view_sizes) &&
            fits(percent / 100.0)) {
            zoom = percent / 100.0;
            chosen = choice;
        }
    }
    choice_ = chosen;
    window_.set_zoom(zoom);
    // A larger window may reach past the screen's edge: bring it back inside.
    if (window_.isVisible()) {
        const QRect available = available_area();
        QRect frame = window_.frameGeometry();
        frame.setSize(frame.size() + (window_.size() - window_.geometry().size()));
        QPoint corner = frame.topLeft();
        // The inner max keeps the upper bound from dropping below the lower, which std::clamp
        // requires. With an area from 0 to 1919 and a frame 2000 wide, the bound is max(0, -81) =
        // 0, so the left edge stays on screen.
        corner.setX(
            std::clamp(corner.x(), available.left(), std::max(available.left(), available.right() - frame.width())));
        corner.setY(
            std::clamp(corner.y(), available.top(), std::max(available.top(), available.bottom() - frame.height())));
        if (corner != frame.topLeft()) window_.move(corner);
    }
    settings().setValue(view_key, choice_);
    show_choice();
}

// Moves to the nearest listed size that fits, above or below the present zoom, and does nothing
// when there is none. The search starts from the actual zoom, so it also works from a fitted one
// such as 1.37. It takes the first match from either end, so view_sizes must stay in ascending
// order.
void view_options::step(int direction)
{
    const double now = window_.zoom();
    std::vector<double> zooms;
    for (int percent : view_sizes)
        if (fits(percent / 100.0)) zooms.push_back(percent / 100.0);
    if (direction > 0) {
        const auto next = std::find_if(zooms.begin(), zooms.end(), [now](double z) { return z > now + 1e-9; });
        // Rounding matters: a product such as 1.15 * 100 can come out just under 115, and cutting
        // it off would name a size that is not listed.
        if (next != zooms.end()) set_view(QString::number(std::lround(*next * 100)));
    } else {
        const auto next = std::find_if(zooms.rbegin(), zooms.rend(), [now](double z) { return z < now - 1e-9; });
        if (next != zooms.rend()) set_view(QString::number(std::lround(*next * 100)));
    }
}

void view_options::zoom_in() { step(+1); }

void view_options::zoom_out() { step(-1); }

void view_options::actual_size() { set_view(QStringLiteral("100")); }

void view_options::fit_to_screen() { set_view(fit); }

void view_options::show_choice()
{
    for (QAction* action : sizes_->actions()) {
        const QString data = action->data().toString();
        action->setChecked(data == choice_);
        // Fitting stays enabled whatever the screen; sizes too large for it are greyed out.
        action->setEnabled(data == fit || fits(data.toInt() / 100.0));
    }
}

void view_options::choose_language(const QString& language)
{
    // Stored before the comparison, so picking the current language again takes back an earlier
    // choice of the other one.
    remember_language(language);
    if (language == current_language()) return;
    // The window's menus and texts are made once; the next start makes them in the new language.
    const QString note = language == russian ? QStringLiteral("Тавелин будет на русском языке при следующем запуске.")
                                             : QStringLiteral("Tavelin will be in English from its next start.");
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Tavelin"), note, QMessageBox::Ok, &window_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal); // a modal box would make the toolkit drop a close of the window
    box->show();
}

} // namespace tavelin
