/*
 * Asks for a memory address again and again until the answer is one or the question is cancelled.
 * The loop knows the question only as a function from a label to a text; address_dialog makes one
 * that opens a modal dialog.
 */
#include "inspector/address_prompt.h"

#include <QCoreApplication>
#include <QInputDialog>

#include "machine/machine_state.h"
#include "inspector/view/machine_view.h"

namespace tavelin::inspector {

address_question address_dialog(QWidget& parent)
{
    // The parent is held by reference, so it must outlive the returned function.
    return [&parent](const QString& label) -> std::optional<QString> {
        QInputDialog dialog(&parent);
        dialog.setWindowTitle(QCoreApplication::translate("address_prompt", "Go to address"));
        dialog.setLabelText(label);
        dialog.setInputMode(QInputDialog::TextInput);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.textValue();
    };
}

std::optional<std::int32_t> ask_memory_address(const address_question& ask)
{
    QString label = QCoreApplication::translate("address_prompt", "Address in memory (8000 to 87FF):");
    for (;;) {
        const std::optional<QString> typed = ask(label);
        if (!typed) return std::nullopt;
        const std::optional<std::int32_t> address = parse_hex(typed->toStdString(), 4);
        // A number outside memory, such as 7FFF, is asked for again just like text that does not
        // parse.
        if (address && *address >= memory_first && *address <= memory_last) return address;
        label = QCoreApplication::translate("address_prompt", "%1 is no address in memory. Address (8000 to 87FF):")
                    .arg(typed->trimmed());
    }
}

} // namespace tavelin::inspector
