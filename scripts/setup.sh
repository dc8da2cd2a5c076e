#!/usr/bin/env bash
# Installs what this machine lacks, builds Vellumite, then either starts the editor or runs the tests.
#   scripts/setup.sh run    install what building and running the three programs needs, build only
#                           them, start cellforge (extra arguments go to cellforge)
#   scripts/setup.sh test   install that and what the tests need, build everything, run every test:
#                           first under the sanitizers, then the fuzz targets for a short while,
#                           then the normal build
# Builds and tests run as many jobs at once as the machine has cores; JOBS=N runs N instead.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode="${1:-run}"
shift || true

# What building and running cellforge, sprconv and fadetable needs (both commands install it).
build_packages=(
    cmake g++ ninja-build pkg-config lld
    qt6-base-dev libgl-dev
    libpng-dev libgif-dev libxcb1-dev zlib1g-dev
    fonts-dejavu-core fonts-dejavu-extra xdg-utils
)

# What only the tests, benchmarks and fuzz targets need (scripts/setup.sh test).
test_packages=(
    make
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xdotool x11-utils x11-apps imagemagick openbox
    clang libclang-rt-14-dev clang-format
    dpkg-dev file lintian appstream man-db groff-base
    acme cc65 64tass
)

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "setup.sh: JOBS must be a whole number above 0, not \"$jobs\"" >&2
    exit 2
fi

build() {
    local dir="$1"
    shift
    cmake -S "$here" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

case "$mode" in
run)
    install_missing "${build_packages[@]}"
    # Only the programs: the tests and benchmarks are most of the build's steps.
    build "$here/build" -DVELLUMITE_BUILD_TESTS=OFF -DVELLUMITE_BUILD_BENCH=OFF
    exec "$here/build/editor/ui/cellforge" "$@"
    ;;
test)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    # 1. The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer; any report
    #    fails its test. Leak checking stays on; the suppressions name the few leaks of system
    #    libraries that are not ours.
    build "$here/build-asan" -DVELLUMITE_BUILD_TESTS=ON -DVELLUMITE_BUILD_BENCH=OFF \
        -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
    (
        cd "$here/build-asan"
        ASAN_OPTIONS=halt_on_error=1:detect_stack_use_after_return=1 \
            UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
            LSAN_OPTIONS="suppressions=$here/scripts/lsan-suppressions.txt:print_suppressions=0" \
            QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" --timeout 600
    )
    # 2. The fuzz targets (clang and libFuzzer), 6 seconds each: 13 targets side by side, about
    #    the CPU time the first four took at 20 seconds each.
    "$here/fuzz/run_fuzzers.sh" 6 "$here/build-fuzz"
    # 3. The normal build last, so that the run ends with its summary. The options are given
    #    again, as an earlier "run" turned them off in the same folder.
    build "$here/build" -DVELLUMITE_BUILD_TESTS=ON -DVELLUMITE_BUILD_BENCH=ON
    cd "$here/build"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" --timeout 600
    ;;
*)
    echo "usage: scripts/setup.sh run|test" >&2
    exit 2
    ;;
esac
