/*
 * Moves programs between the board's memory and files, dropped files and the clipboard. Incoming
 * text is turned into a memory image or a run of bytes before any cell is written, so unreadable
 * input leaves memory as it was. What was changed is recorded in edits_, whose generation is
 * compared with the one last saved and the one last kept to tell whether there is work to write. A
 * timer writes changed cells to a fixed file, and runs only once start_up_done() has been called.
 * Dialogs wait in nested event loops, with a shared counter that turns other requests away while a
 * question is open.
 */
#include "program_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include "files/checked_file_reader.h"
#include "files/file_names.h"
#include "machine/hex_listing.h"
#include "machine/hex_text.h"
#include "machine/memory.h"
#include "assembly/assembled_program.h"
#include "assembly/program_source.h"
#include "board_note.h"
#include "locale/message_text.h"
#include "file_folder.h"
#include "panel_controls.h"

namespace tavelin {

namespace {

QString file_filter() { return program_files::tr("Intel HEX (*.hex *.ihx)"); }

// Open also takes assembly source, assembled as it loads.
QString open_filter()
{
    // Entries are separated by ";;", and the first one is what the dialog starts with, so source
    // and HEX files show together.
    return program_files::tr("Programs (*.hex *.ihx *.asm *.s *.a80 *.mac)") + QStringLiteral(";;") + file_filter() +
           QStringLiteral(";;") + program_files::tr("8080 assembly (*.asm *.s *.a80 *.mac)");
}

QString from_std(const std::string& text) { return QString::fromStdString(text); }

QString size_text(qint64 bytes)
{
    // The division rounds down: 1536 bytes show as "1 KB" and three and a half megabytes as "3
    // MB".
    if (bytes >= 1024 * 1024) return program_files::tr("%1 MB").arg(bytes / (1024 * 1024));
    return program_files::tr("%1 KB").arg(bytes / 1024);
}

// A file's own name for a message, its bytes that are no UTF-8 shown as \xE9.
QString shown_name(const std::string& native) { return from_std(escaped_name(base_name(native))); }

// strerror() answers in the encoding of the locale, hence the conversion from local 8-bit text.
QString system_reason(int error_number) { return QString::fromLocal8Bit(std::strerror(error_number)); }

// "a named pipe (FIFO)": what a path names that is no regular file.
QString kind_text(file_kind kind)
{
    switch (kind) {
    case file_kind::folder: return program_files::tr("a folder");
    case file_kind::fifo: return program_files::tr("a named pipe (FIFO)");
    case file_kind::character_device: return program_files::tr("a character device");
    case file_kind::block_device: return program_files::tr("a block device");
    case file_kind::socket: return program_files::tr("a socket");
    // Both leave the switch for the general wording below. There is no default label, so a
    // compiler can warn when a new kind is added and not named here.
    case file_kind::regular:
    case file_kind::other: break;
    }
    return program_files::tr("something other than a regular file");
}

// Why a file was not read, to follow "prog.hex was not loaded: ".
QString read_failure_text(const file_path& path, const file_failure& failure)
{
    switch (failure.why) {
    case file_failure::reason::not_regular:
        if (failure.kind == file_kind::folder) return program_files::tr("it is no file");
        return program_files::tr("it is %1, no file").arg(kind_text(failure.kind));
    case file_failure::reason::too_large:
        return program_files::tr("it has %1, more than the %2 a program file may have (all of memory takes under 6 KB)")
            .arg(size_text(failure.size), size_text(program_file_limit));
    case file_failure::reason::system: break;
    }
    // Only system errors get this far; the other reasons have returned above.
    if (failure.error_number == ENOENT) {
        // Qt decodes a name that is no UTF-8 lossily, and the decoded name names no file.
        if (path.decoded &&
            QFile::decodeName(QByteArray::fromStdString(path.native)).contains(QChar::ReplacementCharacter))
            return program_files::tr("its name could not be represented (it holds bytes that are no UTF-8); rename "
                                     "the file, or give it on the command line");
        return program_files::tr("there is no such file");
    }
    return system_reason(failure.error_number);
}

// The message of a failed save, which changed nothing on the disk.
QString save_failure_text(const std::string& native, const file_failure& failure)
{
    const QString name = shown_name(native);
    if (failure.why == file_failure::reason::not_regular)
        return program_files::tr("%1 was not saved: it is %2, not a file; nothing there was changed.")
            .arg(name, kind_text(failure.kind));
    const QString reason = system_reason(failure.error_number);
    // The sentence about the old file is added only when there was one at that path.
    if (failure.existed)
        return program_files::tr("%1 was not saved: %2. The file there is unchanged.").arg(name, reason);
    return program_files::tr("%1 was not saved: %2.").arg(name, reason);
}

// Where a program's bytes go, for the question before a load: "8200..8202, 3 bytes".
QString image_extent(const hex_image& image)
{
    // The limits start crossed over, so the first address inside memory sets both. Gaps do not
    // show: bytes at 8200 and 8300 alone read "8200..8300, 2 bytes", where the count tells that
    // the range is not full.
    int lowest = memory_last;
    int highest = memory_first;
    for (const auto& [address, byte] : image.bytes) {
        lowest = std::min(lowest, address);
        highest = std::max(highest, address);
    }
    QString extent = program_files::tr("%1..%2, %3 bytes; the panel then opens %4.")
                         .arg(from_std(hex_width(lowest, 4)), from_std(hex_width(highest, 4)))
                         .arg(image.bytes.size())
                         .arg(from_std(hex_width(image.open_address(), 4)));
    if (image.start_outside_memory())
        extent +=
            QLatin1Char(' ') + program_files::tr("The file's start address %1 lies outside memory and is ignored.")
                                   .arg(from_std(hex_width(static_cast<std::int32_t>(*image.start_address), 4)));
    return extent;
}

// A drag that brings exactly one local file.
QString dropped_file(const QMimeData* data)
{
    // An empty answer means the drag is not for the board: no data, no URLs, more than one, or one
    // that is not on this machine.
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
    return urls.front().toLocalFile();
}

// Runs a dialog until it is answered, without making it modal: a modal dialog blocks the window, and
// the toolkit then drops a close of the window. The board ignores its keys meanwhile (asking()).
int answer(QDialog& dialog, int& asking)
{
    dialog.setWindowModality(Qt::NonModal);
    // The loop goes on handling events, so timers and other input run before the caller gets its
    // answer, and conditions it checked earlier may no longer hold. Finishing the dialog in
    // whatever way ends the loop, close_dialogs() included.
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    // A count rather than a flag: if a second question opens inside the first, the value stays
    // above zero until both have ended. It is raised before the dialog shows, so no event finds
    // the dialog open and the count at zero.
    ++asking;
    dialog.show();
    loop.exec();
    --asking;
    return dialog.result();
}

// The dialogs of a desktop user.
program_dialogs desktop_dialogs(QWidget& window, int& asking)
{
    // The functions keep references to the window and to the counter, so both must outlive them.
    program_dialogs d;
    d.open_path = [&window, &asking](const QString& folder) {
        QFileDialog dialog(&window, program_files::tr("Open program"), folder,
                           open_filter() + QStringLiteral(";;") + program_files::tr("All files (*)"));
        // Any name is taken, and a missing file told by the load: the dialog's own complaint would be modal.
        dialog.setFileMode(QFileDialog::AnyFile);
        return answer(dialog, asking) == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    d.save_range = [&window, &asking](const QString& suggested) {
        QInputDialog dialog(&window);
        dialog.setWindowTitle(program_files::tr("Save program"));
        dialog.setLabelText(program_files::tr("Cells to save, first-last, several ranges separated by blanks\n(such as "
                                              "8200-820B 8300-8302; 8000-87FF is the whole memory):"));
        dialog.setTextValue(suggested);
        return answer(dialog, asking) == QDialog::Accepted ? dialog.textValue() : QString();
    };
    d.save_path = [&window, &asking](const QString& suggested) {
        QFileDialog dialog(&window, program_files::tr("Save program"), QFileInfo(suggested).absolutePath(),
                           file_filter());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("hex"));
        dialog.selectFile(suggested);
        // The dialog's own question before a replace would be modal; this one is not.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (answer(dialog, asking) != QDialog::Accepted) return QString();
        const QString chosen = dialog.selectedFiles().value(0);
        // A new name needs no question.
        if (!QFileInfo::exists(chosen)) return chosen;
        QMessageBox replace(
            QMessageBox::Question, program_files::tr("Save program"),
            program_files::tr("%1 already exists. Do you want to replace it?").arg(QFileInfo(chosen).fileName()),
            QMessageBox::Yes | QMessageBox::No, &window);
        // With No as the default, an Enter pressed by habit does not replace the file.
        replace.setDefaultButton(QMessageBox::No);
        answer(replace, asking);
        // A refusal returns an empty path, the same as a cancelled dialog, and save_file() then
        // ends without a message.
        return replace.clickedButton() == replace.button(QMessageBox::Yes) ? chosen : QString();
    };
    d.confirm = [&window, &asking](const QString& question, const QString& details) {
        // Open, a drop, kept memory and the editor's F7 all ask this before a load.
        QMessageBox box(QMessageBox::Question, program_files::tr("Load program"), question, QMessageBox::NoButton,
                        &window);
        box.setInformativeText(details);
        QPushButton* load = box.addButton(program_files::tr("Load"), QMessageBox::AcceptRole);
        box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(load);
        answer(box, asking);
        // The clicked button is compared because the result code of a box with a custom button is
        // no standard value. Cancel, Escape and close_dialogs() all count as a refusal.
        return box.clickedButton() == load;
    };
    d.tell = [&window](const QString& message) {
        // Shown without waiting for it: a message during a run must not hold the program up. Not modal
        // either, so that RST and a close of the window still reach it.
        auto* box =
            new QMessageBox(QMessageBox::Warning, program_files::tr("Tavelin"), message, QMessageBox::Ok, &window);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::NonModal);
        box->show();
    };
    auto* note = new board_note(window);
    d.note = [note](const QString& text) { note->show_note(text); };
    return d;
}

// The note after a save: "Saved 8200..8202 to prog.hex"; several ranges on a line of their own, the
// first three and their number when there are more than fit on the note.
QString saved_note(const cell_ranges& ranges, const QString& file)
{
    // A range of one cell is written as a single address, "8200" and not "8200..8200".
    const auto shown = [](const cell_range& range) {
        const QString first = from_std(hex_width(range.first, 4));
        return range.first == range.last ? first : first + QStringLiteral("..") + from_std(hex_width(range.last, 4));
    };
    if (ranges.size() == 1) return program_files::tr("Saved %1 to %2").arg(shown(ranges.front()), file);
    constexpr std::size_t most_shown = 4;
    // Four ranges are listed in full. With five, three are listed and followed by "… (5 ranges in
    // all)", so the note never names more than four.
    const std::size_t listed_count = ranges.size() > most_shown ? most_shown - 1 : ranges.size();
    QStringList listed;
    for (std::size_t i = 0; i < listed_count; ++i) listed << shown(ranges[i]);
    QString text = listed.join(QStringLiteral(", "));
    if (ranges.size() > most_shown) text = program_files::tr("%1, … (%2 ranges in all)").arg(text).arg(ranges.size());
    return program_files::tr("Saved to %1:\n%2").arg(file, text);
}

} // namespace

