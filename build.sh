#!/usr/bin/env bash
# The one entry point for players and developers.
#   ./build.sh demo   installs what is missing, builds, and plays the demo game
#   ./build.sh test   installs what is missing, builds, and runs every test
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"

configure_and_build() {  # folder, extra cmake arguments...
    local folder="$1"; shift
    cmake -S "$root" -B "$folder" "$@" >/dev/null
    cmake --build "$folder" -j "$jobs"
}

run_tests() {  # folder
    ctest --test-dir "$1" --output-on-failure -j "$jobs" --timeout 600
}

"$root/scripts/install-packages.sh"
case "${1:-}" in
    demo)
        configure_and_build "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DZOLMAR_TESTS=OFF -DZOLMAR_BENCH=OFF
        exec "$root/build/release/src/zolmar" --game "$root/build/release/demo-game" --window
        ;;
    test)
        configure_and_build "$root/build/release" -DCMAKE_BUILD_TYPE=Release
        run_tests "$root/build/release"
        "$root/scripts/smoke-window.sh" "$root/build/release/src/zolmar" "$root/build/release/demo-game"
        # One clang build with both sanitizers serves the tests and the fuzz targets.
        CC=clang CXX=clang++ configure_and_build "$root/build/sanitize" -DCMAKE_BUILD_TYPE=Debug \
            -DZOLMAR_SANITIZE=ON -DZOLMAR_FUZZ=ON -DZOLMAR_BENCH=OFF
        "$root/scripts/run-fuzzers.sh" "$root/build/sanitize" 240
        ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
            run_tests "$root/build/sanitize"
        ;;
    *)
        echo "usage: ./build.sh demo | test" >&2
        exit 2
        ;;
esac
