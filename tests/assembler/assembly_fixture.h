#pragma once

// Assembling short sources in tests: the bytes of a sound program, the diagnostics of a faulty one.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "assembler/assembler.h"

namespace tavelin::assembler::testing {

inline std::vector<std::uint8_t> flat_bytes(const assembly& program)
{
    std::vector<std::uint8_t> out;
    for (const auto& [address, value] : program.bytes()) out.push_back(value);
    return out;
}

// The bytes of a source that must assemble without errors.
inline std::vector<std::uint8_t> bytes_of(std::string_view source)
{
    const assembly program = assemble(source);
    EXPECT_FALSE(program.has_errors()) << "source: " << source << "\nfirst diagnostic id "
                                       << (program.diagnostics.empty() ? -1 : int(program.diagnostics[0].id))
                                       << " at column "
                                       << (program.diagnostics.empty() ? 0 : program.diagnostics[0].column);
    return flat_bytes(program);
}

inline std::vector<diagnostic> of_level(const assembly& program, severity level)
{
    std::vector<diagnostic> out;
    for (const auto& d : program.diagnostics)
        if (d.level == level) out.push_back(d);
    return out;
}

} // namespace tavelin::assembler::testing
