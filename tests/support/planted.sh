#!/bin/sh
# Runs tests on what a Windows program cannot make under Wine 8, planted from
# the Linux side: folder links (CreateSymbolicLinkA reports success and makes
# nothing, but Wine reports a Unix symbolic link to a folder as a reparse
# point, as Windows reports a folder link) and drive letters of their own
# (DefineDosDeviceA makes none).
#   planted.sh BUILD_DIR FARM FIXTURE COMMAND [ARGS...]
# FARM is made empty and FIXTURE (a shell file) is run in this shell to fill
# it; it may call
#   plant_drive FOLDER      give FOLDER a drive letter, in PURLEX_SCRATCH_DRIVE
#   plant_elsewhere PATH... paths it plants outside FARM, removed afterwards
# and export variables of its own. COMMAND runs with PURLEX_LINK_FARM=1; its
# exit status is the script's, and everything planted goes afterwards.
set -e
build=$1
farm=$2
fixture=$3
shift 3
prefix="$build/sandbox/prefix"
elsewhere=
PURLEX_SCRATCH_DRIVE=

cleanup() {
    rm -rf "$farm"
    [ -n "$PURLEX_SCRATCH_DRIVE" ] && rm -f "$prefix/dosdevices/$PURLEX_SCRATCH_DRIVE"
    printf '%s\n' "$elsewhere" | while IFS= read -r path; do
        if [ -n "$path" ]; then rm -rf "$path"; fi
    done
    return 0
}
trap cleanup EXIT

plant_drive() {
    # From the end of the range, claimed by "ln -s" (which fails on a letter
    # already taken), so tests planting side by side each get their own.
    for letter in y x w v u t s r q; do
        if ln -s "$1" "$prefix/dosdevices/$letter:" 2>/dev/null; then
            PURLEX_SCRATCH_DRIVE="$letter:"
            return 0
        fi
    done
    echo "planted.sh: no free drive letter" >&2
    return 1
}

plant_elsewhere() {
    for path in "$@"; do
        rm -rf "$path"
        elsewhere="$elsewhere
$path"
    done
}

rm -rf "$farm"
mkdir -p "$farm"
. "$fixture"
export PURLEX_SCRATCH_DRIVE
PURLEX_LINK_FARM=1 "$@"
