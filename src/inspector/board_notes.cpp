/*
 * Gets the instruction's message from note_message and has message_text word it.
 */
#include "inspector/board_notes.h"

#include "locale/message_text.h"

namespace tavelin::inspector {

QString translated_note(const disassembly& instruction) { return message_text(note_message(instruction)); }

} // namespace tavelin::inspector
