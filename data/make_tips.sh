#!/bin/sh
# Rebuilds Tipy.dat from tips.utf8.txt: one tip a line, code page 1250,
# CR LF after every line (the last one too), no empty lines.
#   sh data/make_tips.sh
set -eu
here=$(dirname "$0")
src="$here/tips.utf8.txt"
out="$here/Tipy.dat"

if grep -q '^[[:space:]]*$' "$src"; then
    echo "make_tips.sh: $src has an empty line; every line is shown as a tip" >&2
    exit 1
fi
if grep -q "$(printf '\r')" "$src"; then
    echo "make_tips.sh: $src must use plain LF line ends" >&2
    exit 1
fi

tmp="$out.tmp"
# A missing final newline still gets its CR LF.
{ cat "$src"; tail -c1 "$src" | grep -q '^$' || echo; } \
    | iconv -f UTF-8 -t CP1250 \
    | sed 's/$/\r/' > "$tmp"
mv "$tmp" "$out"
echo "$out: $(wc -l < "$out") tips, $(wc -c < "$out") bytes"