// The mark that the name came through Qt lets read_failure_text() recognise a file that is not
// found because its name was damaged in decoding.
file_path file_path::from_qt(const QString& path) { return {QFile::encodeName(path).toStdString(), true}; }

// Returns either an image or the reason there is none, and touches no memory. The name alone
// decides the format: a source name goes to the assembler, and anything else is parsed as Intel
// HEX whatever its suffix.
program_file read_program_file(const file_path& path)
{
    const checked_read read = read_file_checked(path.native, static_cast<std::size_t>(program_file_limit));
    if (!read.content) return {std::nullopt, read_failure_text(path, read.failure)};
    if (is_source_name(path.native)) {
        assembled_image assembled = assemble_source(*read.content);
        return {std::move(assembled.image), assembled.error};
    }
    hex_parse_result parsed = parse_intel_hex(*read.content);
    if (!parsed.image) return {std::nullopt, message_text(parsed.error)};
    return {std::move(parsed.image), {}};
}

program_file read_program_file(const QString& path) { return read_program_file(file_path::from_qt(path)); }

// The window is the parent and so deletes this object. The dialogs get asking_ by reference, which
// is how refuse_during_run() learns of a question that is open.
program_files::program_files(QWidget& window, machine& m, panel_port& port, std::function<bool()> started)
    : QObject(&window),
      window_(window),
      m_(m),
      port_(port),
      started_(std::move(started)),
      dialogs_(desktop_dialogs(window, asking_))
{
    setObjectName(QStringLiteral("program_files"));
    menu_ = new QMenu(&window_);
    menu_->setObjectName(QStringLiteral("program_menu"));
    menu_->addAction(add_action("open", tr("&Open…"), QKeySequence::Open, &program_files::open_file));
    menu_->addAction(add_action("save", tr("&Save…"), QKeySequence::Save, &program_files::save_file));
    menu_->addSeparator();
    menu_->addAction(add_action("paste", tr("&Paste"), QKeySequence::Paste, &program_files::paste));
    menu_->addAction(add_action("copy", tr("&Copy"), QKeySequence::Copy, &program_files::copy));
    menu_->addSeparator();
    menu_->addAction(add_action("restore", tr("&Restore kept memory"), QKeySequence::UnknownKey,
                                &program_files::restore_kept_memory));

    keep_timer_.setObjectName(QStringLiteral("keep_timer"));
    // Single shot, started again at the end of its own handler, so the interval runs from the end
    // of one write and two never pile up.
    keep_timer_.setSingleShot(true);
    connect(&keep_timer_, &QTimer::timeout, this, [this] {
        // Nothing is written during a run; the next turn looks again. A program that was just
        // loaded or saved has its generation in saved_generation_ and is not kept until something
        // changes after it.
        if (!running(m_) && edits_.generation() != saved_generation_) keep_memory();
        keep_timer_.start(keep_interval_ms_);
    });

    // With this policy Qt emits the signal connected below instead of sending the window a context
    // menu event.
    window_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&window_, &QWidget::customContextMenuRequested, this, &program_files::show_context_menu);
    // The window takes drops, but the handling is in eventFilter(), which sees its events before
    // the window does.
    window_.setAcceptDrops(true);
    window_.installEventFilter(this);
}

