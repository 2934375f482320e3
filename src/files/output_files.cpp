/*
 * Checks and writes a command's set of outputs. check_outputs compares identities and changes no
 * file, so it belongs before write_outputs, which takes the names as settled. write_outputs goes
 * over the outputs twice, first preparing temporary files, then sending "-" to standard output,
 * and commits last; an early return destroys the prepared files, which removes their temporaries.
 */
#include "files/output_files.h"

#include <unistd.h>

#include <vector>

#include "files/file_identity.h"
#include "files/standard_output.h"

namespace tavelin {

namespace {

bool is_standard_output(const std::string& path) { return path == "-"; }

std::optional<file_identity> identity_of_output(const std::string& path)
{
    // Standard output has an identity only when it is redirected to a regular file, so a terminal
    // or a pipe collides with no other path.
    return is_standard_output(path) ? identity_of_descriptor(STDOUT_FILENO) : identity_of(path);
}

output_problem problem(output_problem::kind what, std::size_t output, std::size_t other)
{
    output_problem p;
    p.what = what;
    p.output = output;
    p.other = other;
    return p;
}

output_problem not_written(std::size_t output, const file_failure& failure)
{
    output_problem p = problem(output_problem::kind::not_written, output, 0);
    p.failure = failure;
    return p;
}

} // namespace

std::optional<output_problem> check_outputs(std::span<const std::string> inputs, std::span<const std::string> outputs)
{
    std::vector<std::optional<file_identity>> input_identities;
    for (const std::string& input : inputs) input_identities.push_back(identity_of(input));
    std::vector<std::optional<file_identity>> output_identities;
    for (std::size_t o = 0; o < outputs.size(); ++o) {
        const std::optional<file_identity> identity = identity_of_output(outputs[o]);
        // Two empty optionals compare equal, so without the test of `identity` two paths that
        // cannot be resolved would count as one file.
        for (std::size_t i = 0; i < inputs.size(); ++i)
            if (identity && identity == input_identities[i]) return problem(output_problem::kind::replaces_input, o, i);
        for (std::size_t earlier = 0; earlier < o; ++earlier) {
            // Tested before the identities, since two "-" on a terminal have none to compare.
            if (is_standard_output(outputs[o]) && is_standard_output(outputs[earlier]))
                return problem(output_problem::kind::both_standard_output, o, earlier);
            if (identity && identity == output_identities[earlier])
                return problem(output_problem::kind::same_file, o, earlier);
        }
        // Stored even when empty, so that the index stays that of the output.
        output_identities.push_back(identity);
    }
    return std::nullopt;
}

std::optional<output_problem> write_outputs(std::span<const output_file> outputs, const write_options& options)
{
    std::vector<prepared_file> prepared;
    std::vector<std::size_t> prepared_output; // which output each prepared file is
    for (std::size_t o = 0; o < outputs.size(); ++o) {
        if (is_standard_output(outputs[o].path)) continue;
        preparation p = prepare_file(outputs[o].path, outputs[o].content, options);
        if (!p.file) return not_written(o, p.failure);
        prepared.push_back(std::move(*p.file));
        // With the outputs "-" and "a.hex", prepared[0] is output 1; commit_files reports the
        // first index, the caller needs the second.
        prepared_output.push_back(o);
    }
    for (std::size_t o = 0; o < outputs.size(); ++o) {
        if (!is_standard_output(outputs[o].path)) continue;
        int error_number = write_standard_output(outputs[o].content);
        // Closed only after a complete write, so the first error is the one reported.
        if (error_number == 0) error_number = close_standard_output();
        if (error_number != 0) {
            file_failure failure;
            failure.error_number = error_number;
            return not_written(o, failure);
        }
    }
    if (const auto failed = commit_files(prepared)) return not_written(prepared_output[failed->index], failed->failure);
    return std::nullopt;
}

} // namespace tavelin
