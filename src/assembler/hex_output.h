#pragma once

// The assembled program as an Intel HEX text: data records of up to 16 bytes in source order, a start
// address record (type 05) when END names the start, and the end record.

#include <string>

#include "assembler.h"

namespace tavelin::assembler {

std::string intel_hex_text(const assembly& program);

} // namespace tavelin::assembler