// The action is added to the window so that its shortcut works with the menu closed, and returned
// so that the constructor can put the same action into the menu.
QAction* program_files::add_action(const char* name, const QString& text, QKeySequence::StandardKey key,
                                   void (program_files::*run)())
{
    auto* action = new QAction(text, &window_);
    action->setObjectName(QString::fromLatin1(name));
    // A standard key may stand for several shortcuts on a platform, and setShortcuts() takes them
    // all. UnknownKey gives none, which leaves "restore" to the menu.
    action->setShortcuts(key);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, run);
    window_.addAction(action);
    return action;
}

void program_files::show_context_menu(const QPoint& position)
{
    // The keys and levers take a press of any mouse button as theirs; everywhere else the board offers
    // the menu.
    QWidget* under = window_.childAt(position);
    // Over the bare window childAt() gives null, both casts then give null too, and the menu
    // opens.
    if (qobject_cast<key_area*>(under) || qobject_cast<lever_image*>(under)) return;
    menu_->popup(window_.mapToGlobal(position));
}

// True means the caller must stop. An open question refuses silently, a running program with a
// message. The argument is a verb phrase that completes that message: "open the file" gives "then
// open the file again".
bool program_files::refuse_during_run(const QString& action)
{
    if (asking_ > 0) return true; // one question at a time; the open one answers first
    if (!running(m_)) return false;
    dialogs_.tell(tr("A program is running. Press RST to stop it, then %1 again.").arg(action));
    return true;
}

