#pragma once

// The listing of an assembled program: for every source line its address (or an EQU's value), the bytes
// it wrote, its number and the line itself; then the symbol table, sorted by name.

#include <string>
#include <string_view>

#include "assembler.h"

namespace tavelin::assembler {

// symbols_heading is the line over the symbol table, in the reader's language.
std::string listing_text(std::string_view source, const assembly& program, std::string_view symbols_heading);

} // namespace tavelin::assembler
