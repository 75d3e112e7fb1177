#!/usr/bin/env bash
# The search for a forgotten code (zakrutnik-kod guess) in one run:
# - accuracy (bench/guess_bench.cpp) on texts the model never saw: the Slovak
#   and Czech translations and the English originals of programs whose
#   catalogues tools/langmodel did not read, coded with random codes of both
#   methods, against the plain brute force that ranks by the share of letters
#   and blanks;
# - speed: the whole guess command on a full text box (32,766 characters,
#   coded) against one decode command of it, and on a large input against
#   decoding it (CPU time, whole commands, timed in turns).
# Goals: right code first for >= 99 % of texts of 30 characters or more and
# >= 97 % of 12 to 29; among the best three for >= 95 % of 6 to 11; guess on a
# full box <= 20 x one decode; guess on a large input <= decoding it.
#
#     bash bench/guess_bench.sh [BUILD_DIR] [LARGE_MB]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
large_mb=${2:-64}

if [ ! -x "$build/bin/zakrutnik-kod" ] || [ ! -x "$build/bin/guess_bench" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZAKRUTNIK_BUILD_BENCHMARKS=ON >/dev/null
    cmake --build "$build" -j2 --target zakrutnik-kod guess_bench >/dev/null
fi
kod=$build/bin/zakrutnik-kod
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (apt-get install time)" >&2; exit 1; }

work=$(mktemp -d -p "$( [ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")")
trap 'rm -rf "$work"' EXIT

# The catalogues the model was not made from (tools/langmodel/README.md).
held_out="PackageKit apt libapt-pkg6.0 appstream adduser avahi at-spi2-core gstreamer-1.0
          gst-plugins-base-1.0 Linux-PAM gdk-pixbuf polkit-1 openbox python-apt systemd
          xkeyboard-config shadow"
catalogues() {
    local dir=/usr/share/locale/$1/LC_MESSAGES p
    for p in $held_out; do [ -f "$dir/$p.mo" ] && echo "$dir/$p.mo"; done
}
mapfile -t sk < <(catalogues sk)
mapfile -t cs < <(catalogues cs)
[ ${#sk[@]} -gt 0 ] && [ ${#cs[@]} -gt 0 ] || { echo "needs Slovak and Czech translations in /usr/share/locale" >&2; exit 1; }
python3 "$root/bench/guess_texts.py" "${sk[@]}" > "$work/sk.txt"
python3 "$root/bench/guess_texts.py" "${cs[@]}" > "$work/cs.txt"
python3 "$root/bench/guess_texts.py" --english "${sk[@]}" > "$work/en.txt"
echo "Texts: $(wc -l < "$work/sk.txt") Slovak, $(wc -l < "$work/cs.txt") Czech, $(wc -l < "$work/en.txt") English"
echo
echo "== Accuracy (each text whole and cut to 6-11 and 12-29 characters; ours against the brute force)"
"$build/bin/guess_bench" sk="$work/sk.txt" cs="$work/cs.txt" en="$work/en.txt"
echo

# CPU seconds (user + system) of `runs` runs of a command, standard input from a file.
cpu() {
    local runs=$1 input=$2
    shift 2
    /usr/bin/time -f '%U %S' -o "$work/time" \
        bash -c 'n=$1; in=$2; shift 2; for ((k = 0; k < n; ++k)); do "$@" < "$in" > /dev/null 2>/dev/null; done' \
        cpu "$runs" "$input" "$@" || true
    awk '{ print $1 + $2 }' "$work/time"
}

# Baseline and command timed in turns, five rounds after one not counted; the
# best round of each. Prints "baseline seconds" (per run).
pair() {
    local runs=$1 base_input=$2 input=$3 base_command=$4 command=$5 best_base= best= b t
    for round in 0 1 2 3 4 5; do
        b=$(cpu "$runs" "$base_input" $base_command)
        t=$(cpu "$runs" "$input" $command)
        [ "$round" = 0 ] && continue
        best_base=$(awk -v a="$b" -v c="$best_base" 'BEGIN { print (c == "" || a < c) ? a : c }')
        best=$(awk -v a="$t" -v c="$best" 'BEGIN { print (c == "" || a < c) ? a : c }')
    done
    awk -v b="$best_base" -v t="$best" -v n="$runs" 'BEGIN { printf "%.3f %.3f\n", b / n * 1000, t / n * 1000 }'
}

# A full box of Slovak text the model never saw, CP1250 with CR LF.
tr '\n' '\r' < "$work/sk.txt" | sed 's/\r/\r\n/g' | iconv -f UTF-8 -t CP1250//TRANSLIT 2>/dev/null > "$work/sk.cp" || true
head -c 32766 "$work/sk.cp" > "$work/box"
"$kod" encode --ascii -20 --enter --eof "$work/box" > "$work/box.ascii"
# Xor: a coded text of 32,766 characters at most, ending at a number.
head -c 9000 "$work/sk.cp" | "$kod" encode --xor 77 --enter > "$work/xor.full"
head -c 32766 "$work/xor.full" | sed -E '$ s/ [0-9-]*$//' > "$work/box.xor"

echo "== Speed (ms of CPU per command, best of five rounds of 20 runs)"
printf '%-34s %10s %10s %8s\n' "input" "decode" "guess" "ratio"
row() {
    local name=$1 runs=$2 input=$3 decode=$4 guess=$5 r
    r=$(pair "$runs" "$input" "$input" "$kod $decode" "$kod $guess")
    awk -v n="$name" -v r="$r" 'BEGIN { split(r, a, " "); printf "%-34s %10.2f %10.2f %7.2fx\n", n, a[1], a[2], a[2] / a[1] }'
}
row "full box, ASCII ($(wc -c < "$work/box.ascii") bytes)" 20 "$work/box.ascii" "decode --ascii -20" "guess --ascii"
row "full box, Xor ($(wc -c < "$work/box.xor") bytes)" 20 "$work/box.xor" "decode --xor 77" "guess --xor"

# A large input: the Slovak text over and over.
while [ "$(stat -c %s "$work/sk.cp")" -lt $((large_mb * 1024 * 1024)) ]; do
    cat "$work/sk.cp" "$work/sk.cp" > "$work/sk2" && mv "$work/sk2" "$work/sk.cp"
done
head -c $((large_mb * 1024 * 1024)) "$work/sk.cp" > "$work/large"
"$kod" encode --ascii -20 --enter --eof "$work/large" > "$work/large.ascii"
"$kod" encode --xor 77 --enter "$work/large" > "$work/large.xor"
row "${large_mb} MB, ASCII" 1 "$work/large.ascii" "decode --ascii -20" "guess --ascii"
row "${large_mb} MB, ASCII, guess --decode" 1 "$work/large.ascii" "decode --ascii -20" "guess --ascii --decode"
row "${large_mb} MB, Xor" 1 "$work/large.xor" "decode --xor 77" "guess --xor"
row "${large_mb} MB, Xor, guess --decode" 1 "$work/large.xor" "decode --xor 77" "guess --xor --decode"
