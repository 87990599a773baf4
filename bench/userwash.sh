#!/bin/sh
# User-object wash and test-run benchmark: builds the bench program, then runs
# it under Wine in the build's sandbox on trees of small files in P:\bench-scratch.
#   bench/userwash.sh [wash|testrun|both] [FILES]   (default both, 50000;
#   BUILD defaults to <root>/build)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$root/build}
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$BUILD" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Release} >/dev/null
fi
cmake --build "$BUILD" --target bench_userwash -- --no-print-directory >/dev/null
BUILD=$(cd "$BUILD" && pwd)
exe="$BUILD/bench/userwash.exe"
scratch="$BUILD/bench-scratch/userwash"   # P:\bench-scratch\userwash inside the sandbox
rm -rf "$scratch"
mkdir -p "$scratch"
trap 'rm -rf "$scratch"' EXIT
PURLEX_BUILD="$BUILD" "$root/cmake/wine-run" "$exe" 'P:\bench-scratch\userwash' "${1:-both}" "${2:-50000}"