void program_files::remember_file(const QString& path, bool sound)
{
    const QFileInfo info(path);
    // The folder is remembered even when the file was no good, so the next dialog starts where the
    // user was looking. The name is taken over only from a sound file, because Save suggests it.
    remember_folder_of(path);
    // A source's HEX goes beside it: Save never offers to write over the source.
    if (sound)
        file_name_ = is_source_name(info.fileName().toStdString())
                         ? QString::fromStdString(hex_name_beside(info.fileName().toStdString()))
                         : info.fileName();
}

void program_files::open_file()
{
    if (!started_() || refuse_during_run(tr("open the file"))) return;
    const QString path = dialogs_.open_path(last_folder());
    if (!path.isEmpty()) open_path(path, true);
}

bool program_files::open_path(const QString& path, bool ask) { return open_path(file_path::from_qt(path), ask); }

bool program_files::open_path(const file_path& path, bool ask)
{
    // Checked again although open_file() has done so: its dialog ran an event loop in between, and
    // drops and start-up come here directly.
    if (refuse_during_run(tr("open the file"))) return false;
    const program_file file = read_program_file(path);
    // The decoded name serves for the folder and the suggestion, while the message below uses the
    // native bytes, so that bytes that are no UTF-8 stay visible.
    remember_file(QFile::decodeName(QByteArray::fromStdString(path.native)), file.image.has_value());
    const QString name = shown_name(path.native);
    if (!file.image) {
        dialogs_.tell(tr("%1 was not loaded: %2. Memory is unchanged.").arg(name, file.error));
        return false;
    }
    return load(*file.image, name, ask);
}

