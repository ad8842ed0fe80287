#!/usr/bin/env bash
# `cpack -G DEB` makes lumivor_<version>_<arch>.deb (programs, menu, icons, manual page) and
# lumivor-data_<version>_all.deb (the pack). A second build of the same sources in another
# folder packs the same bytes; lintian finds no error or warning in either; the programs carry
# Debian's hardening and no build path; unpacked together, the quiet program reaches the title.
# Usage: debian_package.sh <lumivor> <lumivor-quiet> <build folder>
set -uo pipefail
source "$(dirname "$0")/lib/title.sh"

build=$(cd "$3" && pwd)
out=${E2E_OUTPUT_DIR:-$build/e2e-output}/package
mkdir -p "$out"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
sources=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
version=$("$2" --version | head -n 1 | cut -d' ' -f2)

# pack <build folder> <output folder>: the two packages of that build.
pack() {
    (cd "$1" && cpack -G DEB -B "$2") >"$out/cpack-$(basename "$2").log" 2>&1 ||
        fail "cpack in $1: $(tail -5 "$out/cpack-$(basename "$2").log")"
}

pack "$build" "$stage/first"
# The same sources, another folder: only what the packages hold is built.
second=$stage/second-build
cmake -S "$sources" -B "$second" -DCMAKE_BUILD_TYPE="$build_type" -DLUMIVOR_BUILD_TESTS=OFF \
    -DLUMIVOR_BUILD_BENCH=OFF >"$out/second-build.log" 2>&1 || fail "configuring $second: $(tail -5 "$out/second-build.log")"
cmake --build "$second" -j 2 --target lumivor_install_files >>"$out/second-build.log" 2>&1 ||
    fail "building $second: $(tail -5 "$out/second-build.log")"
pack "$second" "$stage/second"

game=lumivor_${version}_$(dpkg --print-architecture).deb
data=lumivor-data_${version}_all.deb
for deb in "$game" "$data"; do
    [ -f "$stage/first/$deb" ] || fail "no $deb: $(ls "$stage/first")"
    cp "$stage/first/$deb" "$out/"
    first_sum=$(sha256sum <"$stage/first/$deb")
    second_sum=$(sha256sum <"$stage/second/$deb")
    if [ "$first_sum" != "$second_sum" ]; then
        dpkg-deb -c "$stage/first/$deb" >"$out/first-contents.txt"
        dpkg-deb -c "$stage/second/$deb" >"$out/second-contents.txt"
        fail "$deb differs between $build and $second: $(diff "$out/first-contents.txt" "$out/second-contents.txt" | head -5)"
    fi
    echo "$deb: the same bytes from both folders (${first_sum%% *})"

    lintian --tag-display-limit 0 "$stage/first/$deb" >"$out/lintian-$deb.txt" 2>&1
    if grep -Eq '^(E|W): ' "$out/lintian-$deb.txt"; then
        fail "lintian on $deb: $(grep -E '^(E|W): ' "$out/lintian-$deb.txt")"
    fi
done

# What goes where, and the dependency between them.
dpkg-deb -c "$stage/first/$game" >"$out/game-contents.txt" || fail "dpkg-deb -c $game"
dpkg-deb -c "$stage/first/$data" >"$out/data-contents.txt" || fail "dpkg-deb -c $data"
has() { grep -q " \./usr/$2\( \|$\)" "$out/$1-contents.txt" || fail "the $1 package lacks /usr/$2"; }
for file in games/lumivor games/lumivor-quiet share/applications/io.github.lumivor.Lumivor.desktop \
    share/icons/hicolor/48x48/apps/lumivor.png share/icons/hicolor/scalable/apps/lumivor.svg \
    share/metainfo/io.github.lumivor.Lumivor.metainfo.xml share/man/man6/lumivor.6.gz \
    share/doc/lumivor/copyright share/doc/lumivor/changelog.gz; do
    has game "$file"
done
for file in share/games/lumivor/assets/credits.png share/doc/lumivor-data/copyright share/doc/lumivor-data/changelog.gz; do
    has data "$file"
