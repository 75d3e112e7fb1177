#!/usr/bin/env bash
# Real documents for the benchmarks: the system's changelogs and copyright
# files (brackets, parentheses, "<" in mail addresses, a few letters with
# diacritics) as code page 1250 with CR LF line ends, as the window saves
# text. Characters the code page lacks are left out, and so is byte 0xFF,
# which the ASCII shift by 1 cannot encode.
#
#     bash bench/docs_corpus.sh OUTPUT [SIZE_MB]
set -uo pipefail

out=$1
size_mb=${2:-256}
bytes=$((size_mb * 1024 * 1024))

find /usr/share/doc -type f \( -name 'changelog*' -o -name copyright \) 2>/dev/null | LC_ALL=C sort |
    while read -r f; do zcat -f "$f" 2>/dev/null; done |
    iconv -c -f UTF-8 -t CP1250 2>/dev/null | LC_ALL=C tr -d '\r\377' | sed 's/$/\r/' | head -c "$bytes" > "$out"
[ -s "$out" ] || { echo "no documents under /usr/share/doc" >&2; exit 1; }
# Fewer documents than asked for: repeated, then cut to the size. (Cutting
# in the pipe would fail it under pipefail once head stops reading, and the
# loop would never end.)
while [ "$(stat -c %s "$out")" -lt "$bytes" ]; do
    cat "$out" "$out" > "$out.more" && mv "$out.more" "$out" || exit 1
done
truncate -s "$bytes" "$out"
