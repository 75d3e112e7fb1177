#!/usr/bin/env bash
# zakrutnik-kod against its baselines on one 256 MB input, in one run:
#   ASCII encode and decode against tr rotating every byte of the same file,
#   Xor encode and decode against a plain to_chars / from_chars loop
#   (bench/xor_loop.cpp), and the peak memory of each zakrutnik-kod run.
# Goals: ASCII at least 1.5 times tr, Xor at least the loop, peak RSS < 32 MB.
#
#     bash bench/cli_bench.sh [BUILD_DIR] [SIZE_MB]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
size_mb=${2:-256}

if [ ! -x "$build/bin/zakrutnik-kod" ] || [ ! -x "$build/bin/xor_loop" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZAKRUTNIK_BUILD_BENCHMARKS=ON >/dev/null
    cmake --build "$build" -j2 --target zakrutnik-kod xor_loop >/dev/null
fi
kod=$build/bin/zakrutnik-kod
loop=$build/bin/xor_loop
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (apt-get install time)" >&2; exit 1; }

# Files in memory where possible, so that the disk does not set the pace.
work=$(mktemp -d -p "$( [ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")")
trap 'rm -rf "$work"' EXIT

# Text-like bytes (letters, digits, "+", "/" and line feeds): the ASCII shift
# by 1 codes every one.
head -c $((size_mb * 1024 * 1024 * 3 / 4)) /dev/urandom | base64 -w 76 > "$work/plain"
truncate -s $((size_mb * 1024 * 1024)) "$work/plain"
bytes=$(stat -c %s "$work/plain")

# Runs a command with stdin and stdout as given, three times; prints the
# best "seconds peak_kB". Seconds are CPU time (user + system): on a shared
# machine they vary far less than the elapsed time.
measure() {
    local input=$1 output=$2 best=
    shift 2
    for _ in 1 2 3; do
        /usr/bin/time -f '%U %S %M' -o "$work/time" "$@" < "$input" > "$output"
        best=$(printf '%s\n%s\n' "$best" "$(awk '{ print $1 + $2, $3 }' "$work/time")" | awk 'NF && (!s || $1 < s) { s = $1; m = $2 } END { print s, m }')
    done
    echo "$best"
}

mbps() { awk -v b="$1" -v s="$2" 'BEGIN { printf "%.0f", (s > 0 ? b / s / 1048576 : 0) }'; }

report() {  # name input_bytes ours(sec kB) baseline(sec kB) goal
    local name=$1 in_bytes=$2 ours_s=$3 ours_kb=$4 base_s=$5 goal=$6
    local ratio
    ratio=$(awk -v a="$base_s" -v b="$ours_s" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
    printf '%-14s %8s MB/s  baseline %8s MB/s  ratio %5s (goal >= %s)  peak %6d kB\n' \
        "$name" "$(mbps "$in_bytes" "$ours_s")" "$(mbps "$in_bytes" "$base_s")" "$ratio" "$goal" "$ours_kb"
}

# The coded files, and a check that they decode back.
"$kod" encode --ascii 1 < "$work/plain" > "$work/a.kod"
"$kod" decode --ascii 1 < "$work/a.kod" | cmp -s "$work/plain" - || { echo "ASCII round trip differs" >&2; exit 1; }
"$kod" encode --xor 77 < "$work/plain" > "$work/x.kod"
"$loop" encode 77 < "$work/plain" > "$work/l.kod"
"$kod" decode --xor 77 < "$work/x.kod" | cmp -s "$work/plain" - || { echo "Xor round trip differs" >&2; exit 1; }
"$loop" decode 77 < "$work/l.kod" | cmp -s "$work/plain" - || { echo "loop round trip differs" >&2; exit 1; }
coded=$(stat -c %s "$work/x.kod")

# Speed, with the output thrown away.
read -r t_tr _ < <(measure "$work/plain" /dev/null tr '\000-\377' '\001-\377\000')
read -r t_ae m_ae < <(measure "$work/plain" /dev/null "$kod" encode --ascii 1)
read -r t_trd _ < <(measure "$work/a.kod" /dev/null tr '\000-\377' '\377\000-\376')
read -r t_ad m_ad < <(measure "$work/a.kod" /dev/null "$kod" decode --ascii 1)
read -r t_le _ < <(measure "$work/plain" /dev/null "$loop" encode 77)
read -r t_xe m_xe < <(measure "$work/plain" /dev/null "$kod" encode --xor 77)
read -r t_ld _ < <(measure "$work/l.kod" /dev/null "$loop" decode 77)
read -r t_xd m_xd < <(measure "$work/x.kod" /dev/null "$kod" decode --xor 77)

echo "input: $bytes bytes plain, $coded bytes Xor-coded; $(nproc) CPUs"
report "ascii encode" "$bytes" "$t_ae" "$m_ae" "$t_tr" 1.5
report "ascii decode" "$bytes" "$t_ad" "$m_ad" "$t_trd" 1.5
report "xor encode" "$bytes" "$t_xe" "$m_xe" "$t_le" 1.0
report "xor decode" "$coded" "$t_xd" "$m_xd" "$t_ld" 1.0
