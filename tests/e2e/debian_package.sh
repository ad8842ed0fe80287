#!/usr/bin/env bash
# `cpack -G DEB` builds lumivor_<version>_<arch>.deb holding the game and its desktop
# files, lintian finds no error in it, and the unpacked quiet program reaches the title.
# Usage: debian_package.sh <lumivor> <lumivor-quiet> <build folder>
set -uo pipefail
source "$(dirname "$0")/lib/title.sh"

build=$3
out=${E2E_OUTPUT_DIR:-$build/e2e-output}/package
mkdir -p "$out"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

(cd "$build" && cpack -G DEB -B "$stage/cpack") >"$out/cpack.log" 2>&1 || fail "cpack: $(tail -5 "$out/cpack.log")"
deb=$(find "$stage/cpack" -maxdepth 1 -name 'lumivor_1.0.0_*.deb' | head -n 1)
[ -n "$deb" ] || fail "no lumivor_1.0.0_<arch>.deb: $(ls "$stage/cpack")"
cp "$deb" "$out/"

dpkg-deb -c "$deb" >"$out/contents.txt" || fail "dpkg-deb -c"
for file in ./usr/games/lumivor ./usr/games/lumivor-quiet ./usr/share/games/lumivor/assets/credits.png \
    ./usr/share/applications/io.github.lumivor.Lumivor.desktop ./usr/share/icons/hicolor/48x48/apps/lumivor.png \
    ./usr/share/icons/hicolor/scalable/apps/lumivor.svg ./usr/share/metainfo/io.github.lumivor.Lumivor.metainfo.xml \
    ./usr/share/man/man6/lumivor.6.gz ./usr/share/doc/lumivor/copyright; do
    grep -q " $file\( \|$\)" "$out/contents.txt" || fail "the package lacks $file"
done
dpkg-deb -f "$deb" Depends | grep -q 'libsfml-graphics2.5' || fail "Depends is not computed from the programs: $(dpkg-deb -f "$deb" Depends)"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"

lintian --tag-display-limit 0 "$deb" >"$out/lintian.txt" 2>&1
if grep -q '^E: ' "$out/lintian.txt"; then
    fail "lintian errors: $(grep '^E: ' "$out/lintian.txt")"
fi

dpkg-deb -x "$deb" "$stage/root" || fail "dpkg-deb -x"
cd / || fail "cannot enter /"
reach_title "$stage/root/usr/games/lumivor-quiet" "$out"
