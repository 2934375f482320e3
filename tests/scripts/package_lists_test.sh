#!/usr/bin/env bash
# README names the packages ./scripts/run and ./scripts/test install exactly as the scripts list them,
# in the same order. Usage: package_lists_test.sh PROJECT_ROOT
set -euo pipefail
source "$1/scripts/setup.sh" # the lists; installs nothing

readme=$(tr '\n' ' ' < README.md)
status=0

# expect_list TEXT PACKAGE...: the first `...` after TEXT in README holds the packages, in order.
expect_list() {
    local text=$1
    shift
    local rest=${readme#*"$text"}
    if [ "$rest" = "$readme" ]; then
        echo "README does not say: $text" >&2
        status=1
        return
    fi
    rest=${rest#*\`}
    local -a named
    read -ra named <<< "${rest%%\`*}"
    if [ "${named[*]}" != "$*" ]; then
        printf 'README after "%s":\n  %s\nthe scripts:\n  %s\n' "$text" "${named[*]}" "$*" >&2
        status=1
    fi
}

expect_list '`./scripts/run` installs what the program needs:' "${program_packages[@]}"
expect_list 'fuzz targets and the package check need:' "${test_packages[@]}"
exit $status
