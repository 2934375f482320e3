/*
 * Writes the program's bytes as Intel HEX records by collecting consecutive addresses into a run
 * and flushing it at each break. The optional start address and the end record follow the data.
 */
#include "hex_output.h"

#include <array>

#include "machine/intel_hex_record.h"

namespace tavelin::assembler {

namespace {

constexpr std::size_t bytes_per_record = 16;
constexpr int data_record = 0x00;
constexpr int end_record = 0x01;
constexpr int start_linear_address_record = 0x05;

} // namespace

std::string intel_hex_text(const assembly& program)
{
    std::string text;
    std::vector<std::uint8_t> run;
    int run_address = 0;
    auto flush = [&] {
        // An empty run writes nothing, so a program without bytes gets no data record.
        if (!run.empty()) text += intel_hex_record(data_record, run_address, run);
        run.clear();
    };
    // A record holds bytes of consecutive addresses; a gap (DS, ORG) or a full record starts the next.
    for (const auto& [address, value] : program.bytes()) {
        // A run of 3 bytes from 100H continues only at 103H; a 17th byte also opens a new record.
        if (!run.empty() && (address != run_address + static_cast<int>(run.size()) || run.size() == bytes_per_record))
            flush();
        if (run.empty()) run_address = address;
        run.push_back(value);
    }
    flush();
    if (program.start_address) {
        // The field is written high byte first: start 0100H gives 00 00 01 00.
        const auto start = static_cast<std::uint32_t>(*program.start_address);
        const std::array<std::uint8_t, 4> field{
            static_cast<std::uint8_t>(start >> 24), static_cast<std::uint8_t>(start >> 16),
            static_cast<std::uint8_t>(start >> 8), static_cast<std::uint8_t>(start)};
        text += intel_hex_record(start_linear_address_record, 0, field);
    }
    text += intel_hex_record(end_record, 0, {});
    return text;
}

} // namespace tavelin::assembler
