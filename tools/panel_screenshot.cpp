// Makes the README's picture of the panel: starts the real window (run it with the offscreen platform),
// types the first program of the README with real clicks, runs it, shows register A and saves a grab.
//
//   QT_QPA_PLATFORM=offscreen ./build/tools/panel_screenshot docs/panel.png

#include <QApplication>
#include <QTest>
#include <QTextStream>

#include "panel/main_window.h"

namespace {

void click(QWidget& window, const char* name)
{
    auto* control = window.findChild<QWidget*>(QString::fromLatin1(name));
    if (control == nullptr || !control->isVisible()) {
        QTextStream(stderr) << "panel_screenshot: no visible control " << name << "\n";
        std::exit(1);
    }
    QTest::mouseClick(control, Qt::LeftButton);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: panel_screenshot FILE.png\n";
        return 2;
    }
    tavelin::main_window window;
    window.show();
    if (!QTest::qWaitFor([&] { return window.started(); }, 5000)) return 1;

    click(window, "switchOFF");
    for (const char* key :
         {"8", "2", "0", "0", "mem", "3", "E", "next", "0", "5", "next", "E", "7", "rst", "run", "reg", "A"})
        click(window, (std::string("button_") + key).c_str());
    QTest::qWait(50); // the coalesced repaint of the digits

    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) return 1;
    return 0;
}
