#pragma once

// The first program of the README as the page's PC keys type it after switching on:
// 8200 M 3E Enter 05 Enter E7 Esc F5. Each key is pressed and released; the run key's press returns
// once the program has stopped.

#include <array>
#include <string_view>

namespace tavelin::web::testing {

inline constexpr std::array<std::string_view, 15> first_program_keys{
    "8", "2", "0", "0", "mem", "3", "E", "next", "0", "5", "next", "E", "7", "rst", "run",
};

} // namespace tavelin::web::testing
