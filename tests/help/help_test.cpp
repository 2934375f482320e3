// The help: F1 opens it from the board, its pages exist in both languages with the same names, every
// link leads to a page, and README's section on the processor links to the help pages that tell it.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QtTest>

#include <memory>

#include "help/help_window.h"
#include "inspector/inspector_window.h"
#include "locale/language.h"
#include "panel/main_window.h"
#include "editor/attach_editor.h"
#include "editor/program_editor.h"

#ifndef TAVELIN_SOURCE_DIR
#error "TAVELIN_SOURCE_DIR names the project's sources"
#endif

using tavelin::help_window;
using tavelin::main_window;

namespace {

QString read_text(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QStringList pages(const QString& folder) { return QDir(folder).entryList({"*.md"}, QDir::Files, QDir::Name); }

} // namespace

class help_test : public QObject {
    Q_OBJECT

    std::unique_ptr<main_window> window_;
    main_window& w() { return *window_; }

private slots:
    void initTestCase()
    {
        window_ = std::make_unique<main_window>();
        attach_editor(*window_);
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
    }

    // F1, also from another window of the program, opens the contents.
    void f1_opens_the_contents()
    {
        auto* help = w().findChild<QAction*>("help");
        QVERIFY(help);
        QCOMPARE(help->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(help->shortcutContext(), Qt::ApplicationShortcut);
        help->trigger();
        QVERIFY(w().help());
        QVERIFY(w().help()->isVisible());
        const QString text = w().help()->browser().toPlainText();
        QVERIFY2(text.contains("How this processor differs from an 8080"), qPrintable(text.left(200)));
        QVERIFY(text.contains("The first program, step by step"));
    }

    void both_languages_have_every_page()
    {
        const QStringList english = pages(":/help/en");
        QVERIFY(english.contains("index.md"));
        QVERIFY(english.contains("differences.md"));
        QCOMPARE(pages(":/help/ru"), english);
        // Translated, not copied: every Russian page is in Cyrillic.
        for (const QString& page : english)
            QVERIFY2(read_text(":/help/ru/" + page).contains(QRegularExpression("[а-яА-Я]{4}")), qPrintable(page));
    }

    void every_link_leads_to_a_page_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("en") << ":/help/en";
        QTest::newRow("ru") << ":/help/ru";
    }
    void every_link_leads_to_a_page()
    {
        QFETCH(QString, folder);
        const QRegularExpression link(R"(\]\(([^)]+)\))");
        for (const QString& page : pages(folder)) {
            const QString text = read_text(folder + "/" + page);
            for (auto match = link.globalMatch(text); match.hasNext();) {
                const QString target = match.next().captured(1);
                QVERIFY2(QFile::exists(folder + "/" + target), qPrintable(page + " -> " + target));
            }
        }
    }

    // A link followed in the browser shows that page; Back returns.
    void links_are_followed()
    {
        w().show_help("index");
        auto& browser = w().help()->browser();
        browser.setSource(QUrl("differences.md"));
        QVERIFY(browser.toPlainText().contains("E3 (XTHL on an 8080)"));
        browser.backward();
        QVERIFY(browser.toPlainText().contains("Tavelin help"));
    }

    void russian_help()
    {
        tavelin::install_translations(tavelin::russian);
        help_window russian_help;
        russian_help.show_page("differences");
        QVERIFY(russian_help.browser().toPlainText().contains("Чем этот процессор отличается от 8080"));
        QCOMPARE(russian_help.windowTitle(), QString("Справка — Тавелин"));
        tavelin::install_translations(tavelin::english);
    }

    // README's section on the differences links to the help pages that tell them, the very files the
    // help shows in each language, and keeps no copy of their points. The English page gives each point
    // with its example.
    void readme_links_to_the_help_pages_on_the_differences()
    {
        const QString readme = read_text(QStringLiteral(TAVELIN_SOURCE_DIR) + "/README.md");
        const qsizetype start = readme.indexOf("## How this processor differs from an 8080\n");
        QVERIFY(start >= 0);
        const qsizetype end = readme.indexOf(QRegularExpression("\n## "), start + 3);
        const QString section = readme.mid(start, end < 0 ? -1 : end + 1 - start);
        QVERIFY2(!section.contains("\n### "), qPrintable(section));

        QStringList linked;
        const QRegularExpression link(R"(\]\(([^)]+)\))");
        for (auto match = link.globalMatch(section); match.hasNext();) {
            const QString target = match.next().captured(1);
            QVERIFY2(QFile::exists(QStringLiteral(TAVELIN_SOURCE_DIR) + "/" + target), qPrintable(target));
            linked << read_text(QStringLiteral(TAVELIN_SOURCE_DIR) + "/" + target);
        }
        for (const QString language : {"en", "ru"}) {
            const QString page = read_text(":/help/" + language + "/differences.md");
            QVERIFY(!page.isEmpty());
            QVERIFY2(linked.contains(page), qPrintable(language));
        }

        const QString page = read_text(":/help/en/differences.md");
        QVERIFY(page.startsWith("# How this processor differs from an 8080\n"));
        const QStringList points = page.split("\n### ").mid(1);
        for (const QString& point : points) QVERIFY2(point.contains("\n```\n"), qPrintable(point.left(60)));
        // The points README names.
        for (const QString point :
             {"ADD and ADI", "SUB and SUI", "ADC and ACI", "SBB and SBI", "SP stays inside memory", "E3 (XTHL",
              "EB (XCHG", "F9 (SPHL", "E7 (RST 4", "IN 00", "OUT 02"})
            QVERIFY2(page.contains("\n### " + point), qPrintable(point));
    }

    // The keyboard page lists every key of every window, in both languages.
    void the_keyboard_page_lists_every_key_of_every_window_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("en") << ":/help/en";
        QTest::newRow("ru") << ":/help/ru";
    }
    void the_keyboard_page_lists_every_key_of_every_window()
    {
        QFETCH(QString, folder);
        const QString page = read_text(folder + "/keyboard.md");
        QVERIFY(!page.isEmpty());
        auto* inspector = w().findChild<tavelin::inspector::inspector_window*>();
        if (!inspector) inspector = new tavelin::inspector::inspector_window(w());
        int keys = 0;
        for (QWidget* window :
             {static_cast<QWidget*>(&w()), static_cast<QWidget*>(inspector), static_cast<QWidget*>(&editor_of(w()))}) {
            for (const QAction* action : window->actions()) {
                for (const QKeySequence& key : action->shortcuts()) {
                    const QString text = key.toString(QKeySequence::PortableText);
                    ++keys;
                    // A whole key: F1 is not the start of F10, F8 not the end of Shift+F8.
                    const QRegularExpression whole("(?<![A-Za-z0-9+])" + QRegularExpression::escape(text) +
                                                   "(?![A-Za-z0-9])");
                    QVERIFY2(page.contains(whole),
                             qPrintable(window->objectName() + ": " + action->objectName() + " " + text));
                }
            }
        }
        QVERIFY(keys > 20);
    }

    void cleanupTestCase() { window_.reset(); }
};

QTEST_MAIN(help_test)
#include "help_test.moc"
