# Configures and builds the test tree (64-bit, run under Wine) into $BUILD
# (default build/) and, with SHIP=1, the shipped 32-bit programs into
# $BUILD/win32. BUILD_TARGET builds one target of each tree instead of all.
build_project() {
    root=${root:-$(cd "$(dirname "$0")/.." && pwd)}
    BUILD=${BUILD:-$root/build}
    cmake -S "$root" -B "$BUILD" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Release} >/dev/null
    cmake --build "$BUILD" -j"$(nproc)" ${BUILD_TARGET:+--target "$BUILD_TARGET"} -- --no-print-directory
    if [ "${SHIP:-0}" = 1 ]; then
        cmake -S "$root" -B "$BUILD/win32" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
            -DCMAKE_BUILD_TYPE=Release -DPURLEX_TESTS=OFF >/dev/null
        cmake --build "$BUILD/win32" -j"$(nproc)" ${BUILD_TARGET:+--target "$BUILD_TARGET"} -- --no-print-directory
    fi
}
