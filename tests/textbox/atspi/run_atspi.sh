#!/bin/bash
# The text box read through AT-SPI as a screen reader reads it: a private
# D-Bus session with its own accessibility bus, a virtual X display, the box
# in a window of its own, and the Python AT-SPI client reading it while
# xdotool types. Exit 77 (skipped) where a piece is missing.
# Usage: run_atspi.sh HOST_PROGRAM
set -u
host=$1
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher

skip() { echo "skipped: $*"; exit 77; }
for tool in dbus-run-session Xvfb xdotool; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -x "$launcher" ] || skip "at-spi2-core's bus launcher ($launcher) is not installed"
"$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
    skip "the Python AT-SPI client (python3-gi, gir1.2-atspi-2.0) is not installed"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Nothing of the caller's desktop: its own runtime and configuration folders.
mkdir -p "$work/runtime" "$work/config" "$work/cache" "$work/data"
chmod 700 "$work/runtime"

# Not exec: the trap above removes the folder once the session has ended.
env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" \
    XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data" \
    dbus-run-session -- bash -c '
        set -u
        host=$1 script=$2 python=$3 launcher=$4 work=$5
        pids=()
        cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; }
        trap cleanup EXIT
        Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
        pids+=($!)
        for _ in $(seq 400); do [ -s "$work/display" ] && break; sleep 0.05; done
        [ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
        export DISPLAY=:$(cat "$work/display")
        "$launcher" --launch-immediately &
        pids+=($!)
        QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$host" &
        pids+=($!)
        window=
        for _ in $(seq 400); do
            window=$(xdotool search --onlyvisible --name "^textbox_host$" 2>/dev/null | head -1)
            [ -n "$window" ] && break
            sleep 0.05
        done
        [ -n "$window" ] || { echo "the host window did not show"; exit 1; }
        timeout 30 "$python" "$script" "$window"
    ' bash "$host" "$here/read_as_screen_reader.py" "$python" "$launcher" "$work"
