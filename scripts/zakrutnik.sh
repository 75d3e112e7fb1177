#!/usr/bin/env bash
# Sets up a Debian machine for Zakrutnik, builds it, then runs the program
# ("run") or every test ("test"). Safe to run again: it installs only what is
# missing and rebuilds only what changed.
set -euo pipefail

mode=${1:-run}
case "$mode" in run | test) ;; *) echo "usage: $0 run|test" >&2; exit 2 ;; esac

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"

# fonts-wine gives the Tahoma face; fonts-symbola draws the symbols that stand
# for control codes in the text box (few other fonts have them); the Qt
# translations put the standard dialogs in the user's language; clang and its
# run-time libraries build the fuzz targets (.ci/run); libqoi-dev is the QOI
# format's reference codec, which the tests and the QOI fuzz target compare
# the program's picture decoder with. The rest serve the
# install test, the icons, the Debian package (dpkg-dev for cpack's library
# dependencies), the printing tests and window checks under a virtual display.
packages=(cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev fonts-wine fonts-symbola
          qt6-translations-l10n
          libgtest-dev libgmock-dev googletest libbenchmark-dev libqoi-dev
          clang libclang-rt-dev
          desktop-file-utils poppler-utils librsvg2-bin dpkg-dev xvfb)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)"

if [ "$mode" = run ]; then
    exec "$build/bin/Zakrutnik"
fi
cd "$build"
# The window tests need no display.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
