#!/usr/bin/env bash
# Builds the Debian packages from a finished build tree, as `cpack -G DEB`
# does for a user (zakrutnik, and zakrutnik-data with the files that are the
# same on every architecture), and checks them the way Debian and software
# centres would: lintian, pedantic and informational tags included, finds
# nothing beyond the one tag named below and nothing is overridden, both
# programs carry Debian's hardening (hardening-check), the AppStream metadata
# validates with no overrides together with the desktop entry and icon it
# points at, the control fields name a maintainer with an address, the
# recommended helpers and the data of the same version, and the two packages
# unpacked together hold what the program needs: what an install of the
# build tree holds, no more and no less.
#
# Usage: package_test.sh BUILD_DIR   (everything built; cpack builds what is not)
set -euo pipefail

build=${1:?usage: package_test.sh BUILD_DIR}
for tool in lintian appstreamcli dpkg-deb dpkg-shlibdeps desktop-file-validate hardening-check; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool not found (bash scripts/zakrutnik.sh test installs it)"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The packages land in the scratch folder, and so does cpack's staging tree.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack could not build the packages"; }
one_deb() {
    local found=("$work"/$1)
    [ ${#found[@]} -eq 1 ] && [ -f "${found[0]}" ] || fail "cpack made no $1"
    echo "${found[0]}"
}
deb=$(one_deb 'zakrutnik_*.deb')
data_deb=$(one_deb 'zakrutnik-data_*_all.deb')
[ "$(find "$work" -maxdepth 1 -name '*.deb' | wc -l)" -eq 2 ] || fail "cpack made other packages: $(ls "$work"/*.deb)"

# lintian: every tag counts, informational and pedantic ones too, but
# initial-upload-closes-no-bugs: the packages are not uploaded to Debian's
# archive, so there is no bug asking for them that their first entry could
# close. The one tag the package overrides, with its reason in the overrides
# file, is hardening-no-fortify-functions on zakrutnik-kod, which has no call
# that fortification could check (packaging/lintian-overrides); an override
# no longer needed is a tag of its own (unused-override).
# lintian leaves temporary files of its own (mldbm-elf-*) behind in TMPDIR.
TMPDIR="$work" lintian -I --pedantic --show-overrides --fail-on error --tag-display-limit 0 "$deb" "$data_deb" \
    >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log" >&2; fail "lintian found faults in the packages"; }
grep -E '^[EWIPXO]: ' "$work/lintian.log" |
    grep -Ev '^[EWIPX]: zakrutnik(-data)?: initial-upload-closes-no-bugs( |$)' |
    grep -Evx 'O: zakrutnik: hardening-no-fortify-functions \[usr/bin/zakrutnik-kod\]' &&
    fail "lintian reported the tags above"

# Each package unpacked alone, and both together as they are installed.
root=$work/root
for package in "$deb" "$data_deb"; do
    dpkg-deb -x "$package" "$work/$(dpkg-deb -f "$package" Package)"
    dpkg-deb -x "$package" "$root"
done
# Only the program's package overrides lintian, and only with a reason for each override.
[ "$(cd "$root/usr/share/lintian/overrides" && ls)" = zakrutnik ] ||
    fail "lintian overrides other than zakrutnik's: $(ls "$root/usr/share/lintian/overrides")"
awk '!/^(#|$)/ && prev !~ /^#/ { bad = 1; print "no reason above: " $0 } { prev = $0 } END { exit bad }' \
    "$root/usr/share/lintian/overrides/zakrutnik" >&2 || fail "a lintian override has no reason"
# The program's id names its desktop entry, icon and metadata (ZAKRUTNIK_APP_ID).
id=org.example.zakrutnik
field() { dpkg-deb -f "${2:-$deb}" "$1"; }

# Both programs as dpkg-buildflags hardens a package: stack protector,
# fortified functions, read-only relocations bound at start, PIE.
# Not control flow protection: every object is compiled with
# -fcf-protection, but the linker marks a program for it only when all its
# objects are, and Debian 12's C start-up files (Scrt1.o, crti.o, crtn.o) are
# not: ld -z cet-report=warning names them for a one-line C program too, and
# Debian's own /usr/bin/ls fails this check.
# Nor fortified functions for zakrutnik-kod, which has no call that
# fortification can check (the reason in packaging/lintian-overrides): built
# with the same flags, it has no _chk call for hardening-check to find.
for exe in Zakrutnik zakrutnik-kod; do
    options=(--nocfprotection)
    [ "$exe" = zakrutnik-kod ] && options+=(--nofortify)
    hardening-check "${options[@]}" "$root/usr/bin/$exe" >"$work/hardening.log" 2>&1 ||
        { cat "$work/hardening.log" >&2; fail "$exe is not hardened"; }
done

# Control fields.
for package in "$deb" "$data_deb"; do
    [[ $(field Maintainer "$package") =~ ^[^\<]+\ \<[^@\>]+@[^@\>]+\>$ ]] ||
        fail "Maintainer has no contact: $(field Maintainer "$package")"
    [[ $(field Version "$package") == *-* ]] || fail "the version has no Debian revision: $(field Version "$package")"
done
[[ ", $(field Recommends), " == *", xdg-utils, "* ]] || fail "xdg-utils is not recommended: $(field Recommends)"
[[ $(field Depends) == *libqt6widgets6* ]] || fail "the Qt libraries are not among the dependencies: $(field Depends)"
[[ ", $(field Depends), " == *", zakrutnik-data (= $(field Version)), "* ]] ||
    fail "the program does not depend on the data of its version: $(field Depends)"
[ "$(field Architecture "$data_deb")" = all ] || fail "zakrutnik-data is for $(field Architecture "$data_deb")"
[ "$(field Version "$data_deb")" = "$(field Version)" ] || fail "the packages' versions differ"
[ -z "$(field Depends "$data_deb")" ] || fail "zakrutnik-data depends on $(field Depends "$data_deb")"

# Contents: which package holds what. The skins and tips are the data; the
# help page and the licence (the copyright file) are where the installed
# program looks for them (app/AppPaths).
in_package() {
    local package=$1; shift
    for f; do [ -f "$work/$package/$f" ] || fail "not in $package: $f"; done
}
in_package zakrutnik usr/bin/Zakrutnik usr/bin/zakrutnik-kod \
    usr/share/man/man1/Zakrutnik.1.gz usr/share/man/man1/zakrutnik-kod.1.gz \
    usr/share/doc/zakrutnik/copyright usr/share/doc/zakrutnik/changelog.Debian.gz \
    usr/share/doc/zakrutnik/napoveda.html usr/share/doc-base/zakrutnik.zakrutnik \
    usr/share/metainfo/$id.metainfo.xml usr/share/applications/$id.desktop \
    usr/share/icons/hicolor/scalable/apps/$id.svg
in_package zakrutnik-data usr/share/Zakrutnik/Skin{1..9}.skn usr/share/Zakrutnik/Tipy.dat \
    usr/share/doc/zakrutnik-data/copyright usr/share/doc/zakrutnik-data/changelog.Debian.gz
[ -z "$(find "$root/usr/share/man" -name '*.[0-9]')" ] || fail "a manual page is not compressed"
for doc in zakrutnik zakrutnik-data; do
    head -1 "$root/usr/share/doc/$doc/copyright" | grep -qx \
        'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "$doc's copyright file is not in the machine-readable format"
    zcat "$root/usr/share/doc/$doc/changelog.Debian.gz" | head -1 | grep -q "^zakrutnik ($(field Version)) " ||
        fail "$doc's changelog's newest entry is not for $(field Version)"
done
grep -qx 'Files: /usr/share/doc/zakrutnik/napoveda.html' "$root/usr/share/doc-base/zakrutnik.zakrutnik" ||
    fail "doc-base does not register the help page"

# Nothing an install puts in place is left out of both packages, nor is
# anything packed that an install does not make.
cmake --install "$build" --prefix "$work/installed/usr" >/dev/null
listing() { (cd "$1" && find . ! -type d | LC_ALL=C sort); }
diff <(listing "$work/installed") <(listing "$root") >"$work/contents.diff" ||
    { cat "$work/contents.diff" >&2; fail "the packages and an install differ (< install only, > packages only)"; }

# Both manual pages render without a complaint from groff.
for page in Zakrutnik zakrutnik-kod; do
    said=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$said" ] || fail "man $page: $said"
done

# AppStream: the metadata alone, then with the desktop entry and icon beside
# it, pedantic hints included. Its id is the desktop file's name, which the
# Wayland app id also carries. --no-net: the homepage and screenshot are
# configured addresses that need not be reachable from a build machine.
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
appstream_options=(--no-net --pedantic)
appstreamcli validate "${appstream_options[@]}" "$metainfo" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log" >&2; fail "appstreamcli does not accept the metadata"; }
appstreamcli validate-tree "${appstream_options[@]}" "$root" >"$work/appstream-tree.log" 2>&1 ||
    { cat "$work/appstream-tree.log" >&2; fail "appstreamcli does not accept the installed tree"; }
# Not even a pedantic hint.
! grep -E '^[EWIP]: ' "$work/appstream.log" "$work/appstream-tree.log" || fail "appstreamcli has the remarks above"
for lang in '' sk; do
    if [ -z "$lang" ]; then pattern='<summary>[^<]+</summary>'; else pattern="<summary xml:lang=\"$lang\">[^<]+</summary>"; fi
    grep -qE "$pattern" "$metainfo" || fail "no summary for '${lang:-en}'"
done
grep -qE '<image[^>]*>https://[^<]+</image>' "$metainfo" || fail "no screenshot"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metadata does not point at $id.desktop"
# Software centres and desktops carry over what users tied to the old name.
grep -q '<id>zakrutnik.desktop</id>' "$metainfo" || fail "the metadata does not provide the old desktop entry's name"
said=$(desktop-file-validate "$root/usr/share/applications/$id.desktop" 2>&1) && [ -z "$said" ] ||
    fail "the desktop entry does not validate cleanly: $said"

echo "package OK: $(basename "$deb")"
