#!/usr/bin/env bash
# Set-up, build and run in one step on a Debian machine:
#   tools/dev.sh play [platformer options]   install what is missing, build the game alone, start it
#   tools/dev.sh test                        install what is missing, build, run every test
#   tools/dev.sh build                       install what is missing and build
# BUILD_DIR (default build) and SANITIZE=ON (AddressSanitizer + UBSan) change the build.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
          fonts-dejavu-core libbox2d-dev nlohmann-json3-dev libsqlite3-dev libgtest-dev libgmock-dev
          libbenchmark-dev)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# build [TARGET]: every target, or only the one named (the game alone for play, so a first
# start does not wait for the tests and benchmarks).
build() {
    local dir="${BUILD_DIR:-build}"
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE="${SANITIZE:-OFF}" >/dev/null
    cmake --build "$dir" -j "$(nproc)" ${1:+--target "$1"}
}

cmd="${1:-play}"
shift || true
case "$cmd" in
    play)
        # `play -- OPTIONS` reads as well as `play OPTIONS`.
        [ "${1:-}" = "--" ] && shift
        install_missing; build platformer; exec "${BUILD_DIR:-build}/platformer" "$@" ;;
    test) install_missing; build; cd "${BUILD_DIR:-build}"; ctest --output-on-failure -j "$(nproc)" ;;
    build) install_missing; build ;;
    *) echo "usage: tools/dev.sh play|test|build" >&2; exit 2 ;;
esac
