#!/usr/bin/env bash
# Builds the Debian package from a finished build tree, as `cpack -G DEB` does
# for a user, and checks it the way Debian and software centres would:
# lintian, pedantic and informational tags included, finds nothing beyond the
# one tag named below, both programs carry Debian's hardening
# (hardening-check), the AppStream metadata validates with no overrides
# together with the desktop entry and icon it points at, the control fields
# name a maintainer with an address and the recommended helpers, and the
# unpacked tree holds what the program needs.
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

# The package lands in the scratch folder, and so does cpack's staging tree.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack could not build the package"; }
debs=("$work"/zakrutnik_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no zakrutnik_*.deb"
deb=${debs[0]}

# lintian: every tag counts, informational and pedantic ones too, but
#  - initial-upload-closes-no-bugs: the package is not uploaded to Debian's
#    archive, so there is no bug asking for it that its first entry could close;
# and, until they are dealt with, these informational ones:
#  - arch-dep-package-has-big-usr-share: the skin pictures; an
#    architecture-independent zakrutnik-data package would hold them;
#  - extra-license-file, package-contains-documentation-outside-usr-share-doc:
#    the licence and help page the program opens from its own folder;
#  - hardening-no-fortify-functions on zakrutnik-kod: none of its calls
#    has a buffer whose size the compiler knows, so none is fortified.
allowed='initial-upload-closes-no-bugs|arch-dep-package-has-big-usr-share|extra-license-file'
allowed+='|package-contains-documentation-outside-usr-share-doc|hardening-no-fortify-functions \[usr/bin/zakrutnik-kod\]'
lintian -I --pedantic --fail-on error --tag-display-limit 0 "$deb" \
    >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log" >&2; fail "lintian found faults in the package"; }
grep -E '^[EWIPX]: ' "$work/lintian.log" | grep -Ev "^[EWIPX]: zakrutnik: ($allowed)( |$)" && fail "lintian reported the tags above"

root=$work/root
# The program's id names its desktop entry, icon and metadata (ZAKRUTNIK_APP_ID).
id=org.example.zakrutnik
dpkg-deb -x "$deb" "$root"
field() { dpkg-deb -f "$deb" "$1"; }

# Both programs as dpkg-buildflags hardens a package: stack protector,
# fortified functions, read-only relocations bound at start, PIE. Not control
# flow protection: the linker marks a program for it only when every object
# is built for it, and Debian 12's C start-up files are not (its own /bin/ls
# fails that check too).
# zakrutnik-kod is built fortified too, but has no call the compiler could
# fortify (see above), which hardening-check cannot tell from a missing flag.
hardening_options=(--nocfprotection)
for exe in Zakrutnik zakrutnik-kod; do
    [ "$exe" = zakrutnik-kod ] && hardening_options+=(--nofortify)
    hardening-check "${hardening_options[@]}" "$root/usr/bin/$exe" >"$work/hardening.log" 2>&1 ||
        { cat "$work/hardening.log" >&2; fail "$exe is not hardened"; }
done

# Control fields.
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^@\>]+\>$ ]] || fail "Maintainer has no contact: $(field Maintainer)"
[[ ", $(field Recommends), " == *", xdg-utils, "* ]] || fail "xdg-utils is not recommended: $(field Recommends)"
[[ $(field Depends) == *libqt6widgets6* ]] || fail "the Qt libraries are not among the dependencies: $(field Depends)"
[[ $(field Version) == *-* ]] || fail "the version has no Debian revision: $(field Version)"

# Contents.
for f in usr/bin/Zakrutnik usr/bin/zakrutnik-kod \
         usr/share/man/man1/Zakrutnik.1.gz usr/share/man/man1/zakrutnik-kod.1.gz \
         usr/share/doc/zakrutnik/copyright usr/share/doc/zakrutnik/changelog.Debian.gz \
         usr/share/metainfo/$id.metainfo.xml usr/share/applications/$id.desktop \
         usr/share/icons/hicolor/scalable/apps/$id.svg \
         usr/share/Zakrutnik/Skin1.skn usr/share/Zakrutnik/Tipy.dat usr/share/Zakrutnik/Nápoveda.html; do
    [ -f "$root/$f" ] || fail "not in the package: $f"
done
[ -z "$(find "$root/usr/share/man" -name '*.[0-9]')" ] || fail "a manual page is not compressed"
head -1 "$root/usr/share/doc/zakrutnik/copyright" | grep -qx \
    'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
zcat "$root/usr/share/doc/zakrutnik/changelog.Debian.gz" | head -1 | grep -q "^zakrutnik ($(field Version)) " ||
    fail "the changelog's newest entry is not for $(field Version)"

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
