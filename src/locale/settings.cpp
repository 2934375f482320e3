#include "locale/settings.h"

#include <memory>

#include <QTemporaryDir>

namespace tavelin {

namespace {

bool& user_settings()
{
    static bool wanted = false;
    return wanted;
}

} // namespace

void use_user_settings() { user_settings() = true; }

QSettings& settings()
{
    static const std::unique_ptr<QSettings> remembered = [] {
        // Named here rather than by the application object: the language is read before one exists.
        if (user_settings())
            return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tavelin"),
                                               QStringLiteral("tavelin"));
        static QTemporaryDir scratch; // removed when the tests end
        return std::make_unique<QSettings>(scratch.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    }();
    return *remembered;
}

} // namespace tavelin
