#!/bin/sh
# Wine cannot create links from the Windows side, but it shows Unix symbolic
# links to folders as reparse points. This plants a folder with a link to
# another folder that holds an index.dat, then runs the link tests on it:
# plant_index_links.sh FARM EMULATOR TEST_EXE [ARGS...]
set -e
farm=$1
shift
rm -rf "$farm"
mkdir -p "$farm/target" "$farm/scanned/own"
printf target > "$farm/target/index.dat"
printf own > "$farm/scanned/own/index.dat"
ln -s ../target "$farm/scanned/linked"
status=0
PURLEX_LINK_FARM=1 "$@" || status=$?
rm -rf "$farm"
exit $status
