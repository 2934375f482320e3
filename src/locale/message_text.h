#pragma once

// A message of the Qt-free floors in the language of the window.

#include <QString>

#include "machine/user_message.h"

namespace tavelin {

QString message_text(const user_message& message);

} // namespace tavelin
