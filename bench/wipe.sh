#!/bin/sh
# Wipe benchmark: the engine's overwrite methods under Wine against dd over
# the same file in place ("conv=notrunc,fsync"), dd writing a new file
# ("conv=fsync") and "shred -n 3", run natively on the same folder, with the
# writes that reached the device during each (from /proc/diskstats).
#   bench/wipe.sh [MiB]        (default 512; BUILD defaults to <root>/build)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${BUILD:-$root/build}" && pwd)
mib=${1:-512}
exe="$BUILD/bench/wipe.exe"
[ -f "$exe" ] || { echo "wipe.sh: build first ($exe is missing)" >&2; exit 2; }
scratch="$BUILD/bench-scratch"   # P:\bench-scratch inside the sandbox
mkdir -p "$scratch"
trap 'rm -f "$scratch"/dd.bin "$scratch"/shred.bin "$scratch"/wipe.bin' EXIT

now() { date +%s.%N; }
# MB/s for $1 bytes written in the seconds between $2 and $3.
rate() { echo "$1 $2 $3" | awk '{ printf "%.1f", $1 / 1e6 / ($3 - $2) }'; }
bytes=$((mib * 1048576))
wine_exe() { PURLEX_BUILD="$BUILD" "$root/cmake/wine-run" "$exe" "$@"; }

# Writes that reached the device holding the build folder, in 512-byte
# sectors; other programs writing meanwhile count too.
device=$(basename "$(df --output=source "$BUILD" | tail -1)")
sectors() { awk -v d="$device" '$3 == d { print $10 }' /proc/diskstats; }
[ -n "$(sectors)" ] || device=
written_since() {
    [ -n "$device" ] || { echo "n/a"; return; }
    echo "$1 $(sectors)" | awk '{ printf "%.0f", ($2 - $1) * 512 / 1048576 }'
}
# A fresh file of $mib MiB on disk, written by dd.
fresh() { dd if=/dev/urandom of="$1" bs=1M count="$mib" conv=fsync 2>/dev/null; }

echo "device ${device:-unknown}; every figure $mib MiB; device writes include whatever else ran meanwhile"
# dd over the existing file, in place: the reference for a flushed pass. Best of two.
inplace=0
for run in 1 2; do
    fresh "$scratch/dd.bin"
    s0=$(sectors); t0=$(now)
    dd if=/dev/zero of="$scratch/dd.bin" bs=1M count="$mib" conv=notrunc,fsync 2>/dev/null
    t1=$(now)
    r=$(rate "$bytes" "$t0" "$t1")
    echo "dd conv=notrunc,fsync in place, run $run: $r MB/s, device writes $(written_since "$s0") MiB"
    inplace=$(echo "$inplace $r" | awk '{ print ($2 > $1) ? $2 : $1 }')
done
rm -f "$scratch/dd.bin"

newfile=0
for run in 1 2; do
    s0=$(sectors); t0=$(now)
    dd if=/dev/zero of="$scratch/dd.bin" bs=1M count="$mib" conv=fsync 2>/dev/null
    t1=$(now)
    r=$(rate "$bytes" "$t0" "$t1")
    echo "dd conv=fsync new file, run $run: $r MB/s, device writes $(written_since "$s0") MiB"
    newfile=$(echo "$newfile $r" | awk '{ print ($2 > $1) ? $2 : $1 }')
    rm -f "$scratch/dd.bin"
done

fresh "$scratch/shred.bin"
s0=$(sectors); t0=$(now); shred -n 3 "$scratch/shred.bin"; t1=$(now)
shred_rate=$(rate $((bytes * 3)) "$t0" "$t1")
echo "shred -n 3: $shred_rate MB/s per pass, device writes $(written_since "$s0") MiB"
rm -f "$scratch/shred.bin"

echo "reference per pass: dd in place $inplace MB/s, dd new file $newfile MB/s, shred $shred_rate MB/s"
for method in 2 3 4; do
    for intensity in 1 3; do
        wine_exe make 'P:\bench-scratch\wipe.bin' "$mib"
        s0=$(sectors)
        wine_exe run 'P:\bench-scratch\wipe.bin' "$method" "$intensity" \
            "dd-in-place=$inplace" "dd-new-file=$newfile" "shred=$shred_rate"
        echo "    device writes $(written_since "$s0") MiB (the file is $mib MiB)"
    done
done
