#pragma once

// The small question of Ctrl+G in the inspector: an address in memory, typed as one to four hex
// digits. A text that is no such address is asked for again, with the reason, until the student
// gives one or cancels.

#include <cstdint>
#include <functional>
#include <optional>

#include <QString>

class QWidget;

namespace tavelin::inspector {

// One question: the prompt's label in, the text typed out, nothing when cancelled. Replaceable, so
// that tests answer it.
using address_question = std::function<std::optional<QString>(const QString& label)>;

// The question as a small dialog over `parent`.
address_question address_dialog(QWidget& parent);

// Asks until the answer is an address from 8000 to 87FF; nothing when the student cancels.
std::optional<std::int32_t> ask_memory_address(const address_question& ask);

} // namespace tavelin::inspector
