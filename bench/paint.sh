#!/bin/sh
# Painting benchmark: builds the bench program, then runs it under Wine in the
# build's sandbox on its Xvfb.   bench/paint.sh [PAINTS]   (default 500;
# BUILD defaults to <root>/build)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/prepare.sh"
bench_build bench_paint
bench_sandbox
sandbox_wine "$PURLEX_BUILD/bench/paint.exe" "${1:-500}"
