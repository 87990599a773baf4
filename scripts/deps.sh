# Installs the build and test packages from Debian when any is missing.
# Quiet when everything is there.
install_deps() {
    need=""
    for cmd in i686-w64-mingw32-g++-posix x86_64-w64-mingw32-g++-posix /usr/lib/wine/wine64 Xvfb xauth xdotool import cmake clang-format makensis rsvg-convert; do
        command -v "$cmd" >/dev/null 2>&1 || need=1
    done
    [ -d /usr/src/googletest ] || need=1
    [ -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ] || need=1   # the artwork's font
    [ -z "$need" ] && return 0
    echo "deps: installing packages (once)" >&2
    export DEBIAN_FRONTEND=noninteractive
    SUDO=""; [ "$(id -u)" = 0 ] || SUDO=sudo
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine64 fonts-wine \
        xvfb xauth xdotool imagemagick cmake make googletest clang-format nsis librsvg2-bin fonts-dejavu-core >/dev/null
}
