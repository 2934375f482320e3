#!/bin/sh
# Host instructions per emulated instruction of the run loop on each of core_bench's mixes, counted by
# callgrind inside the runs of bench/callgrind_mix (see there). Usage: bench/callgrind_mixes.sh [BUILD
# [recording]] with BUILD the release build folder (default build); with `recording` a history records
# every instruction.
set -eu
build=${1:-build}
recording=${2:-}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for mix in countdown display_writer subroutine_calls arithmetic_mix straight_line_mix; do
    runs=50 # runs enough for 100,000 instructions and more
    [ "$mix" = countdown ] && runs=1
    valgrind --tool=callgrind --callgrind-out-file="$out/$mix.out" \
        --toggle-collect='tavelin::button_run_MouseDown(tavelin::machine&, tavelin::panel_port&)' \
        "$build/bench/callgrind_mix" "$mix" "$runs" $recording >"$out/$mix.txt" 2>"$out/$mix.err"
    collected=$(sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' "$out/$mix.err")
    instructions=$(sed -n 's/.*: \([0-9]*\) instructions.*/\1/p' "$out/$mix.txt")
    awk -v m="$mix" -v ir="$collected" -v n="$instructions" \
        'BEGIN { printf "%-18s %6.1f host instructions per instruction (%d instructions)\n", m, ir / n, n }'
done
