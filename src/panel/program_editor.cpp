/*
 * Lets the user edit assembly source in a window of its own and hands the assembled result to the
 * board. Text comes from a file into the view, goes through the assembler, and leaves as a memory
 * image through the load callback given to the constructor; the diagnostics of the same pass feed
 * the list and the marks in the text. The document's modified flag and the current path decide
 * what a save, an open or a close does. Opening through the dialog and closing both go through one
 * question about unsaved text first, and cancelling it stops them.
 */
#include "panel/program_editor.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "panel/assembly/assembled_program.h"
#include "panel/assembly/assembler_messages.h"
#include "panel/assembly/program_source.h"
#include "panel/source_highlighter.h"
#include "panel/settings.h"
#include "panel/source_view.h"

namespace tavelin {

namespace {

const QString source_filter = QStringLiteral("8080 assembly (*.asm *.s *.a80 *.mac);;All files (*)");
const QString last_file_key = QStringLiteral("editor/last_file");

// The last file is kept with the program's other remembered choices.
QString stored_last_file()
{
    return settings().value(last_file_key).toString();
}

void store_last_file(const QString& path)
{
    settings().setValue(last_file_key, path);
}

std::string native(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// The functions keep a reference to the window, so it must outlive them. The constructor calls
// this before its body runs, which works because nothing here uses the window until a dialog is
// shown.
editor_dialogs desktop_dialogs(QWidget& window)
{
    editor_dialogs d;
    d.open_path = [&window](const QString& folder) {
        return QFileDialog::getOpenFileName(&window, program_editor::tr("Open source"), folder, source_filter);
    };
    d.save_path = [&window](const QString& suggested) {
        QFileDialog dialog(&window, program_editor::tr("Save source"), QFileInfo(suggested).absolutePath(), source_filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without a suffix gets this one: "prog" is returned as "prog.asm".
        dialog.setDefaultSuffix(QStringLiteral("asm"));
        dialog.selectFile(suggested);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    d.unsaved_changes = [&window](const QString& name) {
        QMessageBox box(QMessageBox::Question, program_editor::tr("Program editor — Tavelin"),
                        program_editor::tr("Save the changes to %1?").arg(name), QMessageBox::NoButton, &window);
        QPushButton* save = box.addButton(QMessageBox::Save);
        QPushButton* discard = box.addButton(QMessageBox::Discard);
        box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(save);
        box.exec();
        if (box.clickedButton() == save) return editor_dialogs::keep::save;
        if (box.clickedButton() == discard) return editor_dialogs::keep::discard;
        // Whatever is neither Save nor Discard, Escape included, counts as cancel, so dismissing
        // the box never drops text.
        return editor_dialogs::keep::cancel;
    };
    d.tell = [&window](const QString& message) {
        QMessageBox::warning(&window, program_editor::tr("Program editor — Tavelin"), message);
    };
    return d;
}

} // namespace

// Qt::Window makes the editor a top-level window even when it has a parent, which then still owns
// and deletes it.
program_editor::program_editor(loader load, QWidget* parent)
    : QWidget(parent, Qt::Window), load_(std::move(load)), dialogs_(desktop_dialogs(*this))
{
    setObjectName(QStringLiteral("program_editor"));
    // Qt shows an asterisk in place of [*] while the window is marked modified; the
    // modificationChanged connection below keeps that mark in step with the document.
    setWindowTitle(tr("Program editor — Tavelin") + QStringLiteral("[*]"));
    view_ = new source_view(this);
    new source_highlighter(view_->document());
    problems_ = new QListWidget(this);
    problems_->setObjectName(QStringLiteral("problems"));
    status_ = new QLabel(tr("F7 assembles the program and loads it into the board."), this);
    status_->setObjectName(QStringLiteral("status"));

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(view_);
    splitter->addWidget(problems_);
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);
    layout->addWidget(status_);
    resize(720, 640);

    connect(view_->document(), &QTextDocument::modificationChanged, this, &QWidget::setWindowModified);
    // Activation covers the keyboard, the click covers the mouse. Where the desktop activates on a
    // single click both signals arrive, and the second merely goes to the same place again.
    connect(problems_, &QListWidget::itemActivated, this, &program_editor::go_to_problem);
    connect(problems_, &QListWidget::itemClicked, this, &program_editor::go_to_problem);

    // Window shortcuts: they act while the editor is the active window, never on the panel.
    add_action("assemble", tr("Assemble and load"), QKeySequence(Qt::Key_F7), [this] { assemble_and_load(); });
    add_action("open", tr("Open source…"), QKeySequence::Open, [this] { open_file(); });
    add_action("save", tr("Save source"), QKeySequence::Save, [this] { save_file(); });
    add_action("save_as", tr("Save source as…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { save_file_as(); });
}

void program_editor::add_action(const char* name, const QString& text, const QKeySequence& key, std::function<void()> run)
{
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    // The action sits in no menu, so it has to be added to the window itself; a shortcut does not
    // fire for an action that belongs to no widget.
    addAction(action);
}

QString program_editor::shown_name() const
{
    return path_.isEmpty() ? tr("the program in the editor") : QFileInfo(path_).fileName();
}

void program_editor::show_problems(const assembler::assembly& program)
{
    std::vector<marked_problem> marks;
    problems_->clear();
    for (const auto& d : program.diagnostics) {
        const bool error = d.level == assembler::severity::error;
        const QString message = assembler_message(d);
        marks.push_back({d.line, d.column, error, message});
        // Giving the list as parent appends the item and lets clear() delete it later. The four
        // texts go in with one arg() call, so a percent sign followed by a digit inside a message
        // is not taken for a placeholder.
        auto* item = new QListWidgetItem(
            tr("%1:%2: %3: %4").arg(QString::number(d.line), QString::number(d.column), error ? tr("error") : tr("warning"), message),
            problems_);
        // The position is stored as data because go_to_problem() reads it from there rather than
        // from the translated text.
        item->setData(Qt::UserRole, d.line);
        item->setData(Qt::UserRole + 1, d.column);
        item->setForeground(error ? QColor(0xB0, 0x00, 0x00) : QColor(0x90, 0x50, 0x00));
    }
    view_->mark(std::move(marks));
}

void program_editor::go_to_problem(QListWidgetItem* item)
{
    if (item != nullptr) view_->go_to(item->data(Qt::UserRole).toInt(), item->data(Qt::UserRole + 1).toInt());
}

// Runs in stages, and a stage that fails leaves its reason in the status line and returns before
// the board is touched. Warnings are listed but do not stop the load.
bool program_editor::assemble_and_load()
{
    const assembler::assembly program = assembler::assemble(view_->toPlainText().toStdString());
    show_problems(program);
    const int errors = program.count(assembler::severity::error);
    if (errors > 0) {
        status_->setText(tr("%1 error(s): nothing was loaded.").arg(errors));
        return false;
    }
    const assembled_image assembled = image_of(program);
    // Source without errors can still give no image; the reason then comes from image_of().
    if (!assembled.image) {
        status_->setText(assembled.error);
        return false;
    }
    if (!load_(*assembled.image, shown_name())) {
        status_->setText(tr("Not loaded."));
        return false;
    }
    const auto bytes = program.bytes();
    status_->setText(tr("Loaded %1 bytes; the panel shows %2, press RUN.")
                         .arg(QString::number(bytes.size()),
                              QString::number(assembled.image->open_address(), 16).toUpper()));
    return true;
}

bool program_editor::may_replace_text()
{
    if (!view_->document()->isModified()) return true;
    switch (dialogs_.unsaved_changes(shown_name())) {
    // The answer Save allows the replacement only if the save succeeds; a cancelled file dialog or
    // a failed write returns false and the text stays.
    case editor_dialogs::keep::save: return save_file();
    case editor_dialogs::keep::discard: return true;
    case editor_dialogs::keep::cancel: return false;
    }
    return false;
}

void program_editor::open_file()
{
    // Discard does not clear the modified flag, so when the file dialog is then cancelled the old
    // text is still there and still counts as unsaved.
    if (!may_replace_text()) return;
    const QString folder = path_.isEmpty() ? QDir::currentPath() : QFileInfo(path_).absolutePath();
    const QString path = dialogs_.open_path(folder);
    if (!path.isEmpty()) open_path(path);
}

// Replaces the text without asking about unsaved changes; open_file() asks beforehand. Reading
// comes first, so a failed read leaves text, marks and path as they were.
bool program_editor::open_path(const QString& path)
{
    const source_read read = read_program_source(native(path));
    if (!read.text) {
        dialogs_.tell(tr("%1 was not opened: %2.").arg(QFileInfo(path).fileName(), read.failure));
        return false;
    }
    // The size is passed along so that a zero byte in the file does not cut the text short.
    view_->setPlainText(QString::fromUtf8(read.text->data(), static_cast<qsizetype>(read.text->size())));
    view_->document()->setModified(false);
    // The old marks and list entries hold positions in the text that was just replaced.
    view_->mark({});
    problems_->clear();
    // An absolute path stays valid when the working directory differs at the next start.
    path_ = QFileInfo(path).absoluteFilePath();
    remember(path_);
    status_->setText(path_);
    return true;
}

bool program_editor::save_file()
{
    return path_.isEmpty() ? save_file_as() : save_to(path_);
}

bool program_editor::save_file_as()
{
    const QString suggested = path_.isEmpty() ? QDir::current().filePath(QStringLiteral("program.asm")) : path_;
    const QString path = dialogs_.save_path(suggested);
    return !path.isEmpty() && save_to(path);
}

// The path changes only after the write succeeded, so a failed "save as" leaves the editor on its
// earlier file with the text still marked as modified.
bool program_editor::save_to(const QString& path)
{
    if (const auto failure = write_program_file(native(path), view_->toPlainText().toStdString())) {
        dialogs_.tell(tr("%1 was not saved: %2. The file there is unchanged.").arg(QFileInfo(path).fileName(), *failure));
        return false;
    }
    view_->document()->setModified(false);
    path_ = QFileInfo(path).absoluteFilePath();
    remember(path_);
    status_->setText(tr("Saved %1").arg(path_));
    return true;
}

void program_editor::remember(const QString& path)
{
    store_last_file(path);
}

void program_editor::reopen_last_file()
{
    const QString last = stored_last_file();
    // A remembered file that has gone is passed over without a message; one that exists but cannot
    // be read is reported by open_path().
    if (!last.isEmpty() && QFileInfo(last).isFile()) open_path(last);
}

bool program_editor::agree_to_end()
{
    // A hidden editor is not asked again: closeEvent() has put the question, and a discarded text
    // keeps its modified flag.
    if (isVisible() && !may_replace_text()) return false;
    ending_ = true;
    return true;
}

void program_editor::closeEvent(QCloseEvent* event)
{
    // Once agree_to_end() has set ending_, the close goes through without a second question.
    if (ending_ || may_replace_text())
        event->accept();
    else
        event->ignore();
}

} // namespace tavelin
