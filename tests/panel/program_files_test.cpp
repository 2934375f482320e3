// Open, save, paste and copy on the real window, with its dialogs answered by the test: the actions run
// as the shortcuts and the context menu run them, files live in a temporary folder.
#define QTEST_QPA_MOUSE_HANDLING

#include <QtTest>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

#include <functional>
#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "machine/hex_listing.h"
#include "machine/hex_text.h"
#include "panel/main_window.h"
#include "panel/program_files.h"
#include "locale/settings.h"
#include "support/panel_text.h"
#include "support/small_file_system.h"
#include "support/window_driver.h"

using tavelin::main_window;
using namespace tavelin::testing;

namespace {

// The first record holds 3 bytes for 8200 and type 00. Its bytes 03 82 00 00 3E 05 E7 add up to
// 1AF, and the two's complement of AF is the checksum 51. The second record ends the file.
constexpr const char* mvi_program = ":038200003E05E751\n:00000001FF\n"; // 8200: MVI A,05; E7

// Gives count cells as text with single spaces between them, such as "3E 05 E7" for 8200 and 3.
// The addresses must lie inside memory, as the index is the address less the first one and nothing
// checks it.
QString cells(const main_window& window, int first, int count)
{
    QStringList bytes;
    for (int address = first; address < first + count; ++address)
        bytes << QString::fromStdString(
            std::string(window.state().memory[static_cast<std::size_t>(address - tavelin::memory_first)]));
    return bytes.join(QLatin1Char(' '));
}

// Answers the window's dialogs and records what they asked and said.
struct answers {
    // Left empty, it answers as a user who cancels; the folder the dialog was asked to start in is
    // recorded all the same.
    QString open_path;
    QString save_range; // empty: take the offer
    // Left empty, it cancels the save at the file dialog, after the offers have been recorded.
    QString save_path;
    // Agreeing is the default, so tests not about the question need not answer it.
    bool confirm = true;
    QString offered_range;
    QString offered_path;
    QStringList questions;
    QStringList details; // the informative text under each question
    // Texts that stop the user, kept apart from the short notes: an empty list shows that nothing
    // was refused, and comparing the complete list shows that nothing was said twice.
    QStringList messages;
    QStringList notes; // the short notes over the board
    QString opened_in; // the folder the open dialog started in

    void install(main_window& window)
    {
        // The functions keep a pointer to this object, so it must stay at its address for as long
        // as the window may ask. init() therefore assigns a fresh value to said_ and does not make
        // a new object; the functions stay installed and see the new answers.
        auto& d = window.files().dialogs();
        d.open_path = [this](const QString& folder) {
            opened_in = folder;
            return open_path;
        };
        d.save_range = [this](const QString& offer) {
            offered_range = offer;
            // The offer is recorded before it is answered, so a test can check it and still type a
            // range of its own.
            return save_range.isEmpty() ? offer : save_range;
        };
        d.save_path = [this](const QString& offer) {
            offered_path = offer;
            return save_path;
        };
        d.confirm = [this](const QString& question, const QString& detail) {
            questions << question;
            details << detail;
            return confirm;
        };
        d.tell = [this](const QString& message) { messages << message; };
        d.note = [this](const QString& note) { notes << note; };
    }
};

// Presses RUN and, once the run is under way, releases it and does `during`, then stops the run with RST.
void during_a_run(main_window& window, const std::function<void()>& during)
{
    // The timer fires from within the run, since the press below returns only after the run has
    // ended. There is no watchdog: RST after `during` is what ends it, so the program has to be
    // one that loops. `during` must not leave through a failing check of its own, hence the flags
    // the callers fill and test afterwards.
    QTimer under_way;
    under_way.setSingleShot(true);
    QObject::connect(&under_way, &QTimer::timeout, &window, [&] {
        QTest::mouseRelease(control(window, "button_run"), Qt::LeftButton);
        during();
        click(window, "button_rst");
    });
    under_way.start(100);
    QTest::mousePress(control(window, "button_run"), Qt::LeftButton);
}

bool start(main_window& window)
{
    // The wait processes events, so the start-up can finish; false after five seconds.
    window.show();
    return QTest::qWaitFor([&] { return window.started(); }, 5000);
}

} // namespace

// The tests share one window and one folder, and init() gives each a fresh board by a power cycle.
// Memory is refilled with random digits and no cell counts as changed, so what a test types is
// exactly what Save and Copy offer. Files stay in the folder from test to test, so a test that
// needs a file writes it first or removes what is there.
class program_files_test : public QObject {
    Q_OBJECT

    std::unique_ptr<main_window> window_;
    answers said_;
    QTemporaryDir folder_;

