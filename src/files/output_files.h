#pragma once

// The files one command writes, all of them or none. The names are checked first: no output may name
// an input or another output, whatever its spelling, by the files' identities. Then every file is
// prepared, standard output is written and closed, and only then are the files renamed into place, so a
// failure anywhere before the renames leaves every old file as it was. POSIX, no Qt.

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "files/file_failure.h"
#include "files/safe_file_writer.h"

namespace tavelin {

struct output_file {
    std::string path; // "-" is standard output
    std::string content;
};

struct output_problem {
    enum class kind {
        replaces_input,       // `output` names the input `other`
        same_file,            // `output` and the earlier output `other` name one file
        both_standard_output, // `output` and the earlier output `other` are both "-"
        not_written,          // `output` could not be written: `failure`
    };
    kind what = kind::not_written;
    std::size_t output = 0; // index into the outputs
    std::size_t other = 0;  // index into the inputs or the outputs, as `what` says
    file_failure failure;
};

// Refuses outputs that would replace an input or each other. Paths are the system's bytes of the names;
// "-" as an output is standard output, which counts as the file it is redirected to.
std::optional<output_problem> check_outputs(std::span<const std::string> inputs, std::span<const std::string> outputs);

// Writes every output, all or none; the names are taken as checked.
std::optional<output_problem> write_outputs(std::span<const output_file> outputs, const write_options& options = {});

} // namespace tavelin
