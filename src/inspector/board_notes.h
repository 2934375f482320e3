#pragma once

// The disassembler's notes on what the board does differently, in the language of the window.

#include <QString>

#include "processor/disassembler.h"

namespace tavelin::inspector {

QString translated_note(const disassembly& instruction);

} // namespace tavelin::inspector
