#pragma once

// File names as the system stores them, bytes that need not be UTF-8, shown in messages. Plain C++.

#include <string>
#include <string_view>

namespace tavelin {

// The last part of a path: "prog.hex" of "/home/me/prog.hex".
std::string_view base_name(std::string_view path);

// The folder part of a path: "/home/me" of "/home/me/prog.hex", "." of "prog.hex", "/" of "/prog.hex".
std::string folder_of(const std::string& path);

// The name as UTF-8 text: valid UTF-8 as it is, every other byte as "\xE9".
std::string escaped_name(std::string_view bytes);

// escaped_name with every backslash of the name doubled, so that the text maps back to one name only:
// "caf\xE9.hex" is the byte E9, "caf\\xE9.hex" the four characters. For results that programs read.
std::string unambiguous_name(std::string_view bytes);

} // namespace tavelin
