#pragma once

// One result of a run, as the runner's report and expectation tests both read it.

#include <string>
#include <utility>

#include "runner/run_result.h"

namespace tavelin::runner {

inline run_result sample_result(std::string file)
{
    run_result r;
    r.file = std::move(file);
    r.stop = stop_reason::self_jump;
    r.pc = 0x8212;
    r.sp = "87FF";
    r.registers[0] = "05"; // A
    r.registers[1] = "07"; // B
    r.z = true;
    r.p = true;
    r.display = {"3F", "06", "5B", "4F", "66", "6D", "7D", "07"};
    r.instructions = 1234;
    r.states = 9876;
    return r;
}

} // namespace tavelin::runner
