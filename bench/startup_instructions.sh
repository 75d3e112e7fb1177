#!/usr/bin/env bash
# The instructions Zakrutnik and the minimal Qt program (bench/minimal_window.cpp)
# run until they ask the X server to map their main window, counted by
# callgrind: a figure a busy machine does not move, beside the wall-clock
# times of bench/startup_bench.sh. Every thread counts (the skin picture is
# decoded in one of its own). Goal: at most 1.2 times the minimal program.
#
#     bash bench/startup_instructions.sh [BUILD_DIR]
#
# Needs valgrind, xvfb-run and xdotool; builds as startup_bench.sh does.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}

if [ -z "${ZAKRUTNIK_STARTUP_INNER:-}" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZAKRUTNIK_BUILD_BENCHMARKS=ON >/dev/null
    cmake --build "$build" -j2 --target Zakrutnik minimal_window map_timer >/dev/null
    ZAKRUTNIK_STARTUP_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash "$0" "$build"
fi

work=$(mktemp -d)
runtime=$(mktemp -d -p "$( [ -d /dev/shm ] && echo /dev/shm || echo "$work")")
trap 'rm -rf "$work" "$runtime"' EXIT
home=$work/home
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
       XDG_STATE_HOME=$home/state XDG_RUNTIME_DIR=$runtime
mkdir -p "$XDG_CONFIG_HOME/Zakrutnik" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[Nastavenia]\nTipy=0\n' > "$XDG_CONFIG_HOME/Zakrutnik/Zakrutnik.ini"
unset QT_QPA_PLATFORM

declare -A counted
for name in minimal_window Zakrutnik; do
    program=$build/bin/$name
    # A first start fills the caches (fonts, files); it is not counted.
    "$build/bin/map_timer" "$program" >/dev/null
    # A dump just before the first map request: its part 1 is the count to it.
    valgrind --tool=callgrind --dump-before=xcb_map_window --callgrind-out-file="$work/$name.%p" \
        "$program" 2>"$work/$name.log" &
    pid=$!
    xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
    kill -TERM "$pid"
    wait "$pid" || true
    counted[$name]=$(awk '/^summary:/ { print $2; exit }' "$work/$name.$pid.1")
done
printf 'instructions to the map request\n'
printf '%-15s %12d\n' minimal "${counted[minimal_window]}" Zakrutnik "${counted[Zakrutnik]}"
awk -v a="${counted[Zakrutnik]}" -v b="${counted[minimal_window]}" 'BEGIN { printf "ratio           %12.2f  (goal <= 1.2)\n", a / b }'
