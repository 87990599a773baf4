#!/bin/sh
# Washes, shreds, test runs and previews of trees of small files: builds the
# bench program and purlex.exe, times them under Wine in the build's sandbox
# in P:\bench-scratch\userwash, and times the native references (rm -rf, and
# bleachbit where it is installed) on the same folder in the same run.
#   bench/userwash.sh [wash|shred|testrun|preview|all] [FILES]
#   (default all; FILES defaults to 50000 for wash and testrun, 10000 for
#   shred, 200000 for preview; BUILD defaults to <root>/build)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/prepare.sh"
bench_build bench_userwash
BUILD=$(cd "$BUILD" && pwd)
exe="$BUILD/bench/userwash.exe"
scratch="$BUILD/bench-scratch/userwash"   # P:\bench-scratch\userwash inside the sandbox
rm -rf "$scratch"
mkdir -p "$scratch"
# bleachbit reads its cleaners from a home of its own here, never the user's.
bbhome="$BUILD/bench-scratch/bleachbit-home"
trap 'rm -rf "$scratch" "$bbhome"' EXIT

bench() { PURLEX_BUILD="$BUILD" "$root/cmake/wine-run" "$exe" 'P:\bench-scratch\userwash' "$@"; }
native() { bench make native "$1" >/dev/null; }
now() { date +%s.%N; }
seconds() { echo "$1 $2" | awk '{ printf "%.3f", $2 - $1 }'; }
have_bleachbit() { command -v bleachbit >/dev/null 2>&1; }
# bleachbit's delete of every file and folder below the native tree.
bleachbit_cleaner() {
    mkdir -p "$bbhome/.config/bleachbit/cleaners"
    cat >"$bbhome/.config/bleachbit/cleaners/purlexbench.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<cleaner id="purlexbench">
  <label>Purlex bench</label>
  <option id="tree">
    <label>Tree</label>
    <description>The bench tree</description>
    <action command="delete" search="walk.all" path="$scratch/native"/>
  </option>
</cleaner>
EOF
}
bleachbit_run() { HOME="$bbhome" bleachbit "$@" >/dev/null 2>&1; }
no_bleachbit() {
    echo "bleachbit is not installed: no bleachbit reference (apt-get install bleachbit adds it)"
}
# Times "$@" on a fresh native tree of $files files; prints the seconds.
time_native() {
    native "$files"
    t0=$(now); "$@"; t1=$(now)
    rm -rf "$scratch/native"
    seconds "$t0" "$t1"
}
report() { echo "reference: $1 on $files files in $2 s (native)"; }

run_wash() {
    files=${1:-50000}
    rm_s=$(time_native rm -rf "$scratch/native")
    report "rm -rf" "$rm_s"
    refs="rm-rf=$rm_s"
    if have_bleachbit; then
        bleachbit_cleaner
        bb_s=$(time_native bleachbit_run --clean purlexbench.tree)
        report "bleachbit --clean" "$bb_s"
        refs="$refs bleachbit=$bb_s"
    else
        no_bleachbit
    fi
    bench wash "$files" $refs
}

run_shred() {
    files=${1:-10000}
    refs=
    if have_bleachbit; then
        bb_s=$(time_native bleachbit_run --shred "$scratch/native")
        report "bleachbit --shred" "$bb_s"
        refs="bleachbit-shred=$bb_s"
    else
        no_bleachbit
    fi
    bench shred "$files" $refs
}

run_preview() {
    files=${1:-200000}
    refs=
    if have_bleachbit; then
        bleachbit_cleaner
        bb_s=$(time_native bleachbit_run --preview purlexbench.tree)
        report "bleachbit --preview" "$bb_s"
        refs="bleachbit-preview=$bb_s"
    else
        no_bleachbit
    fi
    bench preview "$files" $refs
}

case "${1:-all}" in
    wash) run_wash "$2" ;;
    shred) run_shred "$2" ;;
    testrun) bench testrun "${2:-50000}" ;;
    preview) run_preview "$2" ;;
    all)
        run_wash "$2"
        run_shred "$2"
        bench testrun "${2:-50000}"
        run_preview "$2"
        ;;
    *) echo "usage: bench/userwash.sh [wash|shred|testrun|preview|all] [FILES]" >&2; exit 2 ;;
esac
