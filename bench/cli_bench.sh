#!/usr/bin/env bash
# zakrutnik-kod against its baselines, each figure a ratio measured in one run:
#   ASCII encode and decode against tr rotating every byte of the same file,
#   Xor encode and decode against a plain to_chars / from_chars loop
#   (bench/xor_loop.cpp), and --utf8 against the byte mode on the same input;
# on three inputs: base64 text, the system's documents as code page 1250 with
# CR LF (bench/docs_corpus.sh), and random bytes (no --utf8 there), with the
# peak memory of each zakrutnik-kod run. The ASCII figures come also beyond
# reading the file (what cat takes to copy it to /dev/null, timed in the
# same turns): reading is a large share of both sides.
# Goals: ASCII encode >= 2 x tr on text, >= 1.5 x on random bytes; ASCII
# decode >= 2 x tr; Xor encode >= 3 x the loop; Xor decode >= 1.5 x the loop;
# --utf8 at most 1.5 x the byte mode; peak RSS < 32 MB.
#
#     bash bench/cli_bench.sh [BUILD_DIR] [SIZE_MB]
# DOCS=FILE reuses a corpus made by bench/docs_corpus.sh (it takes minutes);
# KOD=PROGRAM measures another build of zakrutnik-kod against the same baselines.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
size_mb=${2:-256}

