#pragma once

// The help (F1): a window of Qt's own text browser over the pages that ship with the program, in the
// language of the program's texts, with the links between them, back and forward.

#include <QWidget>

class QTextBrowser;

namespace tavelin {

class help_window : public QWidget {
    Q_OBJECT

public:
    explicit help_window(QWidget* parent = nullptr);

    // Shows a page by its name ("index", "differences"...) and brings the window up.
    void show_page(const QString& page);
    QTextBrowser& browser() { return *browser_; }

    // The resource folder of the pages in the language now in use: ":/help/en" or ":/help/ru".
    static QString pages_folder();

private:
    QTextBrowser* browser_ = nullptr;
};

} // namespace tavelin
