#!/bin/sh
# Wine makes no drive letter from the Windows side (DefineDosDeviceA does
# not), so this gives a scratch folder one from the Linux side, with a Unix
# symbolic link to a folder in it (Wine shows it as a reparse point), then
# runs the planted-drive tests on it:
#   plant_drive_root.sh BUILD_DIR EMULATOR TEST_EXE [ARGS...]
set -e
build=$1
shift
here="$(dirname "$2")"
root="$here/user object drive"
dosdevices="$build/sandbox/prefix/dosdevices"
drive=
cleanup() {
    rm -rf "$root"
    [ -n "$drive" ] && rm -f "$dosdevices/$drive"
    return 0
}
trap cleanup EXIT
rm -rf "$root"

mkdir -p "$root/sub" "$root/link target"
printf planted >"$root/root file.log"
printf inner >"$root/sub/inner.log"
printf precious >"$root/link target/precious.log"
ln -s "link target" "$root/linked"

# Letters from the end of the range, claimed by "ln -s" (which fails on a
# letter already taken), so other planting tests of this sandbox keep theirs.
for letter in y x w v u t s r q; do
    if ln -s "$root" "$dosdevices/$letter:" 2>/dev/null; then
        drive="$letter:"
        break
    fi
done
[ -n "$drive" ] || { echo "no free drive letter to plant" >&2; exit 1; }

PURLEX_SCRATCH_DRIVE="$drive" "$@"
