#!/usr/bin/env bash
# Two checkouts, one commit, the same packages: the tracked and new files of this checkout
# are copied to another path (with no .git, and SOURCE_DATE_EPOCH holding this checkout's
# last commit time, as a source release carries it), built there for Windows with the same
# SFML cache and asset pack, and only the two programs and the packages are made. The zip
# and the installer must be byte-identical to this build's, and SHA256SUMS name them.
# Usage: reproducible.sh <zip> <installer> <build folder>
set -uo pipefail
zip=$1
installer=$2
build=$(cd "$3" && pwd)
source "$(dirname "$0")/lib/wine.sh"
source "$(dirname "$0")/lib/epoch.sh"
wine_test_output reproducible

cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
sources=$(cache CMAKE_HOME_DIRECTORY)
# Under the build folder, so removing the build folder removes it; it compiles afresh (its paths differ).
second=$build/reproducible-checkout
rm -rf "$second"
trap 'rm -rf "$second"' EXIT
mkdir -p "$second/src"

(cd "$sources" && git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -) |
    tar -x -C "$second/src" || fail "cannot copy the checkout $sources"
epoch=$(source_date_epoch "$sources")
[[ $epoch =~ ^[0-9]+$ ]] || fail "no commit time for $sources: $epoch"
echo "$epoch" >"$second/src/SOURCE_DATE_EPOCH"

started=$(date +%s)
cmake -S "$second/src" -B "$second/build" -DCMAKE_BUILD_TYPE="$(cache CMAKE_BUILD_TYPE)" \
    -DCMAKE_TOOLCHAIN_FILE="$second/src/cmake/windows/mingw-w64-x86_64.cmake" \
    -DLUMIVOR_HOST_BUILD_DIR="$(cache LUMIVOR_HOST_BUILD_DIR)" -DLUMIVOR_SFML_CACHE="$(cache LUMIVOR_SFML_CACHE)" \
    -DLUMIVOR_BUILD_TESTS=OFF >"$out/configure.log" 2>&1 || fail "configuring the second checkout: $(tail -5 "$out/configure.log")"
cmake --build "$second/build" -j 2 --target windows_package >"$out/build.log" 2>&1 ||
    fail "building the second checkout: $(tail -5 "$out/build.log")"
echo "second checkout built and packed in $(($(date +%s) - started)) s"

for package in "$zip" "$installer"; do
    name=$(basename "$package")
    other=$second/build/$name
    [ -f "$other" ] || fail "the second checkout made no $name"
    if ! cmp -s "$package" "$other"; then
        cp "$other" "$out/second-$name"
        if [[ $name == *.zip ]]; then
            zipinfo -l "$package" >"$out/first-zip.txt"
            zipinfo -l "$other" >"$out/second-zip.txt"
            fail "$name differs between the two checkouts: $(diff "$out/first-zip.txt" "$out/second-zip.txt" | head -6)"
        fi
        fail "$name differs between the two checkouts (the second is in $out): $(cmp "$package" "$other" | head -1)"
    fi
    grep -qx "$(sha256sum <"$package" | cut -d' ' -f1)  $name" "$build/SHA256SUMS" ||
        fail "SHA256SUMS does not hold $name's checksum: $(cat "$build/SHA256SUMS")"
    echo "$name: the same bytes from both checkouts ($(sha256sum <"$package" | cut -c1-16))"
done
