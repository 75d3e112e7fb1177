#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks the Linux
# layout (the program in bin/, its skins and tips in share/Zakrutnik/, its help
# page and licence, as the copyright file, in share/doc/zakrutnik/, the desktop
# entry in share/applications/, the icons under share/icons/hicolor/),
# validates the installed desktop entry, and starts the installed program to
# see that it finds its skins in share/Zakrutnik/. A copy of the program with
# no files beside it or in ../share/Zakrutnik must not get that far, which
# shows the start check can tell the two apart: it stops at the missing-file
# message.
#
# Usage: install_test.sh BUILD_DIR   (Zakrutnik must be built)
set -euo pipefail

build=${1:?usage: install_test.sh BUILD_DIR}
for tool in desktop-file-validate Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool not found (bash scripts/zakrutnik.sh test installs it)"
        exit 77
    fi
done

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
expect_files share/Zakrutnik/Skin{1..9}.skn share/Zakrutnik/Tipy.dat \
             share/doc/zakrutnik/napoveda.html share/doc/zakrutnik/copyright \
             share/applications/$id.desktop share/icons/hicolor/scalable/apps/$id.svg
# Documents only among the documents, and the licence only as the copyright file.
[ "$(ls "$prefix/share/Zakrutnik")" = "$(printf 'Skin%s.skn\n' {1..9}; echo Tipy.dat)" ] ||
    fail "share/Zakrutnik holds more than the skins and tips: $(ls "$prefix/share/Zakrutnik")"
grep -q 'Permission is hereby granted' "$prefix/share/doc/zakrutnik/copyright" ||
    fail "the copyright file lacks the licence's text"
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
# (doc-base names its registrations <package>.<document>.)
[ -z "$(find "$prefix/share" -name 'zakrutnik.*' ! -path '*/doc-base/*')" ] || fail "files installed under the old name"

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

# F1 in the installed program opens the installed help page, pressed as a
# user presses it: the window on a virtual X display, the key from xdotool,
# and a stand-in xdg-open first on PATH (Qt opens a page through it) that
# notes what it was asked to open.
home=$work/home-help
mkdir -p "$home/config/Zakrutnik" "$home/data" "$home/cache" "$home/runtime" "$home/path"
chmod 700 "$home/runtime"
# No tips window, which would take the key.
printf '[Nastavenia]\nTipy=0\n' >"$home/config/Zakrutnik/Zakrutnik.ini"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s/opened"\n' "$home" >"$home/path/xdg-open"
chmod +x "$home/path/xdg-open"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$home/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$home/display" ] && break; sleep 0.05; done
[ -s "$home/display" ] || fail "Xvfb did not start"
(cd "$home" && HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
    XDG_RUNTIME_DIR=$home/runtime DISPLAY=:$(cat "$home/display") QT_QPA_PLATFORM=xcb PATH=$home/path:$PATH \
    ZAKRUTNIK_TEST_REPORT=1 exec timeout 60 "$prefix/bin/Zakrutnik" >"$home/report" 2>&1) &
pid=$!
pids+=("$pid")
for _ in $(seq 400); do grep -qs '^zakrutnik-test: ready' "$home/report" && break; sleep 0.05; done
grep -q '^zakrutnik-test: ready' "$home/report" || { cat "$home/report" >&2; fail "the installed program's window did not come up on X"; }
export DISPLAY=:$(cat "$home/display")
window=$(xdotool search --sync --onlyvisible --pid "$(pgrep -P "$pid" -x Zakrutnik || echo "$pid")" | head -1)
xdotool windowfocus --sync "$window" key F1
for _ in $(seq 200); do [ -s "$home/opened" ] && break; sleep 0.05; done
help_url="file://$prefix/share/doc/zakrutnik/napoveda.html"
[ "$(cat "$home/opened" 2>/dev/null)" = "$help_url" ] ||
    fail "F1 did not open $help_url but: $(cat "$home/opened" 2>/dev/null || echo nothing)"
unset DISPLAY

mkdir -p "$work/bare/bin"
cp "$prefix/bin/Zakrutnik" "$work/bare/bin/"
start_outcome "$work/bare/bin/Zakrutnik" bare 20
[ "$outcome" = missing ] || fail "a program without its files did not stop at the missing-file message ($outcome)"
echo "install layout OK"
