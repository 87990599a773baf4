#!/bin/sh
# Windows' own session end, in a Wine prefix and on an X display of their own
# (a session end there ends every program of the prefix, the wineserver
# included): with "Wash On Windows Shutdown" ticked, purlex.exe refuses the
# first end query, washes, and then ends the session itself.
#   session_end.sh SOURCE_DIR BUILD_DIR
set -e
root=$1
build=$2
. "$root/scripts/sandbox.sh"
unset DISPLAY
sandbox_env "$build" session_end
sandbox_prepare
sandbox_start
trap sandbox_stop EXIT

dir="$WINEPREFIX/drive_c/Purlex Session"
rm -rf "$dir"
mkdir -p "$dir/data"
cp "$build/bin/purlex.exe" "$build/bin/Purlex.lng" "$build/bin/Purlex.dll" "$dir/"
for i in 1 2 3; do head -c 5000 /dev/zero >"$dir/data/file$i.tmp"; done

# The settings: no built-in object, one user object over the data folder.
options="$(id -un).Options"
{
    echo "[$options]"
    grep -o 'wlit[A-Za-z0-9_]*' "$root/wash/WashItemTypes.h" | sort -u | sed 's/$/=0/'
    echo "WashOnWindowsShutdown=1"
    echo "CloseBrowsersDuringWash=0"
    echo "LogActivities=1"
    echo "WashBlurMode=0"
    echo "[Objects]"
    echo "Count=1"
    echo "[Object_1]"
    echo "DisplayName=Session Files"
    echo "Selected=1"
    echo 'Folder=C:\Purlex Session\data\'
    echo "IncludeSubfolders=0"
    echo "FileList=Temporary files^*.tmp|"
    echo "PromptOnDelete=0"
} | sed 's/$/\r/' >"$dir/purlex.ini"

"$WINELOADER" "C:\\Purlex Session\\purlex.exe" >/dev/null 2>&1 </dev/null &
program=$!
# Running once its log has the start line and the intro is over.
for _ in $(seq 300); do [ -s "$dir/purlex.log" ] && break; sleep 0.1; done
[ -s "$dir/purlex.log" ] || { echo "purlex.exe did not start"; exit 1; }
sleep 4

"$WINELOADER" wineboot --end-session >/dev/null 2>&1 </dev/null || true
# The program washes and then ends the session, itself among its programs.
for _ in $(seq 600); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
status=0
if kill -0 "$program" 2>/dev/null; then
    echo "purlex.exe still runs after the session end"
    status=1
fi
if ls "$dir/data/"*.tmp >/dev/null 2>&1; then
    echo "the data was not washed:"; ls "$dir/data"
    status=1
fi
grep -q "Washing: User Object Session Files" "$dir/purlex.log" || { echo "no wash in the log:"; cat "$dir/purlex.log"; status=1; }
[ "$status" = 0 ] && echo "session end: washed, then ended"
exit $status
