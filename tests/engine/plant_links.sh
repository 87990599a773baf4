#!/bin/sh
# Runs the folder-link tests on links planted from the Linux side: Wine 8
# cannot make a folder link (CreateSymbolicLinkA reports success and makes
# nothing), but it reports a Unix symbolic link to a folder as a reparse point,
# as Windows reports a folder link.
#   plant_links.sh EMULATOR TEST_EXE
set -e
emulator=$1
exe=$2
farm="$(dirname "$exe")/link farm"
trap 'rm -rf "$farm"' EXIT
rm -rf "$farm"
mkdir -p "$farm/target" "$farm/empty target" "$farm/holder"
printf precious >"$farm/target/precious.txt"
ln -s target "$farm/link"
ln -s "empty target" "$farm/empty link"
ln -s ../target "$farm/holder/link"
PURLEX_LINK_FARM=1 "$emulator" "$exe" --gtest_filter='FolderLink.*'
