#pragma once

// The program's remembered choices (language, view size, the folder of the file dialogs). The program
// keeps them in the user's settings once it asks for them with use_user_settings(); until then (in the
// tests) they live in a temporary file of their own, so nothing a user chose leaks into a test and no
// test changes a user's choices.

#include <QSettings>

namespace tavelin {

// Call before the first settings(): the program's start does.
void use_user_settings();

QSettings& settings();

} // namespace tavelin
