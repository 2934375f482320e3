#pragma once

// Assembly source where a program file is expected (the command line, Open, a drop): assembled, and
// loaded exactly as the Intel HEX file `tavelin asm` would write for it.

#include <optional>
#include <string>
#include <string_view>

#include <QString>

#include "assembler/assembler.h"
#include "machine/intel_hex.h"

namespace tavelin {

// Names that hold assembly source rather than Intel HEX: .asm, .s, .a80, .mac, in either case.
bool is_source_name(std::string_view path);

struct assembled_image {
    std::optional<hex_image> image; // set when the source has no error
    QString error;                  // otherwise its first error with line and column, for a message
};

// The program's memory image, read back from its HEX text so that loading it is loading that file.
assembled_image image_of(const assembler::assembly& program);
assembled_image assemble_source(std::string_view source);

} // namespace tavelin
