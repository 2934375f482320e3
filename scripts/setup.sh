# Shared by scripts/run and scripts/test: the Debian 12 packages each needs, their installation (only
# what is missing) and the configuring and building of one preset. Sourced, not run.

set -euo pipefail

project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$project_root"

# What the program needs to be built and to run: the compiler and build tools, Qt with its translation
# tools (the build compiles the Russian translation), the board's lettering, and Qt's own texts in
# Russian for its dialogs.
program_packages=(cmake ninja-build g++ qt6-base-dev qt6-tools-dev qt6-l10n-tools fonts-dejavu-core
    qt6-translations-l10n)

# What the tests, benchmarks, fuzz targets and the package check need besides.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-private-dev           # the close tests send the platform's own close request
    python3                        # reads tavelin run's JSON and CSV back
    clang libclang-rt-14-dev       # the fuzz targets
    dpkg-dev file                  # cpack's Debian package: dpkg-shlibdeps, and file to find the programs
    desktop-file-utils appstream lintian)

# What the web page needs besides: emscripten for the wasm preset, chromium for its browser tests.
web_packages=(emscripten chromium)
command -v npm >/dev/null 2>&1 || web_packages+=(npm) # the browser tests' driver comes from npm

# Emscripten (the wasm preset) runs node and needs Debian's node modules also when another node comes
# first on PATH.
export NODE_PATH=/usr/share/nodejs

# install_missing_packages PACKAGE...: installs those of them that are not installed, with sudo when
# not root.
install_missing_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "These packages are missing and sudo is not available: ${missing[*]}" >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# build_preset PRESET [NAME=ON|OFF...] [-- TARGET...]: configures the preset's build folder when it is
# new or when one of the named options differs from the folder's, then builds the targets in parallel
# (every target when none is named).
build_preset() {
    local preset=$1
    shift
    local options=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        options+=("$1")
        shift
    done
    [ $# -eq 0 ] || shift
    local binary_dir=build
    [ "$preset" = release ] || binary_dir=build-$preset
    local configure=false
    [ -f "$binary_dir/CMakeCache.txt" ] || configure=true
    local option
    for option in "${options[@]}"; do
        grep -qx "${option%%=*}:BOOL=${option#*=}" "$binary_dir/CMakeCache.txt" 2>/dev/null || configure=true
    done
    if $configure; then
        cmake --preset "$preset" "${options[@]/#/-D}"
    fi
    local targets=()
    [ $# -eq 0 ] || targets=(--target "$@")
    cmake --build "$binary_dir" --parallel "$(nproc)" "${targets[@]}"
}
