#!/bin/bash
# Runs a test program under a headless Wayland compositor of its own
# (weston), with Qt's Wayland plugin. Skips (77) where weston or the plugin
# is not installed (packages weston and qt6-wayland).
set -u
program=$1
shift

command -v weston >/dev/null || { echo "SKIP: weston not found"; exit 77; }
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
ls "$plugins"/platforms/libqwayland-* >/dev/null 2>&1 || { echo "SKIP: Qt's Wayland plugin not found"; exit 77; }

runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=
cleanup() {
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$runtime
weston --backend=headless-backend.so --socket=wayland-test --idle-time=0 --no-config \
    >"$runtime/weston.log" 2>&1 &
weston_pid=$!
# The compositor is ready when its socket is there; nothing else tells.
for _ in $(seq 200); do
    [ -S "$runtime/wayland-test" ] && break
    kill -0 "$weston_pid" 2>/dev/null || { cat "$runtime/weston.log"; echo "weston did not start"; exit 1; }
    sleep 0.05
done
[ -S "$runtime/wayland-test" ] || { cat "$runtime/weston.log"; echo "weston did not start"; exit 1; }

# Under LeakSanitizer: what Wayland's client library keeps to the end is its own.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp"
WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland "$program" "$@"