done
! grep -q '/assets/' "$out/game-contents.txt" || fail "the game package holds pack files"
! grep -q ' \./usr/games/' "$out/data-contents.txt" || fail "the data package holds programs"
field() { dpkg-deb -f "$stage/first/$1" "$2"; }
field "$game" Depends | grep -q "lumivor-data (= $version)" || fail "lumivor does not depend on lumivor-data (= $version): $(field "$game" Depends)"
field "$game" Depends | grep -q 'libsfml-graphics2.5' || fail "Depends is not computed from the programs: $(field "$game" Depends)"
[ "$(field "$data" Architecture)" = all ] || fail "lumivor-data is not Architecture: all"
[ -z "$(field "$data" Depends)" ] || fail "lumivor-data depends on $(field "$data" Depends)"
[ "$(field "$data" Multi-Arch)" = foreign ] || fail "lumivor-data is not Multi-Arch: foreign: '$(field "$data" Multi-Arch)'"
for deb in "$game" "$data"; do
    [ "$(field "$deb" Section)" = games ] || fail "$deb: section is not games"
done

root=$stage/root
dpkg-deb -x "$stage/first/$game" "$root" && dpkg-deb -x "$stage/first/$data" "$root" || fail "dpkg-deb -x"
# Each copyright file carries the font terms for the glyphs in the pictures, as its own
# License paragraph that the pictures' Files paragraph names; no pointer to another package.
for package in lumivor lumivor-data; do
    copyright=$root/usr/share/doc/$package/copyright
    grep -q '^License: Zlib and Bitstream-Vera$' "$copyright" || fail "$package: no Files paragraph under Bitstream-Vera"
    grep -q '^License: Bitstream-Vera$' "$copyright" || fail "$package: no Bitstream-Vera licence paragraph"
    grep -q '^ Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved.' "$copyright" &&
        grep -q '^ be included in all copies of one or more of the Font Software typefaces.$' "$copyright" ||
        fail "$package: the Bitstream Vera terms are not in its copyright file"
    ! grep -q 'fonts-dejavu-core/copyright' "$copyright" || fail "$package: copyright still points at fonts-dejavu-core"
done
# Debian's hardening, stripped, and not a trace of either build folder.
for program in lumivor lumivor-quiet; do
    file=$root/usr/games/$program
    imports=$(readelf --dyn-syms --wide "$file")
    grep -q ' __stack_chk_fail' <<<"$imports" || fail "$program: no stack protector (__stack_chk_fail)"
    grep -Eq ' __[a-z_]+_chk(@| )' <<<"$imports" || fail "$program: no fortified functions (__*_chk)"
    readelf --dynamic "$file" | grep -Eq 'BIND_NOW|FLAGS_1.* NOW' || fail "$program: not linked with -z now"
    readelf --program-headers "$file" | grep -q GNU_RELRO || fail "$program: no RELRO"
    readelf --file-header "$file" | grep -q 'DYN (Position-Independent Executable' || fail "$program: not position-independent"
    ! readelf --sections --wide "$file" | grep -Eq ' \.(comment|debug_info|symtab) ' || fail "$program is not stripped of .comment, debug and symbols"
    for folder in "$sources" "$build" "$second"; do
        ! grep -aqF "$folder" "$file" || fail "$program holds the path $folder"
    done
done
echo "the programs are hardened (stack protector, fortify, BIND_NOW, RELRO, PIE), stripped and free of build paths"

# Stripping is the package step's: DEB_BUILD_OPTIONS=nostrip packs the programs as built.
(cd "$build" && DEB_BUILD_OPTIONS=nostrip cpack -G DEB -D CPACK_COMPONENTS_ALL=game -B "$stage/nostrip") \
    >"$out/cpack-nostrip.log" 2>&1 || fail "cpack with nostrip: $(tail -5 "$out/cpack-nostrip.log")"
dpkg-deb -x "$stage/nostrip/$game" "$stage/nostrip-root" || fail "dpkg-deb -x (nostrip)"
readelf --sections --wide "$stage/nostrip-root/usr/games/lumivor" | grep -q ' \.symtab ' ||
    fail "with DEB_BUILD_OPTIONS=nostrip the packaged lumivor has no symbols"

cd / || fail "cannot enter /"
reach_title "$root/usr/games/lumivor-quiet" "$out"