if [ ! -x "$build/bin/zakrutnik-kod" ] || [ ! -x "$build/bin/xor_loop" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZAKRUTNIK_BUILD_BENCHMARKS=ON >/dev/null
    cmake --build "$build" -j2 --target zakrutnik-kod xor_loop >/dev/null
fi
kod=${KOD:-$build/bin/zakrutnik-kod}
loop=$build/bin/xor_loop
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (apt-get install time)" >&2; exit 1; }

# Files in memory where possible, so that the disk does not set the pace.
work=$(mktemp -d -p "$( [ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")")
trap 'rm -rf "$work"' EXIT
bytes=$((size_mb * 1024 * 1024))

# Text-like bytes (letters, digits, "+", "/" and line feeds): the ASCII shift
# by 1 codes every one.
head -c $((bytes * 3 / 4)) /dev/urandom | base64 -w 76 > "$work/base64"
truncate -s "$bytes" "$work/base64"
if [ -n "${DOCS:-}" ]; then
    head -c "$bytes" "$DOCS" > "$work/docs"
else
    bash "$root/bench/docs_corpus.sh" "$work/docs" "$size_mb"
fi
# Random bytes but 0xFF, which the shift by 1 cannot encode.
head -c $((bytes * 257 / 256 + 65536)) /dev/urandom | LC_ALL=C tr -d '\377' | head -c "$bytes" > "$work/random" || true

# Runs a command five times with standard input from a file (its output and
# standard error dropped), timed together; prints "seconds peak_kB" per run.
# Seconds are CPU time (user + system): on a shared machine they vary far
# less than the elapsed time; five runs make up for its 10 ms steps.
time_runs() {
    local input=$1
    shift
    /usr/bin/time -f '%U %S %M' -o "$work/time" \
        bash -c 'in=$1; shift; for _ in 1 2 3 4 5; do "$@" < "$in" > /dev/null 2>/dev/null; done' \
        time_runs "$input" "$@"
    awk '{ print ($1 + $2) / 5, $3 }' "$work/time"
}

# A baseline and a command, each with its input, timed in turns five times
# after a round that is not counted, so that a slow spell of the machine
# falls on both:
#     [WITH_FLOOR=1] measure_pair BASE_INPUT BASE_COMMAND... -- INPUT COMMAND...
# prints the best "baseline_seconds seconds peak_kB [floor_seconds]" (peak of
# the command). The floor is what reading the command's input costs any
# program (cat copying it to /dev/null), timed in the same turns: both
# sides of an ASCII figure pay it, and on some systems it varies with the
# file (from 35 to 59 ms for 256 MB on one machine, for copies of the same
# bytes), so those figures are also given for what each side does beyond it.
measure_pair() {
    local base_input=$1
    shift
    local -a base=()
    while [ "$1" != "--" ]; do base+=("$1"); shift; done
    shift
    local input=$1
    shift
    local best_base= best= peak= floor= b t m f
    # A round first that is not counted: a file just written reads slower
    # the first times on some systems.
    time_runs "$base_input" "${base[@]}" > /dev/null
    time_runs "$input" "$@" > /dev/null
    for _ in 1 2 3 4 5; do
        read -r b _ < <(time_runs "$base_input" "${base[@]}")
        read -r t m < <(time_runs "$input" "$@")
        best_base=$(awk -v a="$best_base" -v b="$b" 'BEGIN { print (a == "" || b < a) ? b : a }')
        if [ -n "${WITH_FLOOR:-}" ]; then
            read -r f _ < <(time_runs "$input" cat)
            floor=$(awk -v a="$floor" -v b="$f" 'BEGIN { print (a == "" || b < a) ? b : a }')
        fi
        if [ -z "$best" ] || awk -v a="$best" -v b="$t" 'BEGIN { exit !(b < a) }'; then
            best=$t
            peak=$m
        fi
    done
    echo "$best_base $best $peak${floor:+ $floor}"
}

mbps() { awk -v b="$1" -v s="$2" 'BEGIN { printf "%.0f", (s > 0 ? b / s / 1048576 : 0) }'; }

# name input_file ours(sec kB) baseline(sec) goal [read_floor(sec)]: the
# baseline's time over ours, and with a floor the same beyond reading.
report() {
    local name=$1 in_bytes ratio beyond=
    in_bytes=$(stat -c %s "$2")
    ratio=$(awk -v a="$5" -v b="$3" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
    if [ -n "${7:-}" ]; then
        beyond=$(awk -v a="$5" -v b="$3" -v f="$7" \
            'BEGIN { printf "  beyond reading %.2f", (b > f ? (a - f) / (b - f) : 0) }')
    fi
    printf '%-22s %6s MB/s  baseline %6s MB/s  ratio %5s (goal >= %s)  peak %6d kB%s\n' \
        "$1" "$(mbps "$in_bytes" "$3")" "$(mbps "$in_bytes" "$5")" "$ratio" "$6" "$4" "$beyond"
}

# name input_file utf8(sec kB) bytes(sec): what --utf8 costs over the byte mode.
report_cost() {
    local in_bytes cost
    in_bytes=$(stat -c %s "$2")
    cost=$(awk -v a="$5" -v b="$3" 'BEGIN { printf "%.2f", (a > 0 ? b / a : 0) }')
    printf '%-22s %6s MB/s  byte mode %5s MB/s  cost %5s (goal <= 1.5)  peak %6d kB\n' \
        "$1" "$(mbps "$in_bytes" "$3")" "$(mbps "$in_bytes" "$5")" "$cost" "$4"
}

# The four figures of one input against their baselines, from the input
# and its ASCII-, Xor- and loop-coded forms, with the goal for ASCII
# encoding.
code_figures() {
    local plain=$1 a=$2 x=$3 l=$4 ascii_goal=$5
    local t_tr t_ae m_ae f_ae t_trd t_ad m_ad f_ad t_le t_xe m_xe t_ld t_xd m_xd
    read -r t_tr t_ae m_ae f_ae < <(WITH_FLOOR=1 measure_pair "$plain" tr '\000-\377' '\001-\377\000' -- "$plain" "$kod" encode --ascii 1)
    read -r t_trd t_ad m_ad f_ad < <(WITH_FLOOR=1 measure_pair "$a" tr '\000-\377' '\377\000-\376' -- "$a" "$kod" decode --ascii 1)
    read -r t_le t_xe m_xe < <(measure_pair "$plain" "$loop" encode 77 -- "$plain" "$kod" encode --xor 77)
    read -r t_ld t_xd m_xd < <(measure_pair "$l" "$loop" decode 77 -- "$x" "$kod" decode --xor 77)
    echo "reading (cat)          $(mbps "$(stat -c %s "$plain")" "$f_ae") MB/s"
    report "ascii encode" "$plain" "$t_ae" "$m_ae" "$t_tr" "$ascii_goal" "$f_ae"
    report "ascii decode" "$a" "$t_ad" "$m_ad" "$t_trd" 2 "$f_ad"
    report "xor encode" "$plain" "$t_xe" "$m_xe" "$t_le" 3
    report "xor decode" "$x" "$t_xd" "$m_xd" "$t_ld" 1.5
}

# One input: the coded files, a check that they decode back, then each
# figure against its baseline. The UTF-8 form of the input feeds --utf8.
bench_text() {
    local name=$1 plain=$work/$1
    local utf8=$work/$1.utf8 a=$work/$1.a.kod x=$work/$1.x.kod l=$work/$1.l.kod
    iconv -f CP1250 -t UTF-8 < "$plain" > "$utf8"
    "$kod" encode --ascii 1 < "$plain" > "$a"
    "$kod" decode --ascii 1 < "$a" | cmp -s "$plain" - || { echo "$name: ASCII round trip differs" >&2; exit 1; }
    "$kod" encode --xor 77 < "$plain" > "$x"
    "$loop" encode 77 < "$plain" > "$l"
    "$kod" decode --xor 77 < "$x" | cmp -s "$plain" - || { echo "$name: Xor round trip differs" >&2; exit 1; }
    "$loop" decode 77 < "$l" | cmp -s "$plain" - || { echo "$name: loop round trip differs" >&2; exit 1; }
    "$kod" decode --xor 77 --utf8 < "$x" | cmp -s "$utf8" - || { echo "$name: UTF-8 output differs" >&2; exit 1; }

    echo "$name: $(stat -c %s "$plain") bytes plain, $(stat -c %s "$x") bytes Xor-coded"
    code_figures "$plain" "$a" "$x" "$l" 2

    local b_ae u_ae m_uae b_xe u_xe m_uxe b_ad u_ad m_uad b_xd u_xd m_uxd
    read -r b_ae u_ae m_uae < <(measure_pair "$utf8" "$kod" encode --ascii 1 -- "$utf8" "$kod" encode --ascii 1 --utf8)
    read -r b_xe u_xe m_uxe < <(measure_pair "$utf8" "$kod" encode --xor 77 -- "$utf8" "$kod" encode --xor 77 --utf8)
    read -r b_ad u_ad m_uad < <(measure_pair "$a" "$kod" decode --ascii 1 -- "$a" "$kod" decode --ascii 1 --utf8)
    read -r b_xd u_xd m_uxd < <(measure_pair "$x" "$kod" decode --xor 77 -- "$x" "$kod" decode --xor 77 --utf8)
    report_cost "ascii encode --utf8" "$utf8" "$u_ae" "$m_uae" "$b_ae"
    report_cost "ascii decode --utf8" "$a" "$u_ad" "$m_uad" "$b_ad"
    report_cost "xor encode --utf8" "$utf8" "$u_xe" "$m_uxe" "$b_xe"
    report_cost "xor decode --utf8" "$x" "$u_xd" "$m_uxd" "$b_xd"
}

echo "$(nproc) CPUs"
bench_text base64
bench_text docs

# Random bytes are no text: the four figures without --utf8, and without the
# round trip (a shift by 1 makes line end pairs of some bytes, which
# decoding keeps; zakrutnik-kod warns about that on standard error).
random=$work/random
"$kod" encode --ascii 1 < "$random" > "$random.a" 2>/dev/null
"$kod" encode --xor 77 < "$random" > "$random.x"
"$loop" encode 77 < "$random" > "$random.l"
echo "random: $(stat -c %s "$random") bytes"
code_figures "$random" "$random.a" "$random.x" "$random.l" 1.5
