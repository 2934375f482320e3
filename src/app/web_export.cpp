// Build-time tool: writes what the web page takes from the window, so the two front ends share one
// picture, one layout, one key table and one translation. Runs on the offscreen platform.
//
//   web_export DIR TRANSLATIONS.ts
//
// DIR/board.png, lever_up.png, lever_down.png, lamp_lit.png, lamp_dark.png, digit.png and
// segment_0.png .. segment_7.png (the board's pictures at three times the panel's size; a segment image
// holds only the pixels that light with it); DIR/layout.json (the controls' places in the panel's
// pixels); DIR/keys.json (the PC keys by KeyboardEvent.code); DIR/texts.js (the page's texts in English
// and Russian, as a script, so a page opened from a file can show them too).

#include <cstdio>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPainter>
#include <QXmlStreamReader>

#include "assembler/diagnostic.h"
#include "panel/art/board_picture.h"
#include "panel/art/lamp.h"
#include "panel/art/lever.h"
#include "panel/art/panel_layout.h"
#include "panel/art/zoom.h"
#include "assembly/assembler_messages.h"
#include "panel/indicator.h"
#include "panel/keyboard_map.h"
#include "locale/language.h"
#include "panel/step_back_actions.h"
#include "panel/step_switch_hints.h"

namespace {

using namespace tavelin;

// The same factor sizes the image buffers, scales the painter and the indicator widget, and goes
// into layout.json as "scale". Rectangles in layout.json stay unscaled, so a control 40 pixels
// wide there covers 120 pixels in board.png.
constexpr int scale = 3; // sharp on screens of up to three device pixels a pixel, and when zoomed

// The page's own texts; lupdate finds them here.
constexpr const char* page_texts[][2] = {
    {"served", QT_TRANSLATE_NOOP("web_page", "This page needs to be served over http(s): run ./scripts/web and open "
                                             "http://127.0.0.1:8080/, or put the folder on a web server.")},
    {"isolation",
     QT_TRANSLATE_NOOP("web_page", "The browser keeps this page from sharing memory with its worker (cross-origin "
                                   "isolation). Reload the page; if this stays, serve it with ./scripts/web.")},
    {"starting", QT_TRANSLATE_NOOP("web_page", "Calibrating the speed…")},
    {"language", QT_TRANSLATE_NOOP("web_page", "Русский")},
    {"editor", QT_TRANSLATE_NOOP("web_page", "Program editor")},
    {"assemble", QT_TRANSLATE_NOOP("web_page", "Assemble and load (F7)")},
    {"loaded", QT_TRANSLATE_NOOP("web_page", "Loaded %1 bytes at %2: press RUN (F5).")},
    {"not_loaded", QT_TRANSLATE_NOOP("web_page", "Not loaded: %1 errors.")},
    {"switch_on", QT_TRANSLATE_NOOP("web_page", "Switch the board on first.")},
    {"inspector", QT_TRANSLATE_NOOP("web_page", "Inspector")},
    {"registers", QT_TRANSLATE_NOOP("web_page", "Registers")},
    {"flags", QT_TRANSLATE_NOOP("web_page", "Flags")},
    {"memory", QT_TRANSLATE_NOOP("web_page", "Memory")},
    {"open", QT_TRANSLATE_NOOP("web_page", "Open…")},
    {"save_source", QT_TRANSLATE_NOOP("web_page", "Save source…")},
    {"save_hex", QT_TRANSLATE_NOOP("web_page", "Save HEX…")},
    {"save_range", QT_TRANSLATE_NOOP("web_page", "Cells to save, for example 8200-82FF:")},
    {"step_back", QT_TRANSLATE_NOOP("web_page", "Step back (Ctrl+Z)")},
    {"replay", QT_TRANSLATE_NOOP("web_page", "Replay (Ctrl+Shift+Z)")},
    {"continue", QT_TRANSLATE_NOOP("web_page", "Continue (F8)")},
    {"breakpoint", QT_TRANSLATE_NOOP("web_page", "Breakpoint (F9)")},
    {"breakpoints", QT_TRANSLATE_NOOP("web_page", "Breakpoints")},
    {"hex_loaded", QT_TRANSLATE_NOOP("web_page", "%1 loaded: press RUN (F5).")},
    {"step_over", QT_TRANSLATE_NOOP("web_page", "Step over (Shift+F8)")},
    {"nothing_kept",
     QT_TRANSLATE_NOOP("web_page", "No memory has been kept yet. The cells you change are kept in this browser while "
                                   "no program runs and before the board is switched off.")},
    {"restore_question",
     QT_TRANSLATE_NOOP("web_page", "Load the memory kept in this browser? The cells it names are overwritten.")},
    {"restored", QT_TRANSLATE_NOOP("web_page", "The kept memory is loaded: press RUN (F5).")},
};

// Texts the page shares with the window, under the window's own contexts.
constexpr const char* window_texts[][3] = {
    {"code", "tavelin::inspector::inspector_window", QT_TRANSLATE_NOOP("tavelin::inspector::inspector_window", "Code")},
    {"stack", "tavelin::inspector::inspector_window",
     QT_TRANSLATE_NOOP("tavelin::inspector::inspector_window", "Stack")},
    {"on_this_board", "tavelin::inspector::code_pane",
     QT_TRANSLATE_NOOP("tavelin::inspector::code_pane", "On this board")},
    {"cells", "tavelin::inspector::stack_pane", QT_TRANSLATE_NOOP("tavelin::inspector::stack_pane", "Cells")},
    {"word", "tavelin::inspector::stack_pane", QT_TRANSLATE_NOOP("tavelin::inspector::stack_pane", "Word")},
    {"restore_kept", "tavelin::program_files", QT_TRANSLATE_NOOP("tavelin::program_files", "&Restore kept memory")},
    {"restore_action", "tavelin::program_files", QT_TRANSLATE_NOOP("tavelin::program_files", "restore kept memory")},
    {"running_refusal", "tavelin::program_files",
     QT_TRANSLATE_NOOP("tavelin::program_files", "A program is running. Press RST to stop it, then %1 again.")},
    {"extent", "tavelin::program_files",
     QT_TRANSLATE_NOOP("tavelin::program_files", "%1..%2, %3 bytes; the panel then opens %4.")},
};

// The board's own caption, as the window's title shows it before the calibrated suffix.
const QString caption = QStringLiteral("Учебно-отладочное устройство \"Тавелин\"");

// Takes a size in the panel's pixels and returns an image scale times as large in both directions.
// Callers that already hold a scaled image have to divide its size first, as segment_image does.
QImage blank(QSize logical)
{
    QImage image(logical * scale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory. Without this fill, the pixels nobody paints would
    // show noise instead of letting the page's background through.
    image.fill(Qt::transparent);
    return image;
}

// Reports a failure on stderr and returns false, which main carries along in its chain of && so
// that the exit status shows it.
bool save(const QImage& image, const QDir& dir, const QString& name)
{
    if (image.save(dir.filePath(name), "PNG")) return true;
    std::fprintf(stderr, "web_export: cannot write %s\n", qPrintable(dir.filePath(name)));
    return false;
}

// Hands the paint function a painter that is already scaled, with a rectangle in the panel's
// pixels. The drawing code of the window can therefore be called as it is, and its lines are drawn
// at the higher resolution instead of being enlarged afterwards.
template <typename Paint>
QImage painted(QSize logical, Paint paint)
{
    QImage image = blank(logical);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    paint(painter, QRect(QPoint(0, 0), logical));
    return image;
}

// The digit is a widget with no free drawing function used here, so it is placed at the enlarged
// size and grabbed without being shown. That needs a QApplication. The conversion gives it the
// pixel format of blank, so segment_image can work on both kinds of image alike.
QImage digit_image(const QString& code)
{
    indicator digit;
    place_control(digit, QRect(QPoint(0, 0), layout::pixels(layout::indicator_size).size()), scale);
    digit.setCode(code);
    return digit.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The pixels that differ from the dark digit when one segment lights, the rest transparent.
QImage segment_image(const QImage& dark, int bit)
{
    // Lights one bit of the code as two hex digits: bit 3 gives 1 << 3 = 8 and the text "08", bit
    // 7 gives 128 and "80".
    const QImage lit = digit_image(QStringLiteral("%1").arg(1 << bit, 2, 16, QLatin1Char('0')).toUpper());
    // blank multiplies by scale, so the size is divided by it first. The overlay then has the same
    // pixel size as the dark digit, and the loop's coordinates fit both.
    QImage only = blank(dark.size() / scale);
    // Whole pixel values are compared, so the antialiased rim of a segment lands in the overlay
    // along with its core. Both pictures come from digit_image with the same geometry, so a pixel
    // differs only through the lit segment.
    for (int y = 0; y < dark.height(); ++y)
        for (int x = 0; x < dark.width(); ++x)
            if (lit.pixel(x, y) != dark.pixel(x, y)) only.setPixel(x, y, lit.pixel(x, y));
    return only;
}

// Converts a place from the layout's twips to the panel's pixels, without the picture scale.
QJsonObject rect_json(const layout::twips_rect& place)
{
    const QRect r = layout::pixels(place);
    return {{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}};
}

// The page gets the controls as arrays in a fixed order, so reordering one of the loops changes
// which control an index means. Keys run row by row: the key at row 1, column 2 has the index
// key_columns + 2.
QJsonObject layout_json()
{
    QJsonArray indicators;
    for (const auto& place : layout::indicators) indicators.append(rect_json(place));
    QJsonArray lamps; // in the order of the core's lamp enumeration: power, load, save, carry, zero
    for (const auto& place :
         {layout::lamp_switch, layout::lamp_load, layout::lamp_save, layout::lamp_flagC, layout::lamp_flagZ})
        lamps.append(rect_json(place));
    QJsonArray keys;
    for (int row = 0; row < layout::key_rows; ++row)
        for (int column = 0; column < layout::key_columns; ++column) {
            QJsonObject key = rect_json(layout::key_area(row, column));
            // key_names and key_area are indexed by the same row and column, which is what ties a
            // name to its rectangle.
            const std::string_view role =
                layout::key_names[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            // A string_view carries no promise of a terminating zero, so the length is passed
            // explicitly.
            key.insert("role", QString::fromLatin1(role.data(), qsizetype(role.size())));
            keys.append(key);
        }
    const QRect board = layout::pixels(layout::client_area);
    return {{"width", board.width()},
            {"height", board.height()},
            {"scale", scale},
            {"indicators", indicators},
            {"lamps", lamps},
            {"keys", keys},
            {"powerLever", rect_json(layout::power_lever)},
            {"stepLever", rect_json(layout::step_lever)}};
}

// KeyboardEvent.code of the keys a Qt key stands for: where the key sits, whatever the layout prints on it.
QStringList codes_of(int qt_key)
{
    // Qt numbers the digit keys consecutively. Qt::Key_5 gives the digit 5 and thus both "Digit5"
    // and "Numpad5", because the browser tells the two places apart.
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) {
        const int digit = qt_key - Qt::Key_0;
        return {QStringLiteral("Digit%1").arg(digit), QStringLiteral("Numpad%1").arg(digit)};
    }
    // Qt's letter keys have the values of the capital letters, so Qt::Key_G turns into "KeyG" by a
    // plain conversion.
    if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return {QStringLiteral("Key") + QChar(qt_key)};
    // The names below follow no rule that could be computed. A key newly bound in the panel needs
    // a case here unless it is a digit or a letter.
    switch (qt_key) {
    case Qt::Key_Pause: return {QStringLiteral("Pause")};
    case Qt::Key_Delete: return {QStringLiteral("Delete")};
    case Qt::Key_Backspace: return {QStringLiteral("Backspace")};
    case Qt::Key_Escape: return {QStringLiteral("Escape")};
    case Qt::Key_F10: return {QStringLiteral("F10")};
    case Qt::Key_F5: return {QStringLiteral("F5")};
    case Qt::Key_Home: return {QStringLiteral("Home")};
    // Qt separates the main Return key from the Enter key of the keypad, and the browser does too,
    // under names of its own.
    case Qt::Key_Return: return {QStringLiteral("Enter")};
    case Qt::Key_Enter: return {QStringLiteral("NumpadEnter")};
    // An empty list means that no code is known; keys_json stops the tool on it.
    default: return {};
    }
}

// Turns the panel's bindings round into a map from browser code to board key. If two bindings
// yield the same code, the later one replaces the earlier, as insert overwrites.
QJsonObject keys_json()
{
    QJsonObject keys;
    for (const keyboard_binding& binding : keyboard_bindings()) {
        const QStringList codes = codes_of(binding.qt_key);
        // A binding without a code ends the build step with an error, so a key added to the window
        // cannot silently go missing on the page. The pictures and layout.json have been written
        // by then.
        if (codes.isEmpty()) {
            std::fprintf(stderr, "web_export: no KeyboardEvent.code for the PC key %s\n", binding.pc_key.data());
            std::exit(1);
        }
        for (const QString& code : codes)
            keys.insert(code, QString::fromLatin1(binding.key.data(), qsizetype(binding.key.size())));
    }
    return keys;
}

// The core's own messages (TAVELIN_TEXT of the Intel HEX reader, the monitor, the disassembler's notes
// and the inspector's status line) that the page shows, each context's English texts as the
// translation file lists them.
const QStringList core_contexts{QStringLiteral("intel_hex"), QStringLiteral("monitor"),
                                QStringLiteral("inspector_notes"), QStringLiteral("board_status")};

// Reads the translation file as a stream and collects the English source texts of the wanted
// contexts in file order. A file that cannot be opened yields an empty map, which main reports. A
// syntax error ends the loop too, because atEnd is then true, and what was read so far is
// returned.
QMap<QString, QStringList> core_message_sources(const QString& ts_path)
{
    QMap<QString, QStringList> sources;
    QFile file(ts_path);
    if (!file.open(QIODevice::ReadOnly)) return sources;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        // False here can mean the end of an enclosing element as well as the end of the document.
        // Carrying on climbs out of a finished message or context to the next one, and the loop
        // condition decides when to stop.
        if (!xml.readNextStartElement()) continue;
        // In a translation file a context's name comes before its messages, so the last name read
        // tells which context a source text belongs to.
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source") && core_contexts.contains(context))
            sources[context].append(xml.readElementText());
    }
    return sources;
}

// Filled once by main before the first call of texts_json and only read afterwards, so that both
// languages get the same set of English keys.
QMap<QString, QStringList> core_sources;

// The texts in the language installed now.
QJsonObject texts_json()
{
    // The result depends on the translator installed at the time of the call. main calls this
    // twice, once before and once after installing Russian, and the keys of the two objects match
    // because they come from the same tables.
    QJsonObject texts;
    for (const auto& [name, text] : page_texts) texts.insert(name, QCoreApplication::translate("web_page", text));
    for (const auto& [name, context, text] : window_texts)
        texts.insert(name, QCoreApplication::translate(context, text).remove(QLatin1Char('&'))); // no menu shortcuts
    // The caption does not pass through translate, so it is the same Russian text in both
    // languages.
    texts.insert("caption", caption);
    texts.insert("stepTooltip", step_switch_hints::lever_tooltip(true));
    texts.insert("autoTooltip", step_switch_hints::lever_tooltip(false));
    texts.insert("stepNote", step_switch_hints::step_needs_debug_position());
    QJsonArray step_back_reasons; // by the history's outcome: done, running, at_oldest, at_newest
    for (const auto outcome : {instruction_history::outcome::done, instruction_history::outcome::running,
                               instruction_history::outcome::at_oldest, instruction_history::outcome::at_newest})
        step_back_reasons.append(step_back_actions::reason(outcome));
    texts.insert("stepBackReasons", step_back_reasons);
    QJsonObject hints;
    for (const auto& keys : layout::key_names)
        for (std::string_view key : keys)
            hints.insert(QString::fromLatin1(key.data(), qsizetype(key.size())), keyboard_hint(key));
    texts.insert("keyHints", hints);
    // Each assembler message with its arguments as {1}, {2}..., for the page to fill in.
    QJsonArray messages;
    // The position in the array is the numeric message id, so the ids must run from 0 without
    // gaps. warn_no_bytes is taken as the last one: a message added after it would be left out
    // until this bound is changed.
    for (int id = 0; id <= static_cast<int>(assembler::message_id::warn_no_bytes); ++id) {
        assembler::diagnostic d;
        d.id = static_cast<assembler::message_id>(id);
        // The placeholders travel as ordinary arguments, so each translation puts {1} and {2}
        // wherever its word order needs them.
        d.arguments = {"{1}", "{2}", "{3}", "{4}"};
        d.level = assembler::severity::error;
        const QString error = level_and_message(d);
        d.level = assembler::severity::warning;
        // One pair for each id: the text with the error's wording first, then with the warning's.
        messages.append(QJsonArray{error, level_and_message(d)});
    }
    texts.insert("assembler", messages);
    QJsonObject core; // context -> English -> this language
    for (auto context = core_sources.cbegin(); context != core_sources.cend(); ++context) {
        QJsonObject translated;
        for (const QString& english : context.value())
            translated.insert(english, QCoreApplication::translate(qPrintable(context.key()), qPrintable(english)));
        core.insert(context.key(), translated);
    }
    texts.insert("core", core);
    return texts;
}

// A short write counts as a failure too, since the byte count is compared with the whole length.
bool write(const QDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) return true;
    std::fprintf(stderr, "web_export: cannot write %s\n", qPrintable(dir.filePath(name)));
    return false;
}

} // namespace

