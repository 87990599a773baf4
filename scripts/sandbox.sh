# Wine sandbox shared by scripts/test, scripts/run and cmake/wine-run.
# Source it, then call: sandbox_env BUILD_DIR [NAME]; sandbox_prepare;
# sandbox_start; sandbox_wine PROGRAM ARGS...; sandbox_stop.
# NAME (default "sandbox") is the sandbox's folder in the build folder:
# scripts/run uses one of its own, so what a wash there removes cannot
# change what the tests find.
# The sandbox has its own HOME and prefix under the build folder, no Z: drive,
# real user folders and a drive letter (P:) of its own for the build tree, so
# nothing run inside it can reach the real file system.

SANDBOX_STAMP=6   # bump when the preparation below changes

sandbox_env() {
    build=$(cd "$1" && pwd)
    # Kept for the sandbox test, which checks that no drive leads there.
    export PURLEX_REAL_HOME="${PURLEX_REAL_HOME:-$HOME}"
    export PURLEX_BUILD="$build"
    export PURLEX_SANDBOX="$build/${2:-sandbox}"
    export HOME="$PURLEX_SANDBOX/home"
    export WINEPREFIX="$PURLEX_SANDBOX/prefix"
    # 64-bit Wine: this kind of machine cannot execute 32-bit Linux programs,
    # so the tests run the 64-bit build of the same sources.
    export WINEARCH=win64
    export WINELOADER=/usr/lib/wine/wine64
    export WINESERVER=/usr/lib/wine/wineserver64
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    export LC_ALL=C.UTF-8
    export XDG_RUNTIME_DIR="$PURLEX_SANDBOX/run"
}

sandbox_prepare() {
    stamp="$PURLEX_SANDBOX/.ready"
    [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$SANDBOX_STAMP" ] && return 0
    # Parallel callers (ctest -j, build tools) wait for one preparation.
    mkdir -p "$PURLEX_BUILD"
    ( flock 9; sandbox_prepare_locked ) 9>"$PURLEX_SANDBOX.lock"
}

sandbox_prepare_locked() {
    [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$SANDBOX_STAMP" ] && return 0
    echo "sandbox: preparing $PURLEX_SANDBOX" >&2
    "$WINESERVER" -k >/dev/null 2>&1 || true
    rm -rf "$PURLEX_SANDBOX"
    mkdir -p "$HOME/.local/share/Trash/files" "$HOME/.local/share/Trash/info" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    "$WINELOADER" wineboot -i >"$PURLEX_SANDBOX/wineboot.log" 2>&1 </dev/null
    "$WINESERVER" -w

    # User folders: Wine links them to $HOME; make them real folders of the prefix.
    for u in "$WINEPREFIX"/drive_c/users/*/; do
        for f in "$u"* "$u"AppData/Roaming/Microsoft/Windows/Templates; do
            [ -L "$f" ] && rm "$f" && mkdir -p "$f"
        done
    done
    rm -f "$WINEPREFIX/dosdevices/z:"
    ln -sfn "$PURLEX_BUILD" "$WINEPREFIX/dosdevices/p:"
    # The window toolkit's tests, screenshots and window benchmarks run in a
    # virtual desktop of their own: mouse and keys reach their windows as a
    # person's would, and no other suite's windows show there.
    for app in ui_tests.exe mainwindow_tests.exe ui_screens.exe paint.exe mainwindow.exe; do
        "$WINELOADER" reg add "HKCU\\Software\\Wine\\AppDefaults\\$app\\Explorer" /v Desktop /d PurlexWindows /f \
            >>"$PURLEX_SANDBOX/wineboot.log" 2>&1 </dev/null
    done
    "$WINELOADER" reg add "HKCU\\Software\\Wine\\Explorer\\Desktops" /v PurlexWindows /d 1024x768 /f \
        >>"$PURLEX_SANDBOX/wineboot.log" 2>&1 </dev/null
    "$WINESERVER" -w
    for font in /usr/share/wine/fonts/marlett.ttf /usr/lib/wine/fonts/marlett.ttf; do
        [ -f "$font" ] && cp "$font" "$WINEPREFIX/drive_c/windows/Fonts/" && break
    done
    echo "$SANDBOX_STAMP" >"$stamp"
}

# One persistent wineserver (ctest would otherwise wait for Wine's background
# processes after every test) and, when no display is given, a private Xvfb.
sandbox_start() {
    if [ -z "${DISPLAY:-}" ]; then
        for n in $(seq 90 140); do
            [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
            Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$PURLEX_SANDBOX/xvfb.log" 2>&1 &
            SANDBOX_XVFB_PID=$!
            export DISPLAY=":$n"
            for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
            break
        done
    fi
    "$WINESERVER" -p >"$PURLEX_SANDBOX/wineserver.log" 2>&1 </dev/null
    # Start Wine's own background processes now, with their output here, so no
    # test inherits them.
    "$WINELOADER" wineboot >"$PURLEX_SANDBOX/services.log" 2>&1 </dev/null
}

sandbox_stop() {
    "$WINESERVER" -k >/dev/null 2>&1 || true
    "$WINESERVER" -w >/dev/null 2>&1 || true
    if [ -n "${SANDBOX_XVFB_PID:-}" ]; then
        kill "$SANDBOX_XVFB_PID" 2>/dev/null || true
        wait "$SANDBOX_XVFB_PID" 2>/dev/null || true
    fi
}

sandbox_wine() {
    "$WINELOADER" "$@"
}
