/*
 * Runs the program editor's window: it edits a source file, assembles the text, passes the image
 * to the loader and marks breakpoints and the next instruction on the source lines. Two remembered
 * texts steer it. The saved one decides whether the document counts as modified, and the loaded
 * one whether the panel's line map still fits what is on screen. Edits and the panel's signals
 * lead to show_marks, which works out the marks afresh each time. Whatever would replace or close
 * the text by the user's hand first goes through may_replace_text.
 */
#include "editor/program_editor.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "assembly/assembled_program.h"
#include "assembly/assembler_messages.h"
#include "assembly/program_source.h"
#include "machine/hex_text.h"
#include "panel/file_folder.h"
#include "inspector/view/machine_view.h"
#include "panel/main_window.h"
#include "editor/source_highlighter.h"
#include "locale/settings.h"
#include "editor/source_view.h"
#include "panel/step_back_actions.h"

namespace tavelin {

namespace {

const QString source_filter = QStringLiteral("8080 assembly (*.asm *.s *.a80 *.mac);;All files (*)");
const QString last_file_key = QStringLiteral("editor/last_file");

// The last file is kept with the program's other remembered choices.
QString stored_last_file() { return settings().value(last_file_key).toString(); }

// Read back by reopen_last_file at a later start.
void store_last_file(const QString& path) { settings().setValue(last_file_key, path); }

// The file functions take the name in the system's own bytes, which encodeName produces;
// toStdString on the path itself would give UTF-8 whatever the system uses.
std::string native(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The functions hold a reference to the window and end up in that window's own dialogs_. In the
// constructor they are made before the widgets exist, which works because the window is only
// referred to until a dialog opens.
editor_dialogs desktop_dialogs(QWidget& window)
{
    editor_dialogs d;
    d.open_path = [&window](const QString& folder) {
        return QFileDialog::getOpenFileName(&window, program_editor::tr("Open source"), folder, source_filter);
    };
    // Built by hand because the static getSaveFileName takes no default suffix: here "prog" typed
    // without an ending is returned as "prog.asm".
    d.save_path = [&window](const QString& suggested) {
        QFileDialog dialog(&window, program_editor::tr("Save source"), QFileInfo(suggested).absolutePath(),
                           source_filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("asm"));
        dialog.selectFile(suggested);
        // An empty path stands for a cancelled dialog, and save_file_as reads it so.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    d.unsaved_changes = [&window](const QString& name) {
        QMessageBox box(QMessageBox::Question, program_editor::tr("Program editor — Tavelin"),
                        program_editor::tr("Save the changes to %1?").arg(name), QMessageBox::NoButton, &window);
        QPushButton* save = box.addButton(QMessageBox::Save);
        QPushButton* discard = box.addButton(QMessageBox::Discard);
        box.addButton(QMessageBox::Cancel);
        // Return in the question saves, the answer that loses nothing.
        box.setDefaultButton(save);
        box.exec();
        if (box.clickedButton() == save) return editor_dialogs::keep::save;
        if (box.clickedButton() == discard) return editor_dialogs::keep::discard;
        // Closing the box with Escape or its title bar also ends here, so only a click on Discard
        // gives up the text.
        return editor_dialogs::keep::cancel;
    };
    d.tell = [&window](const QString& message) {
        QMessageBox::warning(&window, program_editor::tr("Program editor — Tavelin"), message);
    };
    return d;
}

} // namespace

// Puts the widgets together, then connects the signals, and makes the menus last, since these need
// the menu bar. The panel is the parent, yet Qt::Window makes the editor a window of its own.
program_editor::program_editor(main_window& panel, loader load)
    : editor_window(&panel, Qt::Window), panel_(panel), load_(std::move(load)), dialogs_(desktop_dialogs(*this))
{
    setObjectName(QStringLiteral("program_editor"));
    // Qt shows an asterisk in place of [*] while the window counts as modified, and nothing
    // otherwise; the connection to setWindowModified below switches it.
    setWindowTitle(tr("Program editor — Tavelin") + QStringLiteral("[*]"));
    view_ = new source_view(this);
    new source_highlighter(view_->document());
    problems_ = new QListWidget(this);
    problems_->setObjectName(QStringLiteral("problems"));
    // A long message wraps at the list's width instead of asking for sideways scrolling.
    problems_->setWordWrap(true);
    problems_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    problems_->setResizeMode(QListView::Adjust);
    status_ = new QLabel(tr("F7 assembles the program and loads it into the board."), this);
    status_->setObjectName(QStringLiteral("status"));

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(view_);
    splitter->addWidget(problems_);
    // Of extra height the text takes four parts and the problem list one.
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    menu_bar_ = new QMenuBar(this);
    menu_bar_->setObjectName(QStringLiteral("menu_bar"));
    layout->setMenuBar(menu_bar_);
    layout->addWidget(splitter);
    layout->addWidget(status_);
    resize(720, 640);

    connect(view_->document(), &QTextDocument::modificationChanged, this, &QWidget::setWindowModified);
    // Whoever marks the text unmodified makes it the text a return to is unmodified.
    connect(view_->document(), &QTextDocument::modificationChanged, this, [this](bool modified) {
        if (!modified) saved_text_ = view_->toPlainText();
    });
    connect(view_->document(), &QTextDocument::contentsChanged, this, &program_editor::follow_saved_text);
    connect(view_->document(), &QTextDocument::contentsChanged, this, &program_editor::text_changed);
    connect(problems_, &QListWidget::itemActivated, this, &program_editor::go_to_problem);
    connect(problems_, &QListWidget::itemClicked, this, &program_editor::go_to_problem);
    // The marks follow the board: after every press on any window, a step back or replay, a breakpoint
    // set anywhere, and a load or the loss of the program. Nothing here runs while a program runs.
    connect(&panel_, &main_window::pressed, this, &program_editor::show_marks);
    connect(&panel_.steps(), &step_back_actions::moved, this, &program_editor::show_marks);
    connect(&panel_, &main_window::breakpoints_changed, this, &program_editor::show_marks);
    connect(&panel_, &main_window::loaded_program_changed, this, &program_editor::show_marks);

    create_menus();
}

// Window shortcuts: they act while the editor is the active window, never on the panel. The board's
// keys work as on the panel and the inspector; step back and replay take Alt+Left and Alt+Right, as
// back and forward do elsewhere, because Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y undo and redo the text here.
void program_editor::create_menus()
{
    // Besides its place in a menu, an entry made by add_action belongs to the window itself, so
    // its shortcut does not depend on the menu. The objects get fixed names because the visible
    // texts change with the language; add_window_action finds the Help menu by its name.
    QMenu* file = menu_bar_->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("file_menu"));
    file->addAction(add_action("new", tr("&New"), QKeySequence::New, [this] { new_file(); }));
    file->addAction(add_action("open", tr("&Open source…"), QKeySequence::Open, [this] { open_file(); }));
    file->addAction(add_action("save", tr("&Save source"), QKeySequence::Save, [this] { save_file(); }));
    file->addAction(add_action("save_as", tr("Save source &as…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                               [this] { save_file_as(); }));
    file->addSeparator();
    file->addAction(add_action("close", tr("&Close"), QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); }));

    QMenu* program = menu_bar_->addMenu(tr("&Program"));
    program->setObjectName(QStringLiteral("program_menu"));
    program->addAction(
        add_action("assemble", tr("&Assemble and load"), QKeySequence(Qt::Key_F7), [this] { assemble_and_load(); }));
    program->addSeparator();
    // Run and Step press the panel's own keys by name, so a press from here takes the same way as
    // one on the panel.
    program->addAction(
        add_action("run", tr("&Run"), QKeySequence(Qt::Key_F5), [this] { panel_.click_key(QStringLiteral("run")); }));
    program->addAction(add_action("step", tr("S&tep"), QKeySequence(Qt::Key_F10),
                                  [this] { panel_.click_key(QStringLiteral("step")); }));
    program->addAction(add_action("toggle_breakpoint", tr("Toggle &breakpoint"), QKeySequence(Qt::Key_F9),
                                  [this] { toggle_breakpoint(); }));
    program->addAction(
        add_action("continue", tr("&Continue"), QKeySequence(Qt::Key_F8), [this] { panel_.continue_run(); }));
    program->addAction(add_action("step_over", tr("Step &over"), QKeySequence(Qt::SHIFT | Qt::Key_F8),
                                  [this] { panel_.step_over(); }));
    program->addSeparator();
    QAction* back = add_action("step_back", tr("Step &back"), QKeySequence(Qt::ALT | Qt::Key_Left),
                               [this] { step_in_history(true); });
    QAction* replay =
        add_action("replay", tr("Re&play"), QKeySequence(Qt::ALT | Qt::Key_Right), [this] { step_in_history(false); });
    for (QAction* action : {back, replay}) {
        action->setAutoRepeat(true); // repeat while held, as on the panel
        program->addAction(action);
    }

    QMenu* help = menu_bar_->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("help_menu"));
    // F1 is the panel's own action, which works from every window.
    if (auto* contents = panel_.findChild<QAction*>(QStringLiteral("help"), Qt::FindDirectChildrenOnly))
        help->addAction(contents);
    help->addAction(add_action("editor_help", tr("The assembler and the &editor"), QKeySequence(),
                               [this] { panel_.show_help(QStringLiteral("assembler")); }));
}

// Makes an action that is owned by the window, reachable by name and bound to a shortcut; an empty
// key sequence gives none. The inner lambda drops the checked flag that triggered carries, so run
// needs no parameter.
QAction* program_editor::add_action(const char* name, const QString& text, const QKeySequence& key,
                                    std::function<void()> run)
{
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    addAction(action);
    return action;
}

void program_editor::step_in_history(bool back)
{
    step_back_actions& steps = panel_.steps();
    const instruction_history::outcome outcome = back ? steps.step_back() : steps.replay();
    // A step that was done needs no message: the moved signal brings show_marks. Only a refusal is
    // explained.
    if (outcome != instruction_history::outcome::done) status_->setText(step_back_actions::reason(outcome));
}

// The map for actions that need exact lines. It is null both without a loaded program and after an
// edit, because line numbers from the loaded text may no longer fit.
const assembler::line_map* program_editor::current_map() const
{
    return text_matches_load_ ? panel_.loaded_program() : nullptr;
}

// Tells the two null cases of current_map apart, so that toggle_breakpoint can say whether the
// text was changed or never loaded.
bool program_editor::map_stale() const { return panel_.loaded_program() != nullptr && !text_matches_load_; }

// Compares the text with the one last loaded, so undoing an edit makes the map valid again without
// another load. The character count comes first because it spares building the whole text in most
// cases; Qt counts the final paragraph separator too, so a loaded "NOP" has size 3 and count 4.
// Before the first load there is no loaded text and nothing matches.
void program_editor::text_changed()
{
    // The document also reports format changes (the colours): the text itself is compared.
    const bool matches = loaded_text_ && view_->document()->characterCount() == loaded_text_->size() + 1 &&
                         view_->toPlainText() == *loaded_text_;
    // The marks depend on whether the texts match, not on the single edit, so they are redrawn
    // only when that answer flips.
    if (matches == text_matches_load_) return;
    text_matches_load_ = matches;
    show_marks();
}

// Builds the complete set of marks from the panel's state and hands it over in one piece. Without
// a program or with the power off the set is empty, which takes the old marks away.
void program_editor::show_marks()
{
    // Taken from the panel directly and not through current_map, so that an edited text keeps its
    // marks, flagged as stale, instead of losing them.
    const assembler::line_map* map = panel_.loaded_program();
    const machine_state& m = panel_.state();
    line_marks marks;
    if (map != nullptr && m.power_on) {
        // A breakpoint inside a line's bytes marks that line: with a three-byte instruction at
        // 8000H, one at 8001H shows on the same line. Addresses that no line wrote give 0 and are
        // skipped.
        for (const std::int32_t address : panel_.breakpoints().addresses())
            if (const int line = map->line_at(address); line > 0) marks.breakpoints.push_back(line);
        // The line at Next, between runs and steps, as the inspector marks it.
        if (!running(m)) marks.next = map->line_at(inspector::next_address(m));
        marks.stale = !text_matches_load_;
    }
    view_->show_line_marks(std::move(marks));
}

// Acts on the cursor's line, after three checks: the power is on, the map fits the text, and the
// line has bytes. Each refusal leaves the breakpoints alone and gives its reason in the status
// line.
void program_editor::toggle_breakpoint()
{
    if (!panel_.state().power_on) {
        status_->setText(tr("The board is switched off: breakpoints need it on."));
        return;
    }
    const assembler::line_map* map = current_map();
    if (map == nullptr) {
        status_->setText(map_stale() ? tr("The text was changed after it was loaded: assemble with F7 first.")
                                     : tr("The program is not loaded: assemble with F7 first."));
        return;
    }
    const int line = view_->cursor_line();
    const std::int32_t first = map->first_address(line);
    // Blank lines, comments and EQU lines write no bytes, and first_address then gives -1.
    if (first < 0) {
        status_->setText(tr("Line %1 holds no instruction or data: a breakpoint goes on a line that does.").arg(line));
        return;
    }
    // A line with a breakpoint anywhere in its bytes (one set in the inspector) shows it: F9 clears those.
    std::vector<std::int32_t> set;
    // The end is exclusive: a line of 3 bytes at 8000H is searched at 8000H, 8001H and 8002H.
    for (std::int32_t address = first; address < first + map->length(line); ++address)
        if (panel_.breakpoints().contains(address)) set.push_back(address);
    const QString where = QString::fromStdString(hex_width(first, 4));
    // With none set, the new breakpoint goes on the first byte, where the instruction starts.
    if (set.empty()) {
        panel_.toggle_breakpoint(first);
        status_->setText(tr("Breakpoint at %1, line %2.").arg(where).arg(line));
    } else {
        // Toggling clears here, since the list holds only addresses found set. They were gathered
        // beforehand, so the panel's breakpoints do not change while they are being searched.
        for (const std::int32_t address : set) panel_.toggle_breakpoint(address);
        status_->setText(tr("Breakpoint at %1, line %2, cleared.").arg(where).arg(line));
    }
}

void program_editor::new_file()
{
    // Nothing has been touched yet, so a cancelled question leaves the window as it was.
    if (!may_replace_text()) return;
    view_->clear();
    // Has to follow the clearing, as it takes the present text, now empty, for the saved one.
    mark_saved();
    view_->mark({});
    problems_->clear();
    // Without a path the next Save asks for a name and cannot overwrite the file that was open
    // before. The remembered last file stays, so the next start opens that one again.
    path_.clear();
    status_->setText(tr("F7 assembles the program and loads it into the board."));
}

QString program_editor::shown_name() const
{
    return path_.isEmpty() ? tr("the program in the editor") : QFileInfo(path_).fileName();
}

// Puts the same diagnostics in two places, as marks in the text and as rows in the list, and
// replaces those of the last assembly. A program without diagnostics thus clears both.
void program_editor::show_problems(const assembler::assembly& program)
{
    std::vector<marked_problem> marks;
    problems_->clear();
    for (const auto& d : program.diagnostics) {
        const bool error = d.level == assembler::severity::error;
        const QString message = assembler_message(d);
        marks.push_back({d.line, d.column, error, message});
        // Filled with one call, so a percent sign in a quoted piece of source is not taken for a
        // placeholder.
        auto* item = new QListWidgetItem(
            tr("%1:%2: %3: %4")
                .arg(QString::number(d.line), QString::number(d.column), error ? tr("error") : tr("warning"), message),
            problems_);
        // Line and column are kept as data for go_to_problem, which would otherwise have to parse
        // them out of a translated row.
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

// Assembles the text on screen, saved or not, and returns true only when the board has taken it.
// The problems are shown first, on success too, because warnings do not stop a load.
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
    // Reached without errors, for instance by a source of comments alone: it has no bytes, and
    // image_of explains that.
    if (!assembled.image) {
        status_->setText(assembled.error);
        return false;
    }
    // The load asks first: meanwhile the line tells what was found in this text, not in the last one.
    const int warnings = program.count(assembler::severity::warning);
    status_->setText(warnings > 0 ? tr("No errors, %1 warning(s): the program is ready to load.").arg(warnings)
                                  : tr("No errors: the program is ready to load."));
    // The loader may refuse. The remembered text and the map are set only after it agrees, so a
    // refusal does not tie this text to a program that was not loaded.
    if (!load_(*assembled.image, shown_name())) {
        status_->setText(tr("Not loaded."));
        return false;
    }
    // The text and the flag come before the map is handed over: show_marks answers
    // loaded_program_changed and reads the flag, and would draw the marks as stale if it were
    // still false.
    loaded_text_ = view_->toPlainText();
    text_matches_load_ = true;
    panel_.set_loaded_program(assembler::line_map(program));
    const auto bytes = program.bytes();
    // The address is shown in hexadecimal capitals, as in "8000".
    status_->setText(
        tr("Loaded %1 bytes; the panel shows %2, press RUN.")
            .arg(QString::number(bytes.size()), QString::number(assembled.image->open_address(), 16).toUpper()));
    return true;
}

// Makes the present text the one that counts as saved, so a caller must have the new text in
// place, or the file written, before it.
void program_editor::mark_saved()
{
    view_->document()->setModified(false);
    saved_text_ = view_->toPlainText(); // also when the document was unmodified already, and said nothing
}

void program_editor::follow_saved_text()
{
    // A save writes the plain text, so the text back as it was saved is unmodified, also when the undo
    // stack holds a change of formats beyond it (a Return typed after an undo records one).
    QTextDocument& document = *view_->document();
    // The count is compared first, as in text_changed, to avoid building the text at every
    // keystroke. Clearing the flag emits modificationChanged, which also takes the asterisk out of
    // the title.
    if (document.isModified() && document.characterCount() == saved_text_.size() + 1 &&
        view_->toPlainText() == saved_text_)
        document.setModified(false);
}

// True means that the caller may drop the text. Choosing to save is not enough by itself:
// save_file's result is passed on, so a failed write or a cancelled file dialog keeps the text on
// screen.
bool program_editor::may_replace_text()
{
    if (!view_->document()->isModified()) return true;
    switch (dialogs_.unsaved_changes(shown_name())) {
    case editor_dialogs::keep::save: return save_file();
    case editor_dialogs::keep::discard: return true;
    case editor_dialogs::keep::cancel: return false;
    }
    return false;
}

void program_editor::open_file()
{
    if (!may_replace_text()) return;
    const QString path = dialogs_.open_path(last_folder());
    if (!path.isEmpty()) open_path(path);
}

// Does not ask about unsaved changes; open_file has done so before it. The file is read before the
// view is touched, so a failure leaves the text, its path and its marks as they were.
bool program_editor::open_path(const QString& path)
{
    const source_read read = read_program_source(native(path));
    if (!read.text) {
        dialogs_.tell(tr("%1 was not opened: %2.").arg(QFileInfo(path).fileName(), read.failure));
        return false;
    }
    // The size is passed along so that a NUL byte does not cut the text short; the assembler has a
    // message for such bytes.
    view_->setPlainText(QString::fromUtf8(read.text->data(), static_cast<qsizetype>(read.text->size())));
    mark_saved();
    view_->mark({});
    problems_->clear();
    // Made absolute, so that a later save or start finds the file whatever the working directory
    // is then.
    path_ = QFileInfo(path).absoluteFilePath();
    remember(path_);
    status_->setText(path_);
    return true;
}

bool program_editor::save_file() { return path_.isEmpty() ? save_file_as() : save_to(path_); }

bool program_editor::save_file_as()
{
    // A program without a file is offered as program.asm in the last folder used; one with a file
    // is offered its own path.
    const QString suggested = path_.isEmpty() ? QDir(last_folder()).filePath(QStringLiteral("program.asm")) : path_;
    const QString path = dialogs_.save_path(suggested);
    return !path.isEmpty() && save_to(path);
}

// Changes the path and the saved state only after the write has succeeded. After a failure the
// document still counts as modified, and the next close asks again.
bool program_editor::save_to(const QString& path)
{
    if (const auto failure = write_program_file(native(path), view_->toPlainText().toStdString())) {
        dialogs_.tell(
            tr("%1 was not saved: %2. The file there is unchanged.").arg(QFileInfo(path).fileName(), *failure));
        return false;
    }
    mark_saved();
    path_ = QFileInfo(path).absoluteFilePath();
    remember(path_);
    status_->setText(tr("Saved %1").arg(path_));
    return true;
}

// Keeps the file for the next start and its folder for the next file dialog.
void program_editor::remember(const QString& path)
{
    store_last_file(path);
    remember_folder_of(path);
}

void program_editor::reopen_last_file()
{
    const QString last = stored_last_file();
    // A file that was moved or deleted since is passed over in silence. One that exists but cannot
    // be read still brings open_path's message.
    if (!last.isEmpty() && QFileInfo(last).isFile()) open_path(last);
}

void program_editor::add_status_line(QWidget* line)
{
    // The editor becomes the owner, and the line goes below the editor's own status text, at the
    // end of the layout.
    line->setParent(this);
    layout()->addWidget(line);
}

void program_editor::add_window_action(QAction* action)
{
    // Found by the name create_menus gave it and used without a check, so the menus must exist by
    // now; the constructor sees to that. The new menu goes in front of Help, which stays last.
    auto* help = menu_bar_->findChild<QMenu*>(QStringLiteral("help_menu"));
    auto* window = new QMenu(tr("&Window"), menu_bar_);
    window->setObjectName(QStringLiteral("window_menu"));
    window->addAction(action);
    menu_bar_->insertMenu(help->menuAction(), window);
}

bool program_editor::agree_to_end()
{
    // A hidden editor is not asked about, as nobody would see which text is meant. On a refusal
    // the flag below stays unset.
    if (isVisible() && !may_replace_text()) return false;
    // Lets closeEvent through, so that the same question is not put a second time when the window
    // closes.
    ending_ = true;
    return true;
}

void program_editor::closeEvent(QCloseEvent* event)
{
    // An ignored event keeps the window open, with its text, after a cancelled question or a save
    // that failed.
    if (ending_ || may_replace_text())
        event->accept();
    else
        event->ignore();
}

} // namespace tavelin
