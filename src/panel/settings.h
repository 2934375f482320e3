#pragma once

// The program's remembered choices (language, view size, the folder of the file dialogs), in the user's
// settings of the platform. Tests run with QStandardPaths' test mode, which keeps them apart.

#include <QSettings>

namespace tavelin {

QSettings& settings();

} // namespace tavelin
