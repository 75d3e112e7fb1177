#!/usr/bin/env bash
# Start-up of Zakrutnik against a minimal Qt 6 Widgets program (a menu bar and
# a plain text edit, bench/minimal_window.cpp): the time from starting each
# program to its main window being mapped, under Xvfb, with a home of its
# own (tips window off), alternating runs, medians. Goal: at most 1.2 times
# the minimal program.
#
#     bash bench/startup_bench.sh [BUILD_DIR] [RUNS]
#
# Prints the medians of the wall-clock time and of the programs' CPU time to
# the mapping, and their ratios. Needs xvfb-run (package xvfb) and libxcb.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
runs=${2:-21}

if [ -z "${ZAKRUTNIK_STARTUP_INNER:-}" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZAKRUTNIK_BUILD_BENCHMARKS=ON >/dev/null
    cmake --build "$build" -j2 --target Zakrutnik minimal_window map_timer >/dev/null
    # One X server for every run; -noreset keeps it from resetting (and
    # refusing connections for a moment) each time the last client leaves.
    ZAKRUTNIK_STARTUP_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash "$0" "$build" "$runs"
fi

home=$(mktemp -d)
# The runtime folder in memory, as a desktop session has it (/run/user/UID is
# a tmpfs): the single-instance lock lives there.
runtime=$(mktemp -d -p "$( [ -d /dev/shm ] && echo /dev/shm || echo "$home")")
trap 'rm -rf "$home" "$runtime"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
       XDG_RUNTIME_DIR=$runtime
mkdir -p "$XDG_CONFIG_HOME/Zakrutnik" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[Nastavenia]\nTipy=0\n' > "$XDG_CONFIG_HOME/Zakrutnik/Zakrutnik.ini"
unset QT_QPA_PLATFORM

timer=$build/bin/map_timer
programs=("$build/bin/minimal_window" "$build/bin/Zakrutnik")
names=(minimal Zakrutnik)

# A first start of each fills the caches (fonts, files); it is not counted.
# The X server may still be coming up (other xvfb-run users race for the
# display number): a few tries.
for p in "${programs[@]}"; do
    for try in 1 2 3 4 5; do
        "$timer" "$p" >/dev/null 2>&1 && break
        [ "$try" = 5 ] && { echo "no X display for the benchmark" >&2; exit 1; }
        sleep 1
    done
done

declare -a wall0 wall1 cpu0 cpu1
for ((i = 0; i < runs; ++i)); do
    # Alternating which goes first, so that neither always follows the other.
    for k in 0 1; do
        j=$(( (i + k) % 2 ))
        read -r wall cpu < <("$timer" "${programs[$j]}")
        if [ "$j" = 0 ]; then wall0+=("$wall"); cpu0+=("$cpu"); else wall1+=("$wall"); cpu1+=("$cpu"); fi
    done
done

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

mw0=$(median "${wall0[@]}"); mw1=$(median "${wall1[@]}")
mc0=$(median "${cpu0[@]}"); mc1=$(median "${cpu1[@]}")
printf 'start-up to the mapped window, medians of %d alternating runs\n' "$runs"
printf '%-10s wall %7.1f ms  cpu %7.1f ms\n' "${names[0]}" "$mw0" "$mc0" "${names[1]}" "$mw1" "$mc1"
awk -v a="$mw1" -v b="$mw0" -v c="$mc1" -v d="$mc0" \
    'BEGIN { printf "ratio      wall %7.2f     cpu %7.2f     (goal <= 1.2)\n", a / b, c / d }'
