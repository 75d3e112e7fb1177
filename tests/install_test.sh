#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks the Linux
# layout (the program in bin/, its files in share/Zakrutnik/, the desktop entry
# in share/applications/, the icons under share/icons/hicolor/), validates the
# installed desktop entry, and starts the installed program to see that it
# finds its skins in share/Zakrutnik/. A copy of the program with no files
# beside it or in ../share/Zakrutnik must not get that far, which shows the
# start check can tell the two apart: it stops at the missing-file message.
#
# Usage: install_test.sh BUILD_DIR   (Zakrutnik must be built)
set -euo pipefail

build=${1:?usage: install_test.sh BUILD_DIR}
if ! command -v desktop-file-validate >/dev/null; then
    echo "SKIP: desktop-file-validate not found (package desktop-file-utils)"
    exit 77
fi

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
# The program's id names its desktop entry and icon (ZAKRUTNIK_APP_ID).
id=org.example.zakrutnik
cmake --install "$build" --prefix "$prefix" >/dev/null

# The layout.
expect_files() { for f; do [ -f "$prefix/$f" ] || fail "not installed: $f"; done; }
expect_files share/Zakrutnik/Skin{1..9}.skn share/Zakrutnik/Tipy.dat share/Zakrutnik/Nápoveda.html \
             share/Zakrutnik/LICENSE share/Zakrutnik/licence_notice.utf8.txt \
             share/applications/$id.desktop share/icons/hicolor/scalable/apps/$id.svg
for size in 16 22 24 32 48 64 128 256; do
    png=share/icons/hicolor/${size}x${size}/apps/$id.png
    expect_files "$png"
    # The width and height of a PNG are the two big-endian words at byte 16.
    dims=$(od -An -tu1 -j16 -N8 "$prefix/$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$dims" = "${size}x${size}" ] || fail "$png is $dims"
done
[ -x "$prefix/bin/Zakrutnik" ] || fail "bin/Zakrutnik missing or not executable"
stray=$(find "$prefix/bin" -name '*.skn' -o -name 'Tipy.dat' -o -name '*.html')
[ -z "$stray" ] || fail "program files left in bin/: $stray"

entry=$prefix/share/applications/$id.desktop
desktop-file-validate "$entry" || fail "desktop entry does not validate"
grep -qx 'Exec=Zakrutnik %F' "$entry" || fail "Exec is not the installed program"
grep -qx "Icon=$id" "$entry" || fail "Icon is not the installed icon"
# The name the entry had before: desktops carry users' associations over.
grep -qx 'X-Flatpak-RenamedFrom=zakrutnik.desktop;' "$entry" || fail "the entry does not name its old name"
[ -z "$(find "$prefix/share" -name 'zakrutnik.*')" ] || fail "files installed under the old name"

# Starts a program with its own empty home and settings and sets `outcome`
# to how its start went, from what the program reports on stderr
# (ZAKRUTNIK_TEST_REPORT): "skin" when its window came up, which it does only
# after the skin picture has loaded; "missing" when it stopped at a message
# box about a missing file; "nothing" when it ended without either or said
# nothing within SECONDS. The report is read as it comes, through a pipe.
start_outcome() {
    local exe=$1 home=$work/home-$2 seconds=$3
    mkdir -p "$home/config" "$home/data" "$home/cache" "$home/runtime"
    chmod 700 "$home/runtime"
    mkfifo "$home/report"
    HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
        XDG_RUNTIME_DIR=$home/runtime QT_QPA_PLATFORM=offscreen ZAKRUTNIK_TEST_REPORT=1 \
        timeout 30 "$exe" >"$home/report" 2>&1 &
    local pid=$!
    pids+=("$pid")
    local said
    said=$(timeout "$seconds" grep -m1 -E '^zakrutnik-test: (ready|message: )' <"$home/report" || true)
    kill "$pid" 2>/dev/null || true
    case "$said" in
    "zakrutnik-test: ready") outcome=skin ;;
    "zakrutnik-test: message: "*"Chýba súbor"*) outcome=missing ;;
    *) echo "the program said: ${said:-nothing}" >&2; outcome=nothing ;;
    esac
}

start_outcome "$prefix/bin/Zakrutnik" installed 20
[ "$outcome" = skin ] || fail "the installed program did not find its skins in $prefix/share/Zakrutnik ($outcome)"

mkdir -p "$work/bare/bin"
cp "$prefix/bin/Zakrutnik" "$work/bare/bin/"
start_outcome "$work/bare/bin/Zakrutnik" bare 20
[ "$outcome" = missing ] || fail "a program without its files did not stop at the missing-file message ($outcome)"
echo "install layout OK"
