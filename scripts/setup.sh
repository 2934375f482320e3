# Shared by scripts/run and scripts/test: installs what the build needs on Debian 12 (only what is
# missing), then configures and builds one preset. Sourced, not run.

set -euo pipefail

project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$project_root"

required_packages=(cmake ninja-build g++ qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core python3
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    clang libclang-rt-14-dev dpkg-dev file desktop-file-utils appstream lintian
    qt6-base-private-dev) # the close test sends the platform's own close request
# A script that needs more (the web page's tools) names them in extra_packages before it sources this.
required_packages+=(${extra_packages[@]+"${extra_packages[@]}"})

# Emscripten (the wasm preset) runs node and needs Debian's node modules also when another node comes first on PATH.
export NODE_PATH=/usr/share/nodejs

install_missing_packages() {
    local missing=()
    local package
    for package in "${required_packages[@]}"; do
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

# Configures (once) and builds one preset in parallel: build_preset PRESET [TARGET...], every target when
# none is named.
build_preset() {
    local preset=$1
    shift
    local binary_dir=build
    [ "$preset" = release ] || binary_dir=build-$preset
    if [ ! -f "$binary_dir/CMakeCache.txt" ]; then
        cmake --preset "$preset"
    fi
    local targets=()
    [ $# -eq 0 ] || targets=(--target "$@")
    cmake --build "$binary_dir" --parallel "$(nproc)" "${targets[@]}"
}

install_missing_packages