// The question comes before the first write, so a refusal leaves memory and the record of edits
// alone. With `ask` false the image overwrites its cells at once.
bool program_files::load(const hex_image& image, const QString& name, bool ask)
{
    if (refuse_during_run(tr("open the file"))) return false;
    if (ask && !dialogs_.confirm(tr("Load %1 into memory? The cells it names are overwritten.").arg(name),
                                 image_extent(image)))
        return false;
    load_program(m_, port_, image);
    edits_.changed(image);
    // Read after edits_.changed(), so the loaded program itself counts as saved and the timer has
    // nothing to keep until a later change.
    saved_generation_ = edits_.generation();
    // The signals come last, when memory and the record of edits already agree.
    emit board_changed();
    emit program_loaded();
    return true;
}

void program_files::open_when_started(const QString& path) { open_when_started(file_path::from_qt(path)); }

void program_files::open_when_started(const file_path& path)
{
    if (started_())
        open_path(path, false);
    else
        pending_open_ = path;
}

void program_files::start_up_done()
{
    keep_timer_.start(keep_interval_ms_);
    if (!pending_open_) return;
    // The request is cleared before the file is opened, so another call does not open it a second
    // time.
    const file_path path = *std::exchange(pending_open_, std::nullopt);
    open_path(path, false);
}

// Asks for the cells first and the file second. The cells are parsed in between, so a mistyped
// range is reported before the user has to choose a name.
void program_files::save_file()
{
    if (!started_() || refuse_during_run(tr("save"))) return;
    const QString text = dialogs_.save_range(from_std(ranges_text(save_ranges())));
    // Cancelling and clearing the field look the same here, and both end the save without a
    // message.
    if (text.isEmpty()) return;
    user_message error;
    const std::optional<cell_ranges> ranges = parse_cell_ranges(text.toStdString(), error);
    if (!ranges) {
        dialogs_.tell(tr("Nothing was saved: %1.").arg(message_text(error)));
        return;
    }
    const QString suggested =
        QDir(last_folder()).filePath(file_name_.isEmpty() ? QStringLiteral("program.hex") : file_name_);
    const QString path = dialogs_.save_path(suggested);
    if (path.isEmpty()) return;
    // save_to() returns the message of a failure, and an empty string when the file was written.
    if (const QString failure = save_to(path, *ranges); !failure.isEmpty()) {
        dialogs_.tell(failure);
        return;
    }
    dialogs_.note(saved_note(*ranges, QFileInfo(path).fileName()));
}

QString program_files::save_to(const QString& path, const cell_ranges& ranges)
{
    const std::string text = write_intel_hex(m_, ranges);
    const std::string native = QFile::encodeName(path).toStdString();
    if (const auto failure = write_file_safely(native, text, writing_)) return save_failure_text(native, *failure);
    remember_file(path, true);
    // Set only after the write succeeded; from here on the timer sees no unsaved change until the
    // next edit.
    saved_generation_ = edits_.generation();
    return {};
}

// The name is fixed, so a later keep replaces the earlier one, and restore_kept_memory() finds it
// without remembering anything.
QString program_files::kept_memory_path()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/kept-memory.hex");
}

