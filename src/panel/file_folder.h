#pragma once

// The folder the file dialogs of every window start in: the folder of the last file opened or saved
// from any of them (the panel's programs, the editor's sources), remembered across starts.

#include <QString>

namespace tavelin {

// The remembered folder when it still exists, else the user's Documents (or home) folder, never the
// folder the program happened to be started in.
QString last_folder();

// The file's folder becomes the last folder.
void remember_folder_of(const QString& file_path);

} // namespace tavelin
