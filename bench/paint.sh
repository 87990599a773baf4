#!/bin/sh
# Painting benchmark: builds the bench program, then runs it under Wine in the
# build's sandbox on its Xvfb.   bench/paint.sh [PAINTS]   (default 500;
# BUILD defaults to <root>/build)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$root/build}
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$BUILD" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Release} >/dev/null
fi
cmake --build "$BUILD" --target bench_paint -- --no-print-directory >/dev/null
. "$root/scripts/sandbox.sh"
sandbox_env "$BUILD" sandbox-bench   # its own: stopping it cannot end a test run
sandbox_prepare
sandbox_start
trap sandbox_stop EXIT
sandbox_wine "$PURLEX_BUILD/bench/paint.exe" "${1:-500}"