void program_files::keep_memory()
{
    // With no cell changed an earlier file stays: it may hold the work of an earlier start.
    if (!edits_.any() || edits_.generation() == kept_generation_) return;
    const QString path = kept_memory_path();
    // The folder may be missing before the first keep. mkpath() makes its parents too and does
    // nothing when it is there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const std::string native = QFile::encodeName(path).toStdString();
    if (const auto failure = write_file_safely(native, write_intel_hex(m_, edits_.ranges()), writing_)) {
        // Not a message: this runs unasked, at a close or every half minute.
        qWarning("%s", qPrintable(save_failure_text(native, *failure)));
        return;
    }
    // Moves on only after a successful write, so after a failure the next call tries the same
    // cells again.
    kept_generation_ = edits_.generation();
}

// Stores the time left so that a pause does not start the interval over: 30000 ms paused after
// 12000 leave 18000. A second pause finds the timer stopped and keeps the stored value.
void program_files::pause_keeping()
{
    if (!keep_timer_.isActive()) return;
    // An overdue timer must not give a negative number, because a value below zero means "not
    // paused" to resume_keeping().
    keep_remaining_ms_ = std::max(0, keep_timer_.remainingTime());
    keep_timer_.stop();
}

void program_files::resume_keeping()
{
    if (keep_remaining_ms_ < 0) return;
    // The remainder is used once and reset to -1, so a second resume does not start the timer
    // afresh. After this shortened turn the handler goes back to the full interval.
    keep_timer_.start(std::exchange(keep_remaining_ms_, -1));
}

void program_files::set_keep_interval(int ms)
{
    keep_interval_ms_ = ms;
    // A running timer starts over with the new interval. A stopped one is left stopped, and a
    // paused one first uses up its stored remainder.
    if (keep_timer_.isActive()) keep_timer_.start(ms);
}

void program_files::close_dialogs()
{
    // Rejecting a dialog emits finished, which ends the loop in answer(), and its caller goes on
    // as if the user had cancelled. Open message boxes from tell() are dismissed as well.
    for (QDialog* dialog : window_.findChildren<QDialog*>())
        if (dialog->isVisible()) dialog->done(QDialog::Rejected);
}

void program_files::restore_kept_memory()
{
    if (!started_() || refuse_during_run(tr("restore kept memory"))) return;
    const QString path = kept_memory_path();
    if (!QFileInfo::exists(path)) {
        dialogs_.tell(tr("No memory has been kept yet. It is kept when the window closes, when the board is "
                         "switched off and every 30 seconds after a change, in %1.")
                          .arg(QDir::toNativeSeparators(path)));
        return;
    }
    // Takes the same way as Open, with the question, the parsing and the messages that go with it.
    open_path(path, true);
}

void program_files::paste()
{
    if (!started_()) return;
    // Tested before the check for a run, so that a board without power gets the advice that
    // applies to it.
    if (!m_.power_on) {
        dialogs_.tell(tr("Switch the board on first (СЕТЬ), then paste again."));
        return;
    }
    if (refuse_during_run(tr("paste"))) return;
    const QString text = QGuiApplication::clipboard()->text();
    if (text.trimmed().isEmpty()) {
        dialogs_.tell(tr("Nothing was pasted: the clipboard holds no text."));
        return;
    }
    // Measured before the text is converted and parsed, so an oversized clipboard costs no more
    // than the comparison.
    if (text.size() > program_file_limit) {
        dialogs_.tell(
            tr("Nothing was pasted: the clipboard's text is larger than %1.").arg(size_text(program_file_limit)));
        return;
    }
    paste_text(text.toStdString());
}

