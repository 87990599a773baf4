#!/bin/sh
# Results window benchmark: builds the bench program, then runs it under Wine
# in the build's sandbox on its Xvfb.   bench/results.sh [LINES]   (default
# 100000; BUILD defaults to <root>/build)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/prepare.sh"
bench_build bench_results
bench_sandbox
sandbox_wine "$PURLEX_BUILD/bench/results.exe" "${1:-100000}"
