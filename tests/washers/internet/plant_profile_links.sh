#!/bin/sh
# Wine cannot create folder links from the Windows side, but it shows Unix
# symbolic links as reparse points. This plants profile folders that are links
# into the sandbox's roaming application-data folder, all leading to one
# folder outside every profile (C:\purlex-link-target), runs the profile-link
# tests, and removes it all again:
#   plant_profile_links.sh WINE_PREFIX EMULATOR TEST_EXE [ARGS...]
set -e
prefix=$1
shift
roaming=
for d in "$prefix"/drive_c/users/*/AppData/Roaming; do
    case "$d" in */users/Public/*) continue ;; esac
    roaming=$d
done
[ -n "$roaming" ] || { echo "no application-data folder in $prefix" >&2; exit 1; }
target="$prefix/drive_c/purlex-link-target"
cleanup() { rm -rf "$roaming/Mozilla" "$roaming/Opera" "$target"; }
cleanup
mkdir -p "$target/cache4" "$target/Cache" "$roaming/Mozilla/Firefox/Profiles" "$roaming/Mozilla/Profiles/suite" \
    "$roaming/Opera/Opera"
printf precious > "$target/cookies.txt"
printf precious > "$target/cookies4.dat"
printf precious > "$target/cache4/opr00001.htm"
printf precious > "$target/Cache/_CACHE_001_"
ln -s "$target" "$roaming/Mozilla/Firefox/Profiles/linked.default"
ln -s "$target" "$roaming/Mozilla/Profiles/linked"
ln -s "$target" "$roaming/Mozilla/Profiles/suite/linked.slt"
ln -s "$target" "$roaming/Opera/Opera/linked"
status=0
PURLEX_PROFILE_LINKS=1 "$@" || status=$?
cleanup
exit $status
