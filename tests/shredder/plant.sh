#!/bin/sh
# Runs the tests that need what a Windows program cannot make under Wine 8,
# planted from the Linux side:
# - folder links: Wine 8 cannot make them (CreateSymbolicLinkA reports success
#   and makes nothing), but it reports a Unix symbolic link to a folder as a
#   reparse point, as Windows reports a folder link;
# - a drive letter of its own for a scratch folder (DefineDosDeviceA does not
#   make one), so that a real drive root can be handed to the shredder.
#   plant.sh EMULATOR TEST_EXE BUILD_DIR
set -e
emulator=$1
exe=$2
build=$3
here="$(dirname "$exe")"
farm="$here/link farm"
root="$here/drive root"
dosdevices="$build/sandbox/prefix/dosdevices"
drive=
cleanup() {
    rm -rf "$farm" "$root"
    [ -n "$drive" ] && rm -f "$dosdevices/$drive"
    return 0
}
trap cleanup EXIT
cleanup

mkdir -p "$farm/target/inner" "$farm/victim"
printf precious >"$farm/target/precious.txt"
printf more >"$farm/target/inner/more.txt"
printf own >"$farm/victim/own.txt"
for link in "victim/link" "direct link" "probe link"; do ln -s "$farm/target" "$farm/$link"; done

mkdir -p "$root/sub"
printf planted >"$root/root file.txt"
printf inner >"$root/sub/inner.txt"
for letter in q r s t u v w x y; do
    if [ ! -e "$dosdevices/$letter:" ] && [ ! -L "$dosdevices/$letter:" ]; then
        drive="$letter:"
        ln -s "$root" "$dosdevices/$drive"
        break
    fi
done

PURLEX_LINK_FARM=1 PURLEX_SCRATCH_DRIVE="$drive" "$emulator" "$exe" --gtest_filter='ProgramLinks.*:DriveRoot.*'
