#include "segment_text.h"

#include "machine/memory.h"

namespace tavelin::runner {

std::string display_characters(const std::array<std::string, 8>& codes)
{
    std::string shown;
    for (const std::string& code : codes) {
        if (code.empty() || code == "00") {
            shown += ' ';
            continue;
        }
        const char c = segment_character(code);
        shown += c == ',' ? '.' : c == 0 ? '?' : c; // the table names the point's code by a comma
    }
    return shown;
}

} // namespace tavelin::runner