// Exit status 2 stands for wrong usage and 1 for a failure to read or write. After the first
// failed write the && chain skips the remaining ones.
int main(int argc, char* argv[])
{
    // Made before the arguments are counted, because QApplication takes its own options, such as
    // -platform, out of argc and argv. The widget and the translations used below need it as well.
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: web_export DIR TRANSLATIONS.ts\n");
        return 2;
    }
    // Read before the folder is made, so a wrong translation file leaves no output behind.
    core_sources = core_message_sources(QString::fromLocal8Bit(argv[2]));
    if (core_sources.isEmpty()) {
        std::fprintf(stderr, "web_export: no messages of the core in %s\n", argv[2]);
        return 1;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // mkpath on "." creates the folder itself with its missing parents and also succeeds if it is
    // already there.
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "web_export: cannot make %s\n", argv[1]);
        return 1;
    }

    // Kept in a variable since it serves twice: as digit.png, and as the picture the eight segment
    // images are compared with.
    const QImage dark = digit_image(QStringLiteral("00"));
    bool ok =
        save(painted(QSize(board_width, board_height), [](QPainter& p, QRect) { paint_board(p); }), dir, "board.png");
    const QSize lever = layout::pixels(layout::power_lever).size();
    const QSize lamp = layout::pixels(layout::lamp_load).size();
    ok = ok && save(painted(lever, [](QPainter& p, QRect r) { paint_lever(p, r, true); }), dir, "lever_up.png");
    ok = ok && save(painted(lever, [](QPainter& p, QRect r) { paint_lever(p, r, false); }), dir, "lever_down.png");
    ok = ok && save(painted(lamp, [](QPainter& p, QRect r) { paint_lamp(p, r, true); }), dir, "lamp_lit.png");
    ok = ok && save(painted(lamp, [](QPainter& p, QRect r) { paint_lamp(p, r, false); }), dir, "lamp_dark.png");
    ok = ok && save(dark, dir, "digit.png");
    for (int bit = 0; bit < 8 && ok; ++bit)
        ok = save(segment_image(dark, bit), dir, QStringLiteral("segment_%1.png").arg(bit));
    ok = ok && write(dir, "layout.json", QJsonDocument(layout_json()).toJson(QJsonDocument::Compact));
    ok = ok && write(dir, "keys.json", QJsonDocument(keys_json()).toJson(QJsonDocument::Compact));

    // The English texts have to be gathered first. Once install_translations has run, the same
    // calls return Russian.
    const QJsonObject english = texts_json();
    install_translations(russian);
    const QJsonObject texts{{"en", english}, {"ru", texts_json()}};
    // JSON is also a valid JavaScript expression, so assigning it makes a script. self names the
    // global object both in a page and in a worker.
    ok = ok && write(dir, "texts.js",
                     "// Made by web_export from the program's translations.\nself.tavelinTexts = " +
                         QJsonDocument(texts).toJson(QJsonDocument::Compact) + ";\n");
    return ok ? 0 : 1;
}