    main_window& w() { return *window_; }
    // Names given here are plain ASCII; the one test with other bytes builds its path itself.
    QString path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true); // the kept memory goes to a test folder
        // The test folder outlives the process, so a file kept by an earlier run could be taken
        // for one of this run.
        QFile::remove(tavelin::program_files::kept_memory_path());
        QVERIFY(folder_.isValid());
        window_ = std::make_unique<main_window>();
        // Done before the window starts, so that no real dialog can open and wait for an answer
        // nobody gives.
        said_.install(w());
        QVERIFY(start(w()));
    }

    void init()
    {
        // Drops what the test before left, answers as well as records. It comes before the power
        // cycle, so anything said during the cycle is seen by the coming test.
        said_ = answers{};
        // Switching off refills memory; switching on opens 8200. This runs before each row of a
        // table as well.
        power(w(), false);
        power(w(), true);
    }

    // A program typed, saved, lost with the power, loaded back and run.
    void save_power_cycle_open_and_run()
    {
        click_keys(w(), "8200 MEM 3E NEXT 05 NEXT E7 RST");
        said_.save_path = path("mvi.hex");
        trigger(w(), "save");
        // Offered from the cells that were typed: 3E, 05 and E7 at 8200 to 8202.
        QCOMPARE(said_.offered_range, QString("8200-8202"));
        QCOMPARE(read_file(said_.save_path), QByteArray(mvi_program));
        QCOMPARE(QDir(folder_.path()).entryList(QDir::Files), QStringList{"mvi.hex"}); // no temporary left over
        QCOMPARE(said_.notes, QStringList{"Saved 8200..8202 to mvi.hex"});

        power(w(), false);
        power(w(), true);
        // Proves that the power cycle really lost the program; otherwise the load below could do
        // nothing and still pass.
        QVERIFY(cells(w(), 0x8200, 3) != "3E 05 E7");
        said_.open_path = said_.save_path;
        trigger(w(), "open");
        QCOMPARE(said_.questions, QStringList{"Load mvi.hex into memory? The cells it names are overwritten."});
        // An empty path cancels the second save. The dialog is asked for all the same, and its
        // offer shows that opening a file makes it the name for the next save.
        said_.save_path.clear();
        trigger(w(), "save"); // cancelled at the file dialog, which offered the file just opened
        QCOMPARE(said_.offered_path, path("mvi.hex"));
        QCOMPARE(cells(w(), 0x8200, 3), QString("3E 05 E7"));
        QCOMPARE(panel(w()), QString("8200  3E"));
        click(w(), "button_run");
        QCOMPARE(panel(w()), QString("8202  E7"));
        click_keys(w(), "REG A");
        QCOMPARE(panel(w()), QString("8202A-05"));
        QVERIFY(said_.messages.isEmpty());
    }

    // A program at 8200 and its data at 8300: the cells between them are left out of the file and the
    // clipboard, and the note names both ranges.
    void save_and_copy_take_the_changed_ranges()
    {
        // The program is LDA 8300 with its address low byte first, and the data is the two bytes
        // it points to. RST between them leaves typing mode, so that 8300 is taken as an address.
        click_keys(w(), "8200 MEM 3A NEXT 00 NEXT 83 RST 8300 MEM 07 NEXT 09 RST");
        said_.save_path = path("apart.hex");
        trigger(w(), "save");
        QCOMPARE(said_.offered_range, QString("8200-8202 8300-8301"));
        // One record for each range. For the second, 02 83 00 00 07 09 add up to 95, which gives
        // the checksum 6B.
        QCOMPARE(read_file(said_.save_path), QByteArray(":038200003A0083BE\n:0283000007096B\n:00000001FF\n"));
        QCOMPARE(said_.notes, QStringList{"Saved to apart.hex:\n8200..8202, 8300..8301"});

        // Emptied first, so the text compared below can only come from this copy. Other tests do
        // the same.
        QGuiApplication::clipboard()->clear();
        trigger(w(), "copy");
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("8200: 3A 00 83\n8300: 07 09\n"));
    }

    // The dialog takes a list as well as one range; the note names the ranges, the first three and their
    // number when there are more than fit on it.
    void save_ranges_typed_in_the_dialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("note");
        QTest::newRow("one range") << "8200-8201" << QByteArray(":028200003E0539\n:00000001FF\n")
                                   << "Saved 8200..8201 to typed.hex";
        // Typed in falling order, written in rising order: the ranges are sorted before they go to
        // the file and into the note.
        QTest::newRow("a list") << "8300, 8200-8201" << QByteArray(":028200003E0539\n:018300000775\n:00000001FF\n")
                                << "Saved to typed.hex:\n8200..8201, 8300";
        // 8300 and 8301-8302 touch and become one record of three bytes. 8200 and 8202 stay apart,
        // as 8201 between them was not asked for.
        QTest::newRow("touching ranges joined")
            << "8200 8300 8202 8301-8302"
            << QByteArray(":018200003E3F\n:01820200E794\n:038300000709006A\n:00000001FF\n")
            << "Saved to typed.hex:\n8200, 8202, 8300..8302";
        // Four ranges still fit on the note in full; with the fifth, in the next row, it stops
        // after three and gives the number.
        QTest::newRow("four ranges") << "8200 8202 8300 8302-8304"
                                     << QByteArray(":018200003E3F\n:01820200E794\n:018300000775\n:0383020000000078\n"
                                                   ":00000001FF\n")
                                     << "Saved to typed.hex:\n8200, 8202, 8300, 8302..8304";
        QTest::newRow("five ranges") << "8200 8202 8300 8302 8304"
                                     << QByteArray(":018200003E3F\n:01820200E794\n:018300000775\n:01830200007A\n"
                                                   ":018304000078\n:00000001FF\n")
                                     << "Saved to typed.hex:\n8200, 8202, 8300, … (5 ranges in all)";
    }
    void save_ranges_typed_in_the_dialog()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, file);
        QFETCH(QString, note);
        // The three zeros make 8302 to 8304 known, as the rows save them and random digits there
        // could not be compared.
        click_keys(w(), "8200 MEM 3E NEXT 05 NEXT E7 RST 8300 MEM 07 NEXT 09 NEXT 00 NEXT 00 NEXT 00 RST");
        said_.save_range = typed;
        said_.save_path = path("typed.hex");
        trigger(w(), "save");
        QVERIFY(said_.messages.isEmpty());
        QCOMPARE(read_file(said_.save_path), file);
        QCOMPARE(said_.notes, QStringList{note});
    }

    void save_range_typed_in_the_dialog()
    {
        said_.save_range = "8000-87FF";
        said_.save_path = path("all.hex");
        trigger(w(), "save");
        // Taken after the save and before the power cycle, so it is what the file should hold. The
        // refill then makes sure that equal memory can come only from the load.
        const auto before = w().state().memory;
        power(w(), false);
        power(w(), true);
        // The second argument is false to load without the question; the tests that pass true
        // expect it to be asked once the file has been accepted.
        QVERIFY(w().files().open_path(said_.save_path, false));
        // Every cell but the display buffer, which the load's own echo rewrites as typing would.
        auto after = w().state().memory;
        // The display buffer's cells are copied over from the earlier memory, which takes them out
        // of the comparison that follows.
        for (int i = 0; i < tavelin::display_buffer_size; ++i)
            after[static_cast<std::size_t>(tavelin::display_buffer_first - tavelin::memory_first + i)] =
                before[static_cast<std::size_t>(tavelin::display_buffer_first - tavelin::memory_first + i)];
        QVERIFY(after == before);
        // A file without a start address opens the panel at its first cell, here 8000.
        QCOMPARE(QString::fromStdString(std::string(w().state().current_address)), QString("8000"));
    }

    void save_refused_or_failing_data()
    {
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("backwards range") << "8202-8200" << "r.hex"
                                         // clang-format on
                                         << "Nothing was saved: the range 8202-8200 runs backwards.";
        // clang-format off
        QTest::newRow("outside memory") << "8200-9000" << "r.hex"
            // clang-format on
            << "Nothing was saved: \"9000\" is no address of memory 8000..87FF (four hex digits).";
        // clang-format off
        QTest::newRow("no such folder") << "8200-8202" << "missing/r.hex" << "r.hex was not saved: ";
        // clang-format on
    }
    void save_refused_or_failing()
    {
        QFETCH(QString, range);
        QFETCH(QString, file);
        QFETCH(QString, message);
        said_.save_range = range;
        said_.save_path = folder_.filePath(file);
        trigger(w(), "save");
        QCOMPARE(said_.messages.size(), 1);
        // Compared by its beginning, because in the row for a missing folder the system's own
        // reason follows.
        QVERIFY2(said_.messages.front().startsWith(message), qPrintable(said_.messages.front()));
        // A refused range must not leave even an empty file behind.
        QVERIFY(!QFile::exists(said_.save_path));
    }

    void save_replaces_a_file_whole()
    {
        said_.save_path = path("replaced.hex");
        // The old file is far longer than the new one, so new text written over its start would
        // leave a tail of x and the comparison would fail.
        QVERIFY(write_file(said_.save_path, QByteArray(8000, 'x')));
        click_keys(w(), "8200 MEM E7");
        trigger(w(), "save");
        // One changed cell makes one record of one byte: 01 82 00 00 E7 add up to 16A, and 6A
        // gives the checksum 96.
        QCOMPARE(read_file(said_.save_path), QByteArray(":01820000E796\n:00000001FF\n"));
    }

    // A save whose writes fail leaves the old file byte for byte, no temporary file, and one message with
    // the system's reason.
    void failed_save_keeps_the_old_file()
    {
        const QString old_file = path("kept/prog.hex");
        QVERIFY(QDir(folder_.path()).mkpath("kept"));
        QVERIFY(write_file(old_file, mvi_program));
        // 2048 cells need over 4096 characters of hex, so the limit of 1000 bytes is met in the
        // middle of the writing and not at its end.
        said_.save_range = "8000-87FF";
        said_.save_path = old_file;
        w().files().writing().fail_after_bytes = 1000;
        trigger(w(), "save");
        // Put back before any check, because a failing check leaves the function, and the limit
        // would then spoil the saves of later tests.
        w().files().writing() = {};
        QCOMPARE(read_file(old_file), QByteArray(mvi_program));
        // Hidden files are listed too, as a temporary file could have a name that starts with a
        // dot.
        QCOMPARE(QDir(path("kept")).entryList(QDir::Files | QDir::Hidden), QStringList{"prog.hex"});
        QCOMPARE(said_.messages,
                 QStringList{"prog.hex was not saved: No space left on device. The file there is unchanged."});
    }

    void save_on_a_really_full_disk_keeps_the_old_file()
    {
        QVERIFY(QDir(folder_.path()).mkpath("small"));
        tavelin::testing::small_file_system small(path("small").toStdString(), 64);
        // Mounting needs rights that a normal user lacks, so the test is skipped there;
        // failed_save_keeps_the_old_file() covers the same promise through the write limit.
        if (!small.mounted()) QSKIP("mounting a small tmpfs needs root");
        const QString old_file = path("small/prog.hex");
        // Written while there is still room; the filler then takes the rest.
        QVERIFY(write_file(old_file, mvi_program));
        {
            QFile filler(path("small/filler"));
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            // Writes blocks until one does not go in whole, either cut short or refused.
            // Unbuffered, so that each result is the system's own and the disk is really full when
            // the loop ends. The braces close the filler before the save.
            while (filler.write(QByteArray(4096, 'f')) == 4096) {}
        }
        said_.save_range = "8000-87FF";
        said_.save_path = old_file;
        trigger(w(), "save");
        QCOMPARE(read_file(old_file), QByteArray(mvi_program));
        QCOMPARE(QDir(path("small")).entryList(QDir::Files | QDir::Hidden), (QStringList{"filler", "prog.hex"}));
        QCOMPARE(said_.messages,
                 QStringList{"prog.hex was not saved: No space left on device. The file there is unchanged."});
    }

    // Only regular files are read or replaced: the rest is refused before anything is read or written.
    void what_is_no_regular_file_is_neither_opened_nor_saved_over_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("saving");
        const QString unchanged = " Memory is unchanged.";
        // clang-format off
        QTest::newRow("FIFO") << "fifo.hex" << "fifo.hex was not loaded: it is a named pipe (FIFO), no file." + unchanged
            // clang-format on
            << "fifo.hex was not saved: it is a named pipe (FIFO), not a file; nothing there was changed.";
        // clang-format off
        QTest::newRow("device") << "/dev/null" << "null was not loaded: it is a character device, no file." + unchanged
            // clang-format on
            << "null was not saved: it is a character device, not a file; nothing there was changed.";
        // clang-format off
        QTest::newRow("folder") << "folder.hex" << "folder.hex was not loaded: it is no file." + unchanged
                                // clang-format on
                                << "folder.hex was not saved: it is a folder, not a file; nothing there was changed.";
        // clang-format off
        QTest::newRow("socket") << "socket.hex" << "socket.hex was not loaded: it is a socket, no file." + unchanged
                                // clang-format on
                                << "socket.hex was not saved: it is a socket, not a file; nothing there was changed.";
        // clang-format off
        QTest::newRow("unreadable") << "locked.hex" << "locked.hex was not loaded: Permission denied." + unchanged
                                    // clang-format on
                                    << "locked.hex was not saved: Permission denied. The file there is unchanged.";
    }
    // Makes the object for the row, then tries to open it and to save over it. Both must be
    // refused with their own message, with the machine's state as it was and no question asked.
    void what_is_no_regular_file_is_neither_opened_nor_saved_over()
    {
        QFETCH(QString, target);
        QFETCH(QString, opening);
        QFETCH(QString, saving);
        // A target that starts with a slash is a path of the system, such as the device, and is
        // taken as it is; the others are made in the test's folder.
        const QString where = target.startsWith('/') ? target : path(qPrintable(target));
        const std::string native = QFile::encodeName(where).toStdString();
        // Stays -1 unless the row makes a socket, so the close below runs for that row alone.
        int listening = -1;
        if (target == "fifo.hex" && !QFile::exists(where)) QCOMPARE(mkfifo(native.c_str(), 0644), 0);
        if (target == "folder.hex") QVERIFY(QDir(folder_.path()).mkpath(target));
        if (target == "socket.hex") {
            // bind() makes the socket's file itself and fails if the name is already taken.
            QFile::remove(where);
            listening = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // At most one byte less than the room is copied, so a zero from the initialisation
            // above is left to end the path.
            native.copy(address.sun_path, sizeof address.sun_path - 1);
            QCOMPARE(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        }
        if (target == "locked.hex") {
            // Permission bits do not hold the superuser back, so the row could not fail as it
            // should.
            if (geteuid() == 0) QSKIP("the superuser reads and writes every file");
            QVERIFY(write_file(where, mvi_program));
            QVERIFY(QFile::setPermissions(where, {}));
        }
        // One digit only, which leaves the cell half typed. A refused load that reset the typing
        // would show in the state compared below, even if it changed no memory.
        click_keys(w(), "8234 MEM 5");
        const tavelin::machine_state before = w().state();
        QVERIFY(!w().files().open_path(where, true)); // a FIFO without a writer would hang here
        QVERIFY(w().state() == before);
        said_.save_path = where;
        trigger(w(), "save");
        if (listening >= 0) close(listening);
        // One message for the open and one for the save, in that order and nothing between them.
        QCOMPARE(said_.messages, (QStringList{opening, saving}));
        QVERIFY(said_.questions.isEmpty());
        // The refused save must not have put a temporary file into the folder that has the
        // target's name.
        if (target == "folder.hex") QVERIFY(QDir(where).isEmpty());
        if (target == "locked.hex") {
            // The rights are given back so that the file can be read here.
            QVERIFY(QFile::setPermissions(where, QFile::ReadOwner | QFile::WriteOwner));
            QCOMPARE(read_file(where), QByteArray(mvi_program));
        }
    }

    // A name that is no UTF-8 opens with its own bytes; decoded by Qt it names no file, and says so.
    void file_names_that_are_no_utf8()
    {
        // E9 starts a three-byte character in UTF-8, and the dot after it cannot continue one, so
        // the name is not valid. The escape ends at the dot, which is no hex digit.
        const std::string native = QFile::encodeName(folder_.path()).toStdString() + "/caf\xE9.hex";
        {
            // Made with the C library, which takes the bytes of the name as they are; a QString
            // could not carry them.
            FILE* raw = fopen(native.c_str(), "wb");
            QVERIFY(raw);
            QVERIFY(fputs(mvi_program, raw) >= 0);
            fclose(raw);
        }
        power(w(), false);
        power(w(), true);
        // Given the native bytes, the load has to find the file without a detour through a decoded
        // name.
        QVERIFY(w().files().open_path(tavelin::file_path{native, false}, false));
        QCOMPARE(cells(w(), 0x8200, 3), QString("3E 05 E7"));
        QVERIFY(said_.messages.isEmpty());

        // Decoding puts U+FFFD in place of the bad byte. Encoded again that gives other bytes, so
        // no file has this name, and the message has to explain it instead of just reporting a
        // missing file.
        const QString decoded = QFile::decodeName(QByteArray::fromStdString(native));
        QVERIFY(!w().files().open_path(decoded, false));
        QCOMPARE(said_.messages,
                 QStringList{"caf\uFFFD.hex was not loaded: its name could not be represented (it holds bytes that are "
                             "no UTF-8); rename the file, or give it on the command line. Memory is unchanged."});

        // The same file again, now with a faulty record, to see the name in a message: the byte is
        // shown as \xE9. The record has 2 bytes, 03 and 82, where count, address, type and
        // checksum alone take 5.
        said_.messages.clear();
        FILE* raw = fopen(native.c_str(), "wb");
        QVERIFY(raw && fputs(":0382", raw) >= 0);
        fclose(raw);
        QVERIFY(!w().files().open_path(tavelin::file_path{native, false}, false));
        unlink(native.c_str()); // the temporary folder's own clean-up cannot name it
        QCOMPARE(said_.messages, QStringList{"caf\\xE9.hex was not loaded: line 1: record too short (2 bytes, at least "
                                             "5). Memory is unchanged."});
    }

    // A refused load leaves the whole machine as it was, and says why.
    void refused_load_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<QString>("message");
        QTest::newRow("bad checksum")
            << QByteArray(":038200003E05E700\n:00000001FF\n")
            << "bad.hex was not loaded: line 1: checksum is 00, expected 51. Memory is unchanged.";
        // The first record is good and must still not reach memory: a load checks the file to its
        // end before it writes a cell.
        QTest::newRow("fault on a later line")
            << QByteArray(":038200003E05E751\n:0382\n")
            << "bad.hex was not loaded: line 2: record too short (2 bytes, at least 5). Memory is unchanged.";
        QTest::newRow("no end record") << QByteArray(":038200003E05E751\n")
                                       << "bad.hex was not loaded: line 1: the file ends here without an end record "
                                          "(:00000001FF). Memory is unchanged.";
        QTest::newRow("not a hex file")
            << QByteArray("\x89PNG\r\n")
            << "bad.hex was not loaded: line 1: no ':' at the start of the record. Memory is unchanged.";
        QTest::newRow("no such file") << QByteArray()
                                      << "bad.hex was not loaded: there is no such file. Memory is unchanged.";
    }
    void refused_load()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString file = path("bad.hex");
        // The rows share one name, so the file of the row before is removed; in the row with no
        // content it stays missing.
        QFile::remove(file);
        if (!content.isEmpty()) QVERIFY(write_file(file, content));
        click_keys(w(), "8234 MEM 5");
        const tavelin::machine_state before = w().state();
        const QString shown = panel(w());
        // The question is allowed here, and the check below that none was asked shows that the
        // file is judged before the user is.
        QVERIFY(!w().files().open_path(file, true));
        QVERIFY(w().state() == before);
        QCOMPARE(panel(w()), shown);
        QCOMPARE(said_.messages, QStringList{message});
        QVERIFY(said_.questions.isEmpty());
        trigger(w(), "save"); // cancelled at the file dialog
        // The name of a refused file must not become the offer for the next save, or the user
        // could write over it by accident.
        QVERIFY2(!said_.offered_path.endsWith("bad.hex"), qPrintable(said_.offered_path));
    }

    void refused_load_of_what_is_no_program_file()
    {
        const QString large = path("large.hex");
        {
            QFile file(large);
            // resize() makes the length without writing content, one byte over the limit. A file
            // of exactly the limit would not be refused for its size.
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(tavelin::program_file_limit + 1));
        }
        const tavelin::machine_state before = w().state();
        QVERIFY(!w().files().open_path(large, false));
        QVERIFY(!w().files().open_path(folder_.path(), false));
        QVERIFY(w().state() == before);
        QCOMPARE(said_.messages,
                 (QStringList{"large.hex was not loaded: it has 1 MB, more than the 1 MB a program file may have (all "
                              "of memory takes under 6 KB). Memory is unchanged.",
                              QFileInfo(folder_.path()).fileName() +
                                  " was not loaded: it is no file. Memory is unchanged."}));
    }

    void declined_question_loads_nothing()
    {
        QVERIFY(write_file(path("mvi.hex"), mvi_program));
        // The file is a good one, so the answer to the question is the only thing that can stop
        // this load.
        said_.confirm = false;
        const tavelin::machine_state before = w().state();
        QVERIFY(!w().files().open_path(path("mvi.hex"), true));
        QCOMPARE(said_.questions.size(), 1);
        QVERIFY(w().state() == before);
    }

    // A linked program's start address record: inside memory the panel opens there, outside it the
    // question says it is ignored.
    void start_address_records_choose_where_the_panel_opens()
    {
        // 8200: MVI A,05; 8202: E7, the start address 8202 (CS:IP 0000:8202) as objcopy writes it.
        QVERIFY(write_file(path("linked.hex"), ":038200003E05E751\n:040000030000820275\n:00000001FF\n"));
        // In the start record 04 0000 03 0000 8202 75, type 03 carries a segment and an offset,
        // here 0000 and 8202. The address lies inside memory, so the panel opens at 8202 and not
        // at the first cell.
        QVERIFY(w().files().open_path(path("linked.hex"), true));
        QCOMPARE(said_.details, QStringList{"8200..8202, 3 bytes; the panel then opens 8202."});
        QCOMPARE(panel(w()), QString("8202  E7"));

        QVERIFY(write_file(path("low.hex"), ":038200003E05E751\n:0400000500000100F6\n:00000001FF\n"));
        QVERIFY(w().files().open_path(path("low.hex"), true));
        // This record has type 05, with the address 00000100 as one number. 0100 is outside 8000
        // to 87FF, so the panel falls back to the first cell of the file. value(1) is the second
        // question's text and gives an empty string if there was none.
        QCOMPARE(said_.details.value(1), QString("8200..8202, 3 bytes; the panel then opens 8200. The file's start "
                                                 "address 0100 lies outside memory and is ignored."));
        QCOMPARE(panel(w()), QString("8200  3E"));
    }

    void actions_during_a_run_are_refused()
    {
        QVERIFY(write_file(path("mvi.hex"), mvi_program));
        // 8200: JMP 8200, a program that runs until RST.
        click_keys(w(), "8200 MEM C3 NEXT 00 NEXT 82 RST");
        QGuiApplication::clipboard()->setText("00 00 00");
        said_.save_path = path("during.hex");
        // Both flags start at the value that fails, so a callback that never ran cannot pass for a
        // refusal.
        bool loaded = true;
        bool identical = false;
        during_a_run(w(), [&] {
            // A copy from inside the run, compared after the three attempts. The looping program
            // is one jump and writes nothing, so any difference would come from them.
            const auto memory = w().state().memory;
            loaded = w().files().open_path(path("mvi.hex"), false);
            trigger(w(), "save");
            trigger(w(), "paste");
            identical = w().state().memory == memory && w().state().current_mode == tavelin::board_mode::run;
        });
        QVERIFY(!loaded);
        QVERIFY(identical);
        QVERIFY(!QFile::exists(said_.save_path));
        // One message for each attempt in the order tried, each naming its own action.
        QCOMPARE(said_.messages, (QStringList{"A program is running. Press RST to stop it, then open the file again.",
                                              "A program is running. Press RST to stop it, then save again.",
                                              "A program is running. Press RST to stop it, then paste again."}));
        QCOMPARE(cells(w(), 0x8200, 3), QString("C3 00 82"));
    }

    void a_dropped_file_is_loaded_after_the_question()
    {
        QVERIFY(write_file(path("dropped.hex"), mvi_program));
        // Both events hold only a pointer to this data, so it has to live until they have been
        // handled.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path("dropped.hex"))});
        const QPointF over_the_grid(100, 300);
        QDragEnterEvent enter(over_the_grid.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&w(), &enter);
        // A drop follows only on an accepted enter, so acceptance here is what lets the user let
        // go of the file.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(over_the_grid, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&w(), &drop);
        QVERIFY(drop.isAccepted());
        // Tried repeatedly, since the load need not have been done by the time the drop event
        // returns.
        QTRY_COMPARE(cells(w(), 0x8200, 3), QString("3E 05 E7"));
        QCOMPARE(said_.questions, QStringList{"Load dropped.hex into memory? The cells it names are overwritten."});
        QCOMPARE(panel(w()), QString("8200  3E"));
    }

    void drags_of_anything_but_one_local_file_are_refused_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::newRow("two files") << QList<QUrl>{QUrl::fromLocalFile("/tmp/a.hex"), QUrl::fromLocalFile("/tmp/b.hex")};
        QTest::newRow("a web address") << QList<QUrl>{QUrl("https://example.org/a.hex")};
        QTest::newRow("no address") << QList<QUrl>{};
    }
    void drags_of_anything_but_one_local_file_are_refused()
    {
        QFETCH(QList<QUrl>, urls);
        QMimeData data;
        data.setUrls(urls);
        // With no address the drag carries text alone; even bytes that Paste would accept are
        // refused as a drag.
        if (urls.isEmpty()) data.setText("3E 05 E7");
        QDragEnterEvent enter(QPoint(100, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&w(), &enter);
        QVERIFY(!enter.isAccepted());
    }

    void paste_data()
    {
        QTest::addColumn<QString>("keys"); // typed first, to open the cell
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<int>("first"); // cells read back from here
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("bytes from the open cell") << "8200" << "3e 05\nE7\n" << 0x8200 << "3E 05 E7" << "8203 .??";
        // A single digit counts as a byte with a leading zero, so 1 2 a gives 01 02 0A. The panel
        // then opens the cell after the last one, ready for typing.
        QTest::newRow("one digit bytes") << "8300 MEM" << "1 2 a" << 0x8300 << "01 02 0A" << "8303 .??";
        // AA goes into 87FF, the last cell, and BB on to 8000, the first; the panel opens 8001.
        // The row reads back from 8000, so it checks the wrap itself.
        QTest::newRow("across 87FF") << "87FF" << "AA BB" << 0x8000 << "BB" << "8001 .??";
        // The text has its own addresses, so the open cell 8300 plays no part, and the panel opens
        // the program's start instead of the cell after it.
        QTest::newRow("Intel HEX goes where it says") << "8300" << QString(mvi_program) << 0x8200 << "3E 05 E7"
                                                      // clang-format on
                                                      << "8200  3E";
        // clang-format off
        QTest::newRow("Copy's listing goes where it says") << "8300" << "8200: 3E 05\n8202: E7\n" << 0x8200
                                                           // clang-format on
                                                           << "3E 05 E7"
                                                           << "8200  3E";
    }
    void paste()
    {
        QFETCH(QString, keys);
        QFETCH(QString, clipboard);
        QFETCH(int, first);
        QFETCH(QString, cells);
        QFETCH(QString, shown);
        click_keys(w(), keys);
        QGuiApplication::clipboard()->setText(clipboard);
        trigger(w(), "paste");
        // The leading colons reach the function past the local variable of the same name. The
        // number of cells to read comes from the expected text: two spaces in "3E 05 E7" mean
        // three bytes.
        QCOMPARE(::cells(w(), first, cells.count(' ') + 1), cells);
        QVERIFY2(tavelin::testing::panel_matches(panel(w()).toStdString(), shown.toStdString()),
                 qPrintable(panel(w())));
        QVERIFY(said_.messages.isEmpty());
    }

    // A paste that is not all bytes writes nothing.
    void refused_paste_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("a word among bytes") << "3E 05\nE7 MOV" << "Nothing was pasted: line 2, column 4: \"MOV\" is not a hex "
                                               // clang-format on
                                               "byte (one or two hex digits). Memory is unchanged.";
        // clang-format off
        QTest::newRow("three digits") << "3E0" << "Nothing was pasted: line 1, column 1: \"3E0\" is not a hex byte "
                                         // clang-format on
                                         "(one or two hex digits). Memory is unchanged.";
        QTest::newRow("bad Intel HEX")
            << ":038200003E05E700\n:00000001FF\n"
            << "Nothing was pasted: line 1: checksum is 00, expected 51. Memory is unchanged.";
        // clang-format off
        QTest::newRow("empty") << " \n" << "Nothing was pasted: the clipboard holds no text.";
        // The question marks stand where a listing has a cell without a byte. They cannot be
        // written back, so the paste is refused as a whole instead of leaving a gap. Column 10
        // counts the address, its colon and the spaces.
        QTest::newRow("listing with a cell that was no byte")
            // clang-format on
            << "8200: 3E ?? E7"
            << "Nothing was pasted: line 1, column 10: \"??\" is not a hex byte (one or two hex "
               "digits). Memory is unchanged.";
        // Once the first line has an address the text is read as a listing, and 05, a good byte in
        // a plain paste, is refused at the start of a line.
        QTest::newRow("listing line without its address")
            << "8200: 3E\n05"
            << "Nothing was pasted: line 2: \"05\" is no address such as 8200: (a listing line starts "
               "with the address of its first byte). Memory is unchanged.";
        // One byte more than the 2048 cells from 8000 to 87FF. A paste wraps at the end of memory,
        // so without this limit its last byte would land on its first.
        QTest::newRow("more than memory") << QString("00 ").repeated(2049)
                                          << "Nothing was pasted: 2049 bytes are more than the 2048 cells of memory. "
                                             "Memory is unchanged.";
    }
    void refused_paste()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, message);
        click_keys(w(), "8200 MEM");
        // Taken after the keys, with the cell open for typing, so a refusal that left typing mode
        // would also be noticed.
        const tavelin::machine_state before = w().state();
        QGuiApplication::clipboard()->setText(clipboard);
        trigger(w(), "paste");
        QVERIFY(w().state() == before);
        QCOMPARE(said_.messages, QStringList{message});
    }

    void paste_with_the_power_off_is_refused()
    {
        power(w(), false);
        // The power-off itself changes the state, so the copy is taken after it.
        const tavelin::machine_state before = w().state();
        QGuiApplication::clipboard()->setText("3E 05 E7");
        trigger(w(), "paste");
        QVERIFY(w().state() == before);
        QCOMPARE(said_.messages, QStringList{"Switch the board on first (СЕТЬ), then paste again."});
    }

    // The file dialogs start in the folder of the last file saved or opened, also in a window started
    // later; before any, in the user's Documents folder, not in the folder the program was started in.
    void dialogs_start_in_the_last_folder()
    {
        tavelin::settings().clear(); // the test's own settings: nothing remembered yet
        main_window first;
        answers first_said;
        first_said.install(first);
        first.show();
        QVERIFY(QTest::qWaitFor([&] { return first.started(); }, 5000));
        // The open dialog is cancelled by the empty answer; all that counts is the folder it was
        // given.
        first.files().open_file();
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The user may have no Documents folder, in which case the home folder takes its place.
        QCOMPARE(first_said.opened_in, QFileInfo(documents).isDir() ? documents : QDir::homePath());

        QTemporaryDir elsewhere;
        power(first, true);
        first_said.save_path = elsewhere.filePath("kept.hex");
        first.files().save_file();
        // The note shows that the save went through, which is what makes its folder the one to
        // remember.
        QCOMPARE(first_said.notes.size(), 1);
        first.files().open_file();
        QCOMPARE(first_said.opened_in, elsewhere.path());

        // Started while the first window still lives, so the folder has to be stored at the save
        // and not when that window closes.
        main_window second;
        answers second_said;
        second_said.install(second);
        second.show();
        QVERIFY(QTest::qWaitFor([&] { return second.started(); }, 5000));
        second.files().open_file();
        QCOMPARE(second_said.opened_in, elsewhere.path());
    }

    // Copy, then the program changed and another cell opened: Paste puts the program back where it was.
    void copy_and_paste_round_trip()
    {
        click_keys(w(), "8200 MEM 3E NEXT 05 NEXT 06 NEXT 07 NEXT 08 NEXT 09 NEXT 0A NEXT 0B NEXT 0C NEXT E7 RST");
        trigger(w(), "copy");
        const QString listing = QGuiApplication::clipboard()->text();
        // Ten cells at eight to a line: the second line starts with the address 8208.
        QCOMPARE(listing, QString("8200: 3E 05 06 07 08 09 0A 0B\n8208: 0C E7\n"));
        // Spoils two cells of the program and opens a cell elsewhere, so the paste has to go by
        // the listing's addresses and put both back.
        click_keys(w(), "8201 MEM FF NEXT FF RST 8300");
        QCOMPARE(cells(w(), 0x8200, 3), QString("3E FF FF"));
        trigger(w(), "paste");
        QVERIFY(said_.messages.isEmpty());
        QCOMPARE(cells(w(), 0x8200, 10), QString("3E 05 06 07 08 09 0A 0B 0C E7"));
        QCOMPARE(panel(w()), QString("8200  3E"));
    }

    // Copy takes the changed cells, past an E7 among them; with none changed the program from the open
    // cell up to its E7, as the board's memory holds it.
    void copy_lists_the_changed_cells_else_the_program_from_the_open_cell()
    {
        click_keys(w(), "8200 MEM 3E NEXT 05 NEXT E7 NEXT 00 RST");
        QGuiApplication::clipboard()->clear();
        trigger(w(), "copy");
        // 00 after the E7 is in the list, as it was typed: with changed cells the E7 does not end
        // the copy.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("8200: 3E 05 E7 00\n"));

        // The power cycle leaves no cell changed, so Copy falls back to the program at the open
        // cell. Its content is random, so the expected text is made by the same listing function
        // from the state.
        power(w(), false);
        power(w(), true);
        click_keys(w(), "8210");
        QGuiApplication::clipboard()->clear();
        trigger(w(), "copy");
        const QString listing = QGuiApplication::clipboard()->text();
        QCOMPARE(listing, QString::fromStdString(tavelin::hex_listing(w().state(), 0x8210)));
        QVERIFY2(listing.startsWith("8210: "), qPrintable(listing));
    }

    void shortcuts_reach_the_actions()
    {
        // Qt runs a window's shortcuts only while the window is active.
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        click_keys(w(), "8200 MEM 3E NEXT 05 NEXT E7 RST");
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&w(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("8200: 3E 05 E7\n"));
        click_keys(w(), "8300");
        QGuiApplication::clipboard()->setText("3E 05 E7");
        QTest::keyClick(&w(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(cells(w(), 0x8300, 3), QString("3E 05 E7"));
    }

    void context_menu_offers_the_actions_with_their_shortcuts()
    {
        QMenu& menu = w().files().context_menu();
        QStringList entries;
        for (const QAction* action : menu.actions())
            if (!action->isSeparator()) entries << action->text() + " " + action->shortcut().toString();
        // The program's actions first; the view size and language menus follow.
        QCOMPARE(entries.mid(0, 5), (QStringList{"&Open… Ctrl+O", "&Save… Ctrl+S", "&Paste Ctrl+V", "&Copy Ctrl+C",
                                                 "&Restore kept memory "}));

        // The middle of a key, in the window's coordinates, where a right click must not bring up
        // the menu.
        const QPoint key = control(w(), "button_5")->geometry().center();
        QContextMenuEvent on_a_key(QContextMenuEvent::Mouse, key, w().mapToGlobal(key));
        QCoreApplication::sendEvent(&w(), &on_a_key);
        QVERIFY(!menu.isVisible());

        const QPoint board(100, 300);
        QContextMenuEvent on_the_board(QContextMenuEvent::Mouse, board, w().mapToGlobal(board));
        QCoreApplication::sendEvent(&w(), &on_the_board);
        QTRY_VERIFY(menu.isVisible());
        // An open menu would take the mouse events of the tests that follow.
        menu.close();
    }

    // `tavelin FILE.hex`: loaded once the start-up is done, with the board still off; power-on and RUN run it.
    void command_line_file_loads_after_start_up()
    {
        QVERIFY(write_file(path("start.hex"), mvi_program));
        main_window second;
        answers said;
        said.install(second);
        // Called before the window is started: the file is noted now and loaded at the end of the
        // start-up, without the question, as the command line was the user's own choice.
        second.files().open_when_started(path("start.hex"));
        QVERIFY(start(second));
        QVERIFY(said.questions.isEmpty());
        QVERIFY(said.messages.isEmpty());
        QCOMPARE(cells(second, 0x8200, 3), QString("3E 05 E7"));
        QVERIFY(!second.state().power_on);
        QCOMPARE(panel(second), QString("        "));
        // Switching on leaves memory as it is; the refill belongs to the power-off. So the program
        // loaded with the board off is there to run.
        power(second, true);
        QCOMPARE(panel(second), QString("8200  3E"));
        click(second, "button_run");
        QCOMPARE(panel(second), QString("8202  E7"));
        QCOMPARE(QString::fromStdString(std::string(second.state().registers[1])), QString("05"));
    }

    void command_line_file_with_a_fault_leaves_the_random_memory()
    {
        QVERIFY(write_file(path("broken.hex"), ":038200003E05E751\n:0000000100\n"));
        main_window second;
        answers said;
        said.install(second);
        second.files().open_when_started(path("broken.hex"));
        QVERIFY(start(second));
        QCOMPARE(said.messages, QStringList{"broken.hex was not loaded: line 2: checksum is 00, expected FF. Memory "
                                            "is unchanged."});
        // Start-up memory has no digit 0 outside the display buffer; the file would have written some.
        for (int address = tavelin::memory_first; address <= tavelin::memory_last; ++address) {
            // The display buffer's eight cells are passed over, as the board writes its own digits
            // there. Elsewhere a 0 would betray a partial load: the good first record would put 05
            // into 8201.
            if (address >= tavelin::display_buffer_first && address < tavelin::display_buffer_first + 8) continue;
            QVERIFY(!cells(second, address, 1).contains('0'));
        }
    }

    // Typed work outlives a close: the cells typed since the power-off, and only those, come back when
    // asked for, after the question of Open.
    void kept_memory_round_trip()
    {
        const QString kept = tavelin::program_files::kept_memory_path();
        QFile::remove(kept);
        {
            main_window first;
            answers said;
            said.install(first);
            QVERIFY(start(first));
            power(first, true);
            click_keys(first, "8200 MEM 3E NEXT 05 NEXT E7 RST 8300 MEM AA");
            // The close writes the kept file, without a word to the user; the check on messages
            // and the file read below show both.
            first.close();
            QVERIFY(said.messages.isEmpty());
        }
        const tavelin::hex_parse_result parsed = tavelin::parse_intel_hex(read_file(kept).toStdString());
        // Checked before the image is used, as a faulty file gives none.
        QVERIFY(parsed.image);
        using cell = std::pair<int, std::string>;
        // Three cells at 8200 and one at 8300: the untouched random cells between them are not
        // kept.
        QCOMPARE(parsed.image->bytes,
                 (std::vector<cell>{{0x8200, "3E"}, {0x8201, "05"}, {0x8202, "E7"}, {0x8300, "AA"}}));

        main_window second;
        answers said;
        said.install(second);
        QVERIFY(start(second));
        QVERIFY(cells(second, 0x8200, 3) != "3E 05 E7"); // nothing comes back unasked
        trigger(second, "restore");
        QCOMPARE(said.questions, QStringList{"Load kept-memory.hex into memory? The cells it names are overwritten."});
        QCOMPARE(cells(second, 0x8200, 3), QString("3E 05 E7"));
        QCOMPARE(cells(second, 0x8300, 1), QString("AA"));
        QVERIFY(said.messages.isEmpty());
    }

    // Power-off keeps the typed cells before it refills memory; with nothing changed since, an earlier
    // file stays as it is.
    void power_off_keeps_memory_before_the_refill()
    {
        const QString kept = tavelin::program_files::kept_memory_path();
        QFile::remove(kept);
        // Two cells give one record: 02 82 10 00 12 34 add up to DA, so its checksum is 26.
        click_keys(w(), "8210 MEM 12 NEXT 34");
        power(w(), false);
        QCOMPARE(read_file(kept), QByteArray(":02821000123426\n:00000001FF\n"));
        // A file the window did not write. If keep_memory() or the power-off wrote without a
        // change to keep, its content would be replaced and the comparison below would fail.
        QVERIFY(write_file(kept, mvi_program));
        power(w(), true);
        w().files().keep_memory();
        power(w(), false);
        QCOMPARE(read_file(kept), QByteArray(mvi_program));
        QFile::remove(kept);
        // With the kept file gone, Restore has to say so instead of asking its question.
        trigger(w(), "restore");
        QCOMPARE(said_.messages.size(), 1);
        QVERIFY2(said_.messages.front().startsWith("No memory has been kept yet."), qPrintable(said_.messages.front()));
    }

    // Every interval after a change, not after a save, and never during a run, whose pumps a running
    // timer would make dearer.
    void memory_is_kept_on_a_timer_that_waits_during_runs()
    {
        const QString kept = tavelin::program_files::kept_memory_path();
        QFile::remove(kept);
        // Short, so the test need not wait for the usual interval.
        w().files().set_keep_interval(50);
        click_keys(w(), "8220 MEM 56");
        // Reads the file again on each try, as it is written some time after the typing. 01 82 20
        // 00 56 add up to F9, so the checksum is 07.
        QTRY_COMPARE(read_file(kept), QByteArray(":018220005607\n:00000001FF\n"));

        said_.save_path = path("timer.hex");
        trigger(w(), "save");
        QFile::remove(kept);
        // Four intervals long: had the timer still been set after the save, the file would be back
        // by now.
        QTest::qWait(200);
        QVERIFY(!QFile::exists(kept)); // saved since the last change

        // RST first leaves the cell opened above, then the looping program is typed, which makes
        // memory changed again.
        click_keys(w(), "RST 8200 MEM C3 NEXT 00 NEXT 82 RST");
        bool scheduled = true;
        during_a_run(w(), [&] {
            scheduled = w().files().keeping_scheduled();
            trigger(w(), "restore");
        });
        QVERIFY(!scheduled);
        // Once the run has ended, the change typed before it is still waiting to be kept, so the
        // timer must be set again.
        QVERIFY(w().files().keeping_scheduled());
        QCOMPARE(said_.messages,
                 QStringList{"A program is running. Press RST to stop it, then restore kept memory again."});
        QTRY_VERIFY(QFile::exists(kept));
        // Back to half a minute, so that the shared window does not go on writing every 50 ms.
        w().files().set_keep_interval(30'000);
    }

    // said_ is declared after window_ and would be destroyed before it. Resetting the window here
    // lets it go while the answers its dialogs point to still exist.
    void cleanupTestCase() { window_.reset(); }
};

QTEST_MAIN(program_files_test)
#include "program_files_test.moc"
