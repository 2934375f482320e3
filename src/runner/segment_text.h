#pragma once

// The display as the panel shows it: each indicator's segment code read back as the character it
// lights, by the board's own segment table.

#include <array>
#include <string>

namespace tavelin::runner {

// One character per indicator: 0..9 and A..F (B from "5D" or "5d"), H, L and '-', '.' for the point
// "80", a blank for "00" and for an empty code, '?' for any code the table has not. "8205  E7".
std::string display_characters(const std::array<std::string, 8>& codes);

} // namespace tavelin::runner
