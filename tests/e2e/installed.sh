#!/usr/bin/env bash
# `cmake --install` by a plain user from a read-only copy of the build folder (as when root
# built it) puts every file in Debian's games layout under the prefix and nowhere else; the
# programs are installed as built, not stripped; the desktop entry and metainfo validate and
# carry the project's version; the installed quiet program, started from /, finds its pack
# through its own path and reaches the title.
# Usage: installed.sh <lumivor> <lumivor-quiet> <build folder>
set -uo pipefail
source "$(dirname "$0")/lib/title.sh"
source "$(dirname "$0")/lib/read_only_build.sh"

build=$(cd "$3" && pwd)
out=${E2E_OUTPUT_DIR:-$build/e2e-output}/installed
mkdir -p "$out"
stage=$(mktemp -d)
trap 'chmod -R u+w "$stage"; rm -rf "$stage"' EXIT
chmod 755 "$stage"

read_only_build_copy "$build" "$stage"
prefix=$stage/home/.local
mkdir -p "$prefix"
as_plain_user_owning "$stage/home"
as_plain_user env HOME="$stage/home" cmake --install "$copy" --prefix "$prefix" >"$out/install.log" 2>&1 ||
    fail "cmake --install as $plain_user from a read-only build folder failed: $(tail -5 "$out/install.log")"
grep -q "is not writable: no install_manifest.txt" "$out/install.log" || fail "the read-only folder was not noticed"

id=io.github.lumivor.Lumivor
expected=(
    games/lumivor games/lumivor-quiet
    share/games/lumivor/assets/lumivor-bg.png share/games/lumivor/assets/lumivor-icon.png
    share/games/lumivor/assets/2x/lumivor-bg.png share/games/lumivor/assets/2x/tree_planet.json
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml
    share/icons/hicolor/scalable/apps/lumivor.svg
    share/man/man6/lumivor.6.gz share/man/man6/lumivor-quiet.6.gz
    share/doc/lumivor/copyright share/doc/lumivor/changelog.gz
    share/doc/lumivor-data/copyright share/doc/lumivor-data/changelog.gz
)
for size in 16 22 24 32 48 64 128 256 512; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/lumivor.png")
done
for file in "${expected[@]}"; do
    [ -e "$prefix/$file" ] || fail "not installed: $file"
done
# Only the game: no tests, benchmarks or generator, and nothing beside the prefix.
extra=$(find "$prefix" -type f -name 'test_*' -o -type f -name assetgen -o -type f -name 'lumivor_bench')
[ -z "$extra" ] || fail "installed what a player does not need: $extra"
# The install copies the programs as built: stripping is left to the packager (dh_strip).
for program in lumivor lumivor-quiet; do
    cmp -s "$prefix/games/$program" "$build/$program" || fail "the installed $program is not the program as built"
done
outside=$(find "$stage/home" -mindepth 1 -maxdepth 1 ! -name .local)
[ -z "$outside" ] || fail "the install wrote beside the prefix: $outside"

desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -q "^Exec=$prefix/games/lumivor$" "$desktop" || fail "the entry does not start $prefix/games/lumivor: $(grep ^Exec= "$desktop")"
grep -q "^Exec=$prefix/games/lumivor-quiet$" "$desktop" || fail "the quiet action does not start $prefix/games/lumivor-quiet"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$out/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$out/appstream.log")"
man -l "$prefix/share/man/man6/lumivor.6.gz" >/dev/null 2>&1 || fail "the manual page does not format"

# The version written in the manual page, metainfo and changelog is the programs' own.
version=$("$prefix/games/lumivor-quiet" --version | head -n 1 | cut -d' ' -f2)
[ -n "$version" ] || fail "no version from --version"
zcat "$prefix/share/man/man6/lumivor.6.gz" | grep -q "^\.TH LUMIVOR 6 .* \"Lumivor $version\"" ||
    fail "the manual page does not say Lumivor $version: $(zcat "$prefix/share/man/man6/lumivor.6.gz" | head -n 1)"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metainfo has no release $version"
[ "$(zcat "$prefix/share/doc/lumivor/changelog.gz" | head -n 1 | cut -d' ' -f2)" = "($version)" ] ||
    fail "the changelog does not start with $version"
! grep -rq "@PROJECT_VERSION@\|@LUMIVOR_" "$prefix/share/metainfo" "$prefix/share/applications" ||
    fail "a placeholder was left in an installed file"

# From / there is no assets/ in the working directory: the pack comes from ../share.
cd / || fail "cannot enter /"
reach_title "$prefix/games/lumivor-quiet" "$out" 128
# A dock groups the window with its launcher by this class.
class=$(grep -o '"[^"]*"$' "$out/lumivor-quiet.wm_class" | tr -d '"')
[ "$(grep '^StartupWMClass=' "$desktop")" = "StartupWMClass=$class" ] ||
    fail "StartupWMClass is not the window's class '$class': $(grep StartupWMClass "$desktop")"
