#!/bin/sh
# Wine cannot create links from the Windows side, but it shows Unix symbolic
# links as reparse points. This plants a fresh farm of them in the build tree,
# which the sandbox reaches through its own drive, then runs the link-farm
# tests on it: plant_link_farm.sh FARM EMULATOR TEST_EXE [ARGS...]
set -e
farm=$1
shift
rm -rf "$farm"
for n in 1 2 3 4 5 6 7 8; do
    set="$farm/set$n"
    mkdir -p "$set/target/sub" "$set/washed/sub"
    printf precious > "$set/target/precious.txt"
    printf deep > "$set/target/sub/deep.tmp"
    ln -s ../target "$set/washed/link.tmp"
    ln -s ../../target "$set/washed/sub/link2"
done
status=0
PURLEX_LINK_FARM=1 "$@" || status=$?
rm -rf "$farm"
exit $status
