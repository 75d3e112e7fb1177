#!/usr/bin/env bash
# Sets up a Debian machine for Zakrutnik, builds it, then runs the program
# ("run") or every test ("test"). Safe to run again: it installs only what is
# missing and rebuilds only what changed.
set -euo pipefail

mode=${1:-run}
case "$mode" in run | test) ;; *) echo "usage: $0 run|test" >&2; exit 2 ;; esac

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"

# What building and running need: the compiler and Qt; fonts-wine gives the
# Tahoma face; fonts-symbola draws the symbols that stand for control codes in
# the text box (few other fonts have them); the Qt translations put the
# standard dialogs in the user's language; qt6-wayland gives a native window
# on a Wayland desktop; xdg-utils opens the help page; libacl1-dev and
# libattr1-dev let a saved file keep its ACL and extended attributes.
run_packages=(cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
              fonts-wine fonts-symbola qt6-translations-l10n qt6-wayland xdg-utils
              libacl1-dev libattr1-dev)
# What only the tests need: the test and benchmark libraries; clang and its
# run-time libraries for the fuzz targets (.ci/run); the QOI reference decoder;
# desktop-file-utils, dpkg-dev (cpack's library dependencies), lintian,
# appstream and devscripts (hardening-check) for the install and package
# tests; librsvg2-bin for the icons;
# poppler-utils for the printing tests; weston for the Wayland start-up test;
# xvfb and xauth for window checks under a virtual display; dbus, at-spi2-core,
# python3-gi, gir1.2-atspi-2.0 and xdotool for the screen reader's view of the
# text box; libenca-dev and
# libuchardet-dev for the character-set benchmark, which weighs them against
# the program's own rule.
test_packages=(libgtest-dev libgmock-dev googletest libbenchmark-dev libenca-dev libuchardet-dev
               clang libclang-rt-dev libqoi-dev
               desktop-file-utils dpkg-dev lintian appstream devscripts librsvg2-bin
               poppler-utils weston xvfb xauth dbus at-spi2-core python3-gi gir1.2-atspi-2.0 xdotool)
packages=("${run_packages[@]}")
[ "$mode" = run ] || packages+=("${test_packages[@]}")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    # As root apt-get runs as it is; otherwise through sudo, with the
    # environment variable as an argument, since sudo drops the caller's.
    as_root=(env DEBIAN_FRONTEND=noninteractive)
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "$0: these packages are missing: ${missing[*]}" >&2
            echo "Installing them needs root, and sudo is not installed. Run this script as root" >&2
            echo "(su -c 'bash $0 $mode'), or install them as root and run it again." >&2
            exit 1
        fi
        as_root=(sudo "${as_root[@]}")
    fi
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# `run` builds the program alone: the tests, fuzz targets and the skin
# generator need the test packages and take most of the build. The choice is
# passed both ways, since the build folder remembers the last one. The tests
# build with warnings as errors, as CI does; `run` leaves the build folder's
# choice as it is (off in a new one).
options=(-DCMAKE_BUILD_TYPE=Release)
if [ "$mode" = run ]; then
    options+=(-DZAKRUTNIK_BUILD_TESTS=OFF)
else
    options+=(-DZAKRUTNIK_BUILD_TESTS=ON -DZAKRUTNIK_WERROR=ON)
fi
# ccache, when installed, makes a rebuild after switching modes or branches
# quick; an empty launcher undoes an earlier choice once it is gone.
if command -v ccache >/dev/null; then
    options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
else
    options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=)
fi
cmake -S "$root" -B "$build" "${options[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"

if [ "$mode" = run ]; then
    exec "$build/bin/Zakrutnik"
fi
cd "$build"
# The window tests need no display. The Debian package check (cpack and
# lintian, a minute of its own) and the check of `run` on a machine without
# the test packages (a whole build of its own) are CI's next step:
# ctest -L 'package|setup'.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" -LE 'package|setup'