// Tries three forms in turn: Intel HEX when the first character that counts is a colon, then a
// listing with addresses, then bare bytes for the open cell onwards. Each form is parsed
// completely before memory is written.
void program_files::paste_text(const std::string& text)
{
    // Tells the board on each way out of this function, the refusals included.
    const auto told = qScopeGuard([this] { emit board_changed(); });
    // The argument is a set of characters, so blanks, line ends and the three bytes of a UTF-8
    // byte order mark are skipped in any order. Text of nothing else gives npos and falls through
    // to the parsers below.
    const std::size_t start = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (start != std::string::npos && text[start] == ':') {
        const hex_parse_result parsed = parse_intel_hex(text);
        if (!parsed.image) {
            dialogs_.tell(tr("Nothing was pasted: %1. Memory is unchanged.").arg(message_text(parsed.error)));
            return;
        }
        load_program(m_, port_, *parsed.image);
        // Unlike load(), this leaves saved_generation_ alone: a pasted program has no file of its
        // own, so the timer keeps it.
        edits_.changed(*parsed.image);
        emit program_loaded();
        return;
    }

    user_message error;
    // Copy's listing goes back to the addresses it names, as Intel HEX does.
    if (is_hex_listing(text)) {
        const std::optional<hex_image> listed = parse_hex_listing(text, error);
        if (!listed) {
            dialogs_.tell(tr("Nothing was pasted: %1. Memory is unchanged.").arg(message_text(error)));
            return;
        }
        load_program(m_, port_, *listed);
        edits_.changed(*listed);
        emit program_loaded();
        return;
    }
    const auto bytes = parse_hex_bytes(text, error);
    if (!bytes) {
        dialogs_.tell(tr("Nothing was pasted: %1. Memory is unchanged.").arg(message_text(error)));
        return;
    }
    // Memory runs from 8000 to 87FF, which is 2048 cells, so 2049 bytes are refused whatever the
    // open cell is.
    if (bytes->size() > static_cast<std::size_t>(memory_size)) {
        dialogs_.tell(tr("Nothing was pasted: %1 bytes are more than the %2 cells of memory. Memory is unchanged.")
                          .arg(bytes->size())
                          .arg(memory_size));
        return;
    }
    // Bare bytes carry no address, so the open cell must be a valid place to start. memory_index()
    // is negative for an address outside memory.
    if (memory_index(m_.current_address) < 0) {
        dialogs_.tell(tr("Nothing was pasted: the open cell %1 is outside memory. Memory is unchanged.")
                          .arg(from_std(std::string(m_.current_address))));
        return;
    }
    // paste_bytes() returns what it changed, and that is recorded for a later save. program_loaded
    // is not emitted for bare bytes.
    edits_.changed(paste_bytes(m_, port_, *bytes));
}

void program_files::copy()
{
    if (!started_()) return;
    // The cells changed since the power-off, as a save offers them; without any the program from the
    // open cell on.
    std::string listing;
    // Changed cells win over the open cell, so after an edit the copy covers the edits wherever
    // the board is open. The listing stays empty when there are no edits and the open cell lies
    // outside memory.
    if (edits_.any())
        listing = hex_listing(m_, edits_.ranges());
    else if (memory_index(m_.current_address) >= 0)
        listing = hex_listing(m_, hex_dec(m_.current_address));
    if (listing.empty()) {
        dialogs_.tell(tr("Nothing was copied: the open cell %1 is outside memory.")
                          .arg(from_std(std::string(m_.current_address))));
        return;
    }
    QGuiApplication::clipboard()->setText(from_std(listing));
}

// Returns true for an event it has dealt with, which keeps it from the window, and false to let it
// go on as usual.
bool program_files::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &window_) return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so the one cast fits both events.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Without acceptance the desktop shows that the drop is not possible here.
        if (!started_() || dropped_file(drag->mimeData()).isEmpty()) return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = dropped_file(drop->mimeData());
        if (!started_() || path.isEmpty()) return false;
        drop->acceptProposedAction();
        // The question waits for an answer; the drag has to end first.
        QTimer::singleShot(0, this, [this, path] { open_path(path, true); });
        return true;
    }
    case QEvent::KeyPress: {
        // The menu key and Shift+F10 open the menu, as in desktop programs: under the mouse when it is
        // over the board, otherwise in the middle of it.
        const auto* key = static_cast<QKeyEvent*>(event);
        // The menu key counts only without modifiers and F10 only with Shift alone, so other
        // combinations pass through.
        const bool menu_key = key->key() == Qt::Key_Menu && !key->modifiers();
        const bool shift_f10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
        if (!menu_key && !shift_f10) return false;
        // Repeats of a held key are swallowed, so the menu is not opened again and again.
        if (key->isAutoRepeat()) return true;
        const QPoint mouse = window_.mapFromGlobal(QCursor::pos());
        menu_->popup(window_.mapToGlobal(window_.rect().contains(mouse) ? mouse : window_.rect().center()));
        return true;
    }
    default: return false;
    }
}

} // namespace tavelin
