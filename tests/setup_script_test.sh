#!/usr/bin/env bash
# The set-up script against stand-ins for id, dpkg-query, sudo, apt-get,
# cmake, ctest and ccache in a copy of the repository's script folder, so it
# runs in a moment and installs nothing. Each case says who runs it, whether
# sudo and ccache are there, and what must happen: which packages apt-get is
# asked for, that DEBIAN_FRONTEND reaches apt-get through sudo (which drops
# the caller's environment), a clear message instead of "sudo: command not
# found", which build `run` and `test` configure (the program alone or the
# tests too, switched either way in a build folder that holds the other) and
# that ccache compiles when it is there. tests/setup_run_test.sh runs the
# real configure and build of `run`.
#
# Usage: setup_script_test.sh SCRIPT
set -euo pipefail

script=${1:?usage: setup_script_test.sh SCRIPT}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A tree of its own: the script finds the build folder beside its folder.
mkdir -p "$work/tree/scripts" "$work/tree/build/bin"
cp "$script" "$work/tree/scripts/zakrutnik.sh"
printf '#!/bin/sh\nexit 0\n' >"$work/tree/build/bin/Zakrutnik"
chmod +x "$work/tree/build/bin/Zakrutnik"

# The stand-ins, and the few real tools the script uses, in a folder that is
# the whole PATH, so a sudo installed on this machine does not count.
bin=$work/bin
mkdir -p "$bin"
for tool in bash env grep cat dirname nproc; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
stub() { printf '#!%s\n%s\n' "$(command -v bash)" "$2" >"$bin/$1"; chmod +x "$bin/$1"; }
log=$work/log
stub id 'echo "$ZK_TEST_UID"'
# Every package is missing.
stub dpkg-query 'exit 1'
stub apt-get 'echo "apt-get DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-} $*" >>"$ZK_TEST_LOG"'
# sudo starts the command with an environment of its own, as the real one does.
sudo_stub='echo "sudo $*" >>"$ZK_TEST_LOG"; exec env -i PATH="$PATH" ZK_TEST_LOG="$ZK_TEST_LOG" "$@"'
stub cmake 'echo "cmake $*" >>"$ZK_TEST_LOG"'
stub ctest 'echo "ctest $*" >>"$ZK_TEST_LOG"'

# Runs the script; sets `status` and `said` (its standard error).
run() {
    local uid=$1 sudo=$2 ccache=$3 mode=$4
    rm -f "$bin/sudo" "$bin/ccache" "$log"
    touch "$log"
    [ "$sudo" = yes ] && stub sudo "$sudo_stub"
    [ "$ccache" = yes ] && stub ccache 'exec "$@"'
    status=0
    said=$(env -i PATH="$bin" HOME="$work" ZK_TEST_UID="$uid" ZK_TEST_LOG="$log" \
        bash "$work/tree/scripts/zakrutnik.sh" "$mode" 2>&1 >/dev/null) || status=$?
}
installed() { grep '^apt-get .* install ' "$log" || true; }

# who, sudo there, ccache there, mode, expected status, what apt-get
# install must be run as
cases=(
    "0    no  yes run  0 direct"
    "0    yes no  test 0 direct"
    "0    no  no  run  0 direct"
    "1000 yes yes run  0 sudo"
    "1000 yes yes test 0 sudo"
    "1000 no  no  run  1 none"
    "1000 no  yes test 1 none"
)
for c in "${cases[@]}"; do
    read -r uid sudo ccache mode want how <<<"$c"
    echo "case: uid $uid, sudo $sudo, ccache $ccache, $mode"
    run "$uid" "$sudo" "$ccache" "$mode"
    [ "$status" -eq "$want" ] || { echo "$said" >&2; cat "$log" >&2; fail "exit status $status, expected $want"; }
    case $how in
    none)
        [ -z "$(installed)" ] || fail "apt-get ran without root"
        [[ $said == *"sudo is not installed"* && $said == *"as root"* ]] || fail "no clear message: $said"
        [[ $said != *"command not found"* ]] || fail "the shell's own error came through: $said"
        continue
        ;;
    sudo) grep -q '^sudo env DEBIAN_FRONTEND=noninteractive apt-get .*install ' "$log" || fail "install not run through sudo" ;;
    direct) ! grep -q '^sudo ' "$log" || fail "sudo used by root" ;;
    esac
    line=$(installed)
    [[ $line == "apt-get DEBIAN_FRONTEND=noninteractive "* ]] || fail "DEBIAN_FRONTEND did not reach apt-get: $line"
    # run: what building and running need and nothing more; test: the rest too.
    for p in qt6-base-dev qt6-wayland fonts-wine xdg-utils; do
        [[ " $line " == *" $p "* ]] || fail "$mode does not install $p"
    done
    for p in libgtest-dev clang lintian appstream weston libqoi-dev xvfb poppler-utils; do
        if [ "$mode" = run ]; then
            [[ " $line " != *" $p "* ]] || fail "run installs $p, which only the tests need"
        else
            [[ " $line " == *" $p "* ]] || fail "test does not install $p"
        fi
    done
    # The tests build with warnings as errors; running leaves the choice
    # alone. Each mode says whether the tests are built, since the build
    # folder keeps what the other mode chose.
    configure=$(grep '^cmake -S ' "$log") || fail "$mode did not configure"
    if [ "$mode" = test ]; then
        [[ " $configure " == *" -DZAKRUTNIK_BUILD_TESTS=ON "* ]] || fail "test does not switch the tests on: $configure"
        [[ $configure == *" -DZAKRUTNIK_WERROR=ON"* ]] || fail "test does not build with warnings as errors"
        ctest=$(grep '^ctest ' "$log") || fail "test ran no tests"
        # The two checks that take a build of their own are CI's.
        [[ $ctest == *"-LE package|setup"* ]] || fail "test runs the package or set-up check: $ctest"
    else
        [[ " $configure " == *" -DZAKRUTNIK_BUILD_TESTS=OFF "* ]] || fail "run does not switch the tests off: $configure"
        [[ $configure != *ZAKRUTNIK_WERROR* ]] || fail "run changes the warnings setting"
        ! grep -q '^ctest ' "$log" || fail "run ran tests"
    fi
    if [ "$ccache" = yes ]; then
        [[ " $configure " == *" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "* ]] || fail "ccache is there but unused: $configure"
    else
        [[ " $configure " == *" -DCMAKE_CXX_COMPILER_LAUNCHER= "* ]] || fail "no ccache, but the launcher is not cleared: $configure"
    fi
done
echo "set-up script OK"
