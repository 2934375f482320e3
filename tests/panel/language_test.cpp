// The language of the program's texts: how it is chosen, and that the Russian translation of the
// program and of Qt's own dialogs is there and goes away again with English.

#include <QtTest>

#include "machine/intel_hex.h"
#include "locale/language.h"
#include "locale/message_text.h"
#include "panel/program_files.h"

using tavelin::english;
using tavelin::russian;

// Qt Test runs a test function once for each row that its _data partner fills in. The language is
// process-wide state, so the tests that change it end on English and leave the next one a known
// start.
class language_test : public QObject {
    Q_OBJECT

private slots:
    void language_codes_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("code");
        QTest::newRow("ru") << "ru" << russian;
        QTest::newRow("RU") << "RU" << russian;
        QTest::newRow("locale") << "ru_RU.UTF-8" << russian;
        // The spaces around the code belong to the row: they have to be trimmed before the code is
        // recognised.
        QTest::newRow("en") << " en " << english;
        QTest::newRow("en_GB") << "en_GB" << english;
        QTest::newRow("unknown") << "de" << QString();
        QTest::newRow("empty") << "" << QString();
    }
    void language_codes()
    {
        QFETCH(QString, value);
        QFETCH(QString, code);
        QCOMPARE(tavelin::language_code(value), code);
    }

    void command_line_names_the_language_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("language");
        QTest::newRow("none") << QStringList{"tavelin", "prog.hex"} << QString();
        QTest::newRow("separate") << QStringList{"tavelin", "--lang", "ru", "prog.hex"} << "ru";
        QTest::newRow("joined") << QStringList{"tavelin", "--lang=en"} << "en";
        // After a bare -- the rest are file names, so this --lang=en chooses nothing.
        QTest::newRow("after --") << QStringList{"tavelin", "--", "--lang=en"} << QString();
        // --lang as the last argument has no value to follow it; the reader must stop at the count
        // it is given, as argv here has no closing null pointer.
        QTest::newRow("no value") << QStringList{"tavelin", "--lang"} << QString();
    }
    void command_line_names_the_language()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, language);
        std::vector<QByteArray> bytes;
        // Holds pointers into the arrays owned by bytes, so bytes has to stay alive and unchanged
        // until the call below is over.
        std::vector<const char*> argv;
        for (const QString& a : arguments) bytes.push_back(a.toLocal8Bit());
        for (const QByteArray& b : bytes) argv.push_back(b.constData());
        QCOMPARE(tavelin::command_line_language(int(argv.size()), argv.data()), language);
    }

    void the_choice_is_remembered()
    {
        // The second round shows that a later choice replaces an earlier one.
        tavelin::remember_language(russian);
        QCOMPARE(tavelin::preferred_language(), russian);
        tavelin::remember_language(english);
        QCOMPARE(tavelin::preferred_language(), english);
    }

    // A message of the Qt-free floors, a text of the window and a button of Qt's own, in Russian and back.
    void russian_comes_and_goes()
    {
        // The record's bytes 00 00 00 01 add up to 01, whose two's complement is FF, so FE is a
        // fault. The fault is kept as data and put into words three times below, which shows that
        // the language counts when the text is made and not when the parser runs.
        const tavelin::user_message fault = tavelin::parse_intel_hex(":00000001FE\n").error;
        QCOMPARE(tavelin::message_text(fault), QString("line 1: checksum is FE, expected FF"));

        QCOMPARE(tavelin::install_translations(russian), russian);
        QCOMPARE(tavelin::current_language(), russian);
        QCOMPARE(tavelin::message_text(fault), QString("строка 1: контрольная сумма FE, ожидалась FF"));
        QCOMPARE(tavelin::program_files::tr("Open program"), QString("Открыть программу"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Отмена"));

        // English has to take the Russian translators out again, or the three texts below would
        // stay Russian.
        QCOMPARE(tavelin::install_translations(english), english);
        QCOMPARE(tavelin::message_text(fault), QString("line 1: checksum is FE, expected FF"));
        QCOMPARE(tavelin::program_files::tr("Open program"), QString("Open program"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
    }
};

QTEST_MAIN(language_test)
#include "language_test.moc"
