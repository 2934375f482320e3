/*
 * Shows the built-in help, Markdown pages held as Qt resources, in a window with its own
 * navigation. The constructor ties the buttons to the browser's history, while show_page loads a
 * page by name from the current language's folder and brings the window forward.
 */
#include "help/help_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "locale/language.h"

namespace tavelin {

// Qt::Window makes this a window of its own even when it has a parent.
help_window::help_window(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("help"));
    setWindowTitle(tr("Help — Tavelin"));
    resize(760, 640);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("help_browser"));
    browser_->setOpenExternalLinks(true);
    browser_->setSearchPaths({pages_folder()});

    auto* back = new QPushButton(tr("&Back"), this);
    auto* forward = new QPushButton(tr("&Forward"), this);
    auto* contents = new QPushButton(tr("&Contents"), this);
    // A new browser has no history; the signals connected below enable each button once there is
    // somewhere to go.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, this, [this] { show_page(QStringLiteral("index")); });
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(contents);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
}

// Every language but Russian gets the English pages.
QString help_window::pages_folder()
{
    return current_language() == russian ? QStringLiteral(":/help/ru") : QStringLiteral(":/help/en");
}

void help_window::show_page(const QString& page)
{
    // pages_folder starts with a colon, so in English "index" becomes "qrc:/help/en/index.md".
    browser_->setSource(QUrl(QStringLiteral("qrc") + pages_folder() + QLatin1Char('/') + page + QStringLiteral(".md")),
                        QTextDocument::MarkdownResource);
    // show alone could leave a window that is already open behind the others.
    show();
    raise();
    activateWindow();
}

} // namespace tavelin
