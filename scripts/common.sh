# Shared by the scripts (run, test, gallery, screenshots, ...): installs what is missing and
# configures builds.
# Sourced, not run.

EMBER_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

EMBER_PACKAGES=(
    build-essential cmake ninja-build pkg-config ccache
    juce-modules-source juce-tools
    libasound2-dev libfreetype-dev libfontconfig1-dev zlib1g-dev libpng-dev libjpeg-dev
    libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev libxcomposite-dev libxrender-dev
    googletest libgtest-dev libbenchmark-dev libpugixml-dev
    xvfb xauth openbox xdotool x11-utils python3
    fonts-crosextra-carlito fonts-dejavu-core fonts-liberation2
)

ember_install_packages() {
    local missing=()
    for package in "${EMBER_PACKAGES[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing ${#missing[@]} missing packages with apt-get; the first time this brings about 1.5 GB and takes some minutes: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# ember_build <folder> <build type> [targets] [extra cmake arguments...] -- configures once, then
# builds the targets (a space-separated list; everything when it is "all"). The folder is under
# the checkout unless it is an absolute path.
ember_build() {
    local folder="$1" type="$2" target="${3:-all}"
    [[ "$folder" = /* ]] || folder="$EMBER_ROOT/$folder"
    shift 3 || shift $#
    if [ ! -f "$folder/CMakeCache.txt" ]; then
        cmake -S "$EMBER_ROOT" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
    fi
    # shellcheck disable=SC2086 # the targets are split on purpose
    cmake --build "$folder" --parallel "$(nproc)" --target $target
}
