#include "panel/settings.h"

namespace tavelin {

QSettings& settings()
{
    // Named here rather than by the application object: the language is read before one exists.
    static QSettings remembered(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tavelin"),
                                QStringLiteral("tavelin"));
    return remembered;
}

} // namespace tavelin
