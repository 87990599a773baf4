# Checks that every C++ source of the project is formatted as .clang-format
# says; prints the files that differ and fails. `scripts/format.sh fix`
# formats them instead (when run as a program).
format_sources() {
    (cd "$root" && find . -path ./build -prune -o -path ./.git -prune -o \
        \( -name '*.cpp' -o -name '*.h' \) -type f -print | sort)
}

check_format() {
    bad=""
    for f in $(format_sources); do
        clang-format --style=file "$root/$f" | cmp -s - "$root/$f" || bad="$bad $f"
    done
    [ -z "$bad" ] && return 0
    echo "format: these files differ from .clang-format (run scripts/format.sh fix):" >&2
    for f in $bad; do echo "  $f" >&2; done
    return 1
}

case "$0" in */format.sh) [ "${1:-}" = fix ] || { echo "usage: scripts/format.sh fix" >&2; exit 1; }
    root=$(cd "$(dirname "$0")/.." && pwd)
    for f in $(format_sources); do clang-format -i --style=file "$root/$f"; done
    ;;
esac
