#!/usr/bin/env bash
# `cmake --install` into a scratch prefix puts every file in Debian's games layout, the
# desktop entry and metainfo validate, and the installed quiet program, started from /,
# finds its pack through its own path and reaches the title.
# Usage: installed.sh <lumivor> <lumivor-quiet> <build folder>
set -uo pipefail
source "$(dirname "$0")/lib/title.sh"

build=$3
out=${E2E_OUTPUT_DIR:-$build/e2e-output}/installed
mkdir -p "$out"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$out/install.log" 2>&1 ||
    fail "cmake --install failed: $(tail -5 "$out/install.log")"
root=$stage/usr

id=io.github.lumivor.Lumivor
expected=(
    games/lumivor games/lumivor-quiet
    share/games/lumivor/assets/lumivor-bg.png share/games/lumivor/assets/lumivor-icon.png
    share/games/lumivor/assets/2x/lumivor-bg.png share/games/lumivor/assets/2x/tree_planet.json
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml
    share/icons/hicolor/scalable/apps/lumivor.svg
    share/man/man6/lumivor.6.gz share/man/man6/lumivor-quiet.6.gz
    share/doc/lumivor/copyright share/doc/lumivor/changelog.gz
)
for size in 16 22 24 32 48 64 128 256 512; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/lumivor.png")
done
for file in "${expected[@]}"; do
    [ -e "$root/$file" ] || fail "not installed: $file"
done
# Only the game: no tests, benchmarks or generator.
extra=$(find "$root" -type f -name 'test_*' -o -type f -name assetgen -o -type f -name 'lumivor_bench')
[ -z "$extra" ] || fail "installed what a player does not need: $extra"

desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -q "^Exec=/usr/games/lumivor-quiet$" "$root/share/applications/$id.desktop" ||
    fail "the quiet action does not start /usr/games/lumivor-quiet"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" >"$out/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$out/appstream.log")"
man -l "$root/share/man/man6/lumivor.6.gz" >/dev/null 2>&1 || fail "the manual page does not format"

# From / there is no assets/ in the working directory: the pack comes from ../share.
cd / || fail "cannot enter /"
reach_title "$root/games/lumivor-quiet" "$out" 128
