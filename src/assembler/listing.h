#pragma once

// The listing of an assembled program: for every source line its address (or an EQU's value), the bytes
// it wrote, its number and the line itself (tabs expanded), with each error and warning under its line;
// then the symbol table, sorted by name.

#include <functional>
#include <string>
#include <string_view>

#include "assembler.h"

namespace tavelin::assembler {

// A diagnostic as the reader reads it, in their language: "error: ...".
using diagnostic_text = std::function<std::string(const diagnostic&)>;

// symbols_heading is the line over the symbol table, in the reader's language.
std::string listing_text(std::string_view source, const assembly& program, std::string_view symbols_heading,
                         const diagnostic_text& message_of);

} // namespace tavelin::assembler
