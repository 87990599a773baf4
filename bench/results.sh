#!/bin/sh
# Results window benchmark: builds the bench program, then runs it under Wine
# in the build's sandbox on its Xvfb.   bench/results.sh [LINES]   (default
# 100000; BUILD defaults to <root>/build)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$root/build}
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$BUILD" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Release} >/dev/null
fi
cmake --build "$BUILD" --target bench_results -- --no-print-directory >/dev/null
. "$root/scripts/sandbox.sh"
sandbox_env "$BUILD" sandbox-bench   # its own: stopping it cannot end a test run
sandbox_prepare
sandbox_start
trap sandbox_stop EXIT
sandbox_wine "$PURLEX_BUILD/bench/results.exe" "${1:-100000}"
