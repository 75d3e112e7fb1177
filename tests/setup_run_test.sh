#!/usr/bin/env bash
# `bash scripts/zakrutnik.sh run` as a user runs it on a machine without the
# test packages: the real script, configure and build, in a copy of the
# source tree, inside a private mount namespace where empty folders cover
# GoogleTest's, GoogleMock's and Google Benchmark's headers, CMake packages
# and sources. The copy's build folder was configured with the tests on
# before, as `test` leaves it, so `run` must switch them off itself. The
# script ends by starting the program; its window must come up (reported on
# standard error with ZAKRUTNIK_TEST_REPORT, on the offscreen platform).
# A whole build of the program, so it has a CTest label of its own (setup).
#
# Usage: setup_run_test.sh SOURCE_DIR
set -euo pipefail

source=${1:?usage: setup_run_test.sh SOURCE_DIR}
# A mount namespace of the test's own: as root, or as a user through a user
# namespace of its own where the system allows one.
if unshare -m true 2>/dev/null; then
    namespace=(unshare -m --propagation private)
elif unshare -rm true 2>/dev/null; then
    namespace=(unshare -rm --propagation private)
else
    echo "SKIP: cannot make a private mount namespace here (unshare -m)"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The tree as a clone would have it, with what is not committed yet: the
# files git knows or would add, no build folders.
tree=$work/tree
mkdir -p "$tree"
(cd "$source" && git ls-files -z --cached --others --exclude-standard) |
    (cd "$source" && tar --null --ignore-failed-read -T - -cf -) | tar -xf - -C "$tree"
[ -f "$tree/scripts/zakrutnik.sh" ] || fail "could not copy the source tree from $source"

# A clean environment of the test's own: a home and XDG folders in the
# scratch folder. Where ccache is installed the script compiles through it;
# the machine's cache, with paths taken relative to the scratch folder, lets
# a second run of this test hit it (the outcome does not depend on it).
mkdir -p "$work/home/config" "$work/home/data" "$work/home/cache" "$work/home/runtime" "$work/stubs"
chmod 700 "$work/home/runtime"
clean_env=(env -i PATH="$work/stubs:/usr/local/bin:/usr/bin:/bin" HOME="$work/home" LANG=C.UTF-8
           XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"
           XDG_CACHE_HOME="$work/home/cache" XDG_RUNTIME_DIR="$work/home/runtime"
           QT_QPA_PLATFORM=offscreen ZAKRUTNIK_TEST_REPORT=1)
if command -v ccache >/dev/null; then
    clean_env+=(CCACHE_DIR="$(ccache --get-config cache_dir)" CCACHE_BASEDIR="$work")
fi
# Every package `run` needs is installed here, so the script must not reach
# for apt-get; a stand-in records it if it does.
for tool in apt-get sudo; do
    printf '#!/bin/sh\necho "%s $*" >>"%s"\nexit 1\n' "$tool" "$work/apt.log" >"$work/stubs/$tool"
    chmod +x "$work/stubs/$tool"
done

# As `test` leaves the build folder: tests on (configure only).
"${clean_env[@]}" cmake -S "$tree" -B "$tree/build" -DZAKRUTNIK_BUILD_TESTS=ON >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; fail "the tree does not configure with the tests on"; }

# What the test packages install under these folders becomes invisible.
hidden=(/usr/include/gtest /usr/include/gmock /usr/include/benchmark
        /usr/src/googletest /usr/src/gtest /usr/src/gmock
        /usr/lib/x86_64-linux-gnu/cmake/GTest /usr/lib/x86_64-linux-gnu/cmake/benchmark)
probe=$work/probe
mkdir -p "$probe"
cat >"$probe/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.22)
project(probe LANGUAGES CXX)
find_package(GTest QUIET)
find_package(benchmark QUIET)
if(GTest_FOUND OR GTEST_FOUND OR benchmark_FOUND)
  message(FATAL_ERROR "the test packages are still visible")
endif()
EOF

# Inside the namespace: cover the folders, show that CMake no longer finds
# the test libraries, then run the script (in a process group of its own) and
# read what it says, line by line, until the program reports its window.
{
    echo 'set -euo pipefail'
    declare -p clean_env hidden work probe tree
    cat <<'EOF'
for d in "${hidden[@]}"; do [ ! -d "$d" ] || mount -t tmpfs -o ro,size=1m none "$d"; done
cmake -S "$probe" -B "$probe/build" >"$work/probe.log" 2>&1 || { cat "$work/probe.log"; exit 3; }
mkfifo "$work/out"
setsid "${clean_env[@]}" bash "$tree/scripts/zakrutnik.sh" run >"$work/out" 2>&1 &
script=$!
status=1 start=$SECONDS
while IFS= read -r -t 900 line; do
    printf '%s\n' "$line" >>"$work/run.log"
    if [ "$line" = 'zakrutnik-test: ready' ]; then status=0; break; fi
    ((SECONDS - start < 3000)) || break
done <"$work/out"
echo "$((SECONDS - start))" >"$work/seconds"
kill -- -"$script" 2>/dev/null || true
wait "$script" 2>/dev/null || true
exit "$status"
EOF
} >"$work/inside.sh"
status=0
"${namespace[@]}" bash "$work/inside.sh" || status=$?
[ "$status" -ne 3 ] || fail "the test packages could still be found with their folders covered"
if [ -s "$work/apt.log" ]; then
    echo "SKIP: a package \`run\` needs is not installed here; the script asked: $(cat "$work/apt.log")"
    exit 77
fi
if [ "$status" -ne 0 ]; then
    tail -n 60 "$work/run.log" >&2 2>/dev/null || true
    fail "the window did not come up after \`run\` (status $status)"
fi

# The program alone was built, with the tests switched off.
grep -qx 'ZAKRUTNIK_BUILD_TESTS:BOOL=OFF' "$tree/build/CMakeCache.txt" || fail "run left the tests on"
for exe in Zakrutnik zakrutnik-kod; do
    [ -x "$tree/build/bin/$exe" ] || fail "run did not build $exe"
done
extra=$(cd "$tree/build/bin" && ls | grep -E '_tests$|^fuzz_|skingen' || true)
[ -z "$extra" ] || fail "run built more than the program: $extra"
echo "run set-up OK: the window came up $(cat "$work/seconds") s after the script started"
