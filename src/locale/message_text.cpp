/*
 * Renders a message as a QString, translating its text first and then filling in the arguments,
 * which are rendered by the same function.
 */
#include "locale/message_text.h"

#include <QCoreApplication>

namespace tavelin {

QString message_text(const user_message& message)
{
    if (!message.text) return QString::fromStdString(message.value);
    const QString text = QCoreApplication::translate(message.context, message.text);
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int index =
            i + 1 < text.size() ? argument_at(text[i].unicode(), text[i + 1].unicode(), message.args.size()) : -1;
        if (index < 0) {
            out += text[i];
            continue;
        }
        out += message_text(message.args[static_cast<std::size_t>(index)]);
        // The marker takes two characters, so the second is passed over here.
        ++i;
    }
    return out;
}

} // namespace tavelin
