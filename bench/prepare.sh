# Shared by the bench scripts (source it after setting root):
#   bench_build TARGET...   configures $BUILD (default <root>/build) when it
#                           has no cache yet, then builds the targets;
#   bench_sandbox           starts the bench sandbox, stopped on exit.
BUILD=${BUILD:-$root/build}

bench_build() {
    if [ ! -f "$BUILD/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$BUILD" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" \
            -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Release} >/dev/null
    fi
    cmake --build "$BUILD" --target "$@" -- --no-print-directory >/dev/null
}

bench_sandbox() {
    . "$root/scripts/sandbox.sh"
    sandbox_env "$BUILD" sandbox-bench   # its own: stopping it cannot end a test run
    sandbox_prepare
    sandbox_start
    trap sandbox_stop EXIT
}
