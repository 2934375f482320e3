#pragma once

// The assembler's diagnostics in the user's language: one message text per id, through Qt's
// translations (the context "assembler"), usable without an application object.

#include <QString>

#include "assembler/diagnostic.h"

namespace tavelin {

// The message alone: "unknown mnemonic 'MOVE'".
QString assembler_message(const assembler::diagnostic& d);

// The level and the message, as a listing shows them under their line: "error: unknown mnemonic 'MOVE'".
QString level_and_message(const assembler::diagnostic& d);

// The line compilers print: "prog.asm:3:5: error: unknown mnemonic 'MOVE'".
QString diagnostic_line(const QString& file_name, const assembler::diagnostic& d);

} // namespace tavelin
