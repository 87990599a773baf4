#!/bin/sh
# Wipe benchmark: the engine's overwrite methods under Wine against
# "dd conv=fsync" and "shred -n 3" run natively on the same directory.
#   bench/wipe.sh [MiB]        (default 512; BUILD defaults to <root>/build)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${BUILD:-$root/build}" && pwd)
mib=${1:-512}
exe="$BUILD/bench/wipe.exe"
[ -f "$exe" ] || { echo "wipe.sh: build first ($exe is missing)" >&2; exit 2; }
scratch="$BUILD/bench-scratch"   # P:\bench-scratch inside the sandbox
mkdir -p "$scratch"
trap 'rm -f "$scratch"/dd.bin "$scratch"/shred.bin' EXIT

now() { date +%s.%N; }
# MB/s for $1 bytes written in the seconds between $2 and $3.
rate() { echo "$1 $2 $3" | awk '{ printf "%.1f", $1 / 1e6 / ($3 - $2) }'; }
bytes=$((mib * 1048576))

# dd: best of two runs, the harder target.
dd_best=0
for run in 1 2; do
    t0=$(now); dd if=/dev/zero of="$scratch/dd.bin" bs=1M count="$mib" conv=fsync 2>/dev/null; t1=$(now)
    r=$(rate "$bytes" "$t0" "$t1")
    echo "dd conv=fsync run $run: $r MB/s"
    dd_best=$(echo "$dd_best $r" | awk '{ print ($2 > $1) ? $2 : $1 }')
done
rm -f "$scratch/dd.bin"

dd if=/dev/zero of="$scratch/shred.bin" bs=1M count="$mib" conv=fsync 2>/dev/null
t0=$(now); shred -n 3 "$scratch/shred.bin"; t1=$(now)
shred_rate=$(rate $((bytes * 3)) "$t0" "$t1")
echo "shred -n 3: $shred_rate MB/s per pass"
rm -f "$scratch/shred.bin"

echo "reference per pass: dd $dd_best MB/s, shred $shred_rate MB/s"
PURLEX_BUILD="$BUILD" "$root/cmake/wine-run" "$exe" 'P:\bench-scratch\wipe.bin' "$mib" "$dd_best" "$shred_rate"
