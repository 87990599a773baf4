#!/bin/sh
# Main window benchmark: builds the bench program and purlex.exe, then runs it
# under Wine in the build's bench sandbox.   bench/mainwindow.sh [STARTS]
# (default 5; BUILD defaults to <root>/build)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/prepare.sh"
bench_build bench_mainwindow purlex language_file
bench_sandbox
sandbox_wine "$PURLEX_BUILD/bench/mainwindow.exe" 'P:\bin' "${1:-5}"
