#!/bin/sh
# Runs the link tests of shredder_tests over folder links planted from the
# Linux side: Wine 8 cannot make links itself (CreateSymbolicLinkA reports
# success and makes nothing), but it reports a Unix symbolic link to a folder
# as a reparse point, which is what Windows reports for a folder link.
#   link_farm.sh EMULATOR TEST_EXE
set -e
emulator=$1
exe=$2
farm="$(dirname "$exe")/link farm"
rm -rf "$farm"
mkdir -p "$farm/target/inner" "$farm/victim"
printf precious >"$farm/target/precious.txt"
printf more >"$farm/target/inner/more.txt"
printf own >"$farm/victim/own.txt"
ln -s "$farm/target" "$farm/victim/link"
ln -s "$farm/target" "$farm/direct link"
ln -s "$farm/target" "$farm/probe link"
status=0
PURLEX_LINK_FARM=1 "$emulator" "$exe" --gtest_filter='ProgramLinks.*' || status=$?
rm -rf "$farm"
exit $status
