#!/usr/bin/env bash
# `package_source` makes lumivor-<version>.tar.gz: the last commit's files, nothing of the
# working or build folders, every time stamp the commit's, and a SOURCE_DATE_EPOCH file
# holding it. Unpacked where there is no .git, with a git that always fails first on PATH,
# it configures, builds the game and the resources module's tests (the pack readers), which
# pass, and its .debs carry the commit's time in every member: the date travelled.
# Usage: source_release.sh <lumivor> <lumivor-quiet> <build folder>
set -uo pipefail
source "$(dirname "$0")/lib/title.sh"

build=$(cd "$3" && pwd)
out=${E2E_OUTPUT_DIR:-$build/e2e-output}/source-release
mkdir -p "$out"
sources=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
version=$("$2" --version | head -n 1 | cut -d' ' -f2)
# Under the build folder, so removing the build folder removes it; it compiles afresh (its paths differ).
work=$build/source-release-check
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

cmake --build "$build" --target package_source >"$out/package_source.log" 2>&1 ||
    fail "package_source: $(tail -5 "$out/package_source.log")"
tarball=$build/lumivor-$version.tar.gz
[ -f "$tarball" ] || fail "no lumivor-$version.tar.gz: $(ls "$build"/*.tar.gz 2>/dev/null)"
[ ! -e "$build/lumivor-$version-Source.tar.gz" ] || fail "a -Source tarball was made too"

epoch=$(git -C "$sources" log -1 --format=%ct)
# The members: the committed files and SOURCE_DATE_EPOCH, under lumivor-<version>/.
tar -tzf "$tarball" | grep -v '/$' | sort >"$out/members.txt"
{ git -C "$sources" ls-tree -r --name-only HEAD; echo SOURCE_DATE_EPOCH; } | sed "s|^|lumivor-$version/|" | sort >"$out/committed.txt"
diff "$out/committed.txt" "$out/members.txt" >"$out/members.diff" ||
    fail "the tarball is not the last commit's files: $(head -5 "$out/members.diff")"
other_times=$(tar -tvzf "$tarball" --full-time --utc | awk -v t="$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')" '$4" "$5 != t' | head -3)
[ -z "$other_times" ] || fail "members not stamped with the commit's time ($epoch): $other_times"

tar -xzf "$tarball" -C "$work" || fail "cannot unpack $tarball"
release=$work/lumivor-$version
[ ! -e "$release/.git" ] || fail "the release holds .git"
[ "$(cat "$release/SOURCE_DATE_EPOCH")" = "$epoch" ] || fail "SOURCE_DATE_EPOCH holds '$(cat "$release/SOURCE_DATE_EPOCH")', not $epoch"

# No git to ask and nothing to download: a git that fails stands first on PATH.
mkdir -p "$work/no-git"
printf '#!/bin/sh\necho "git called: $*" >>"%s"\nexit 1\n' "$out/git-calls.txt" >"$work/no-git/git"
chmod +x "$work/no-git/git"
rm -f "$out/git-calls.txt"
offline() { env -u SOURCE_DATE_EPOCH PATH="$work/no-git:$PATH" GIT_CEILING_DIRECTORIES="$work" "$@"; }

release_build=$release/build
# CPack's install step then builds only what it installs (built below), not every test.
offline cmake -S "$release" -B "$release_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMIVOR_BUILD_BENCH=OFF \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
    >"$out/configure.log" 2>&1 || fail "configuring the release: $(tail -5 "$out/configure.log")"
offline cmake --build "$release_build" -j 2 --target lumivor lumivor-quiet lumivor_install_files test_resources \
    >"$out/build.log" 2>&1 || fail "building the release: $(tail -5 "$out/build.log")"
(cd "$release_build" && ./tests/test_resources --gtest_brief=1) >"$out/test_resources.log" 2>&1 ||
    fail "the resources tests of the release: $(grep -E '^\[  FAILED' "$out/test_resources.log" | head -5)"
grep -q '^\[  PASSED  \]' "$out/test_resources.log" || fail "test_resources ran no test"
[ "$("$release_build/lumivor" --version | head -n 1)" = "Lumivor $version" ] || fail "the release's game is not version $version"

# The game's package alone: the pack's takes minutes to compress and is stamped the same way.
(cd "$release_build" && offline cpack -G DEB -D CPACK_COMPONENTS_ALL=game -B "$work/debs") >"$out/cpack.log" 2>&1 ||
    fail "cpack in the release: $(tail -5 "$out/cpack.log")"
[ ! -s "$out/git-calls.txt" ] || fail "the release's build asked git: $(head -3 "$out/git-calls.txt")"
for deb in "lumivor_${version}_$(dpkg --print-architecture).deb"; do
    [ -f "$work/debs/$deb" ] || fail "the release packed no $deb: $(ls "$work/debs")"
    # Every file of the package, and the package's own members, carry the commit's time.
    newer=$(dpkg-deb --fsys-tarfile "$work/debs/$deb" | tar -tv --full-time --utc |
        awk -v t="$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')" '$4" "$5 != t' | head -3)
    [ -z "$newer" ] || fail "$deb holds files not stamped $epoch: $newer"
    TZ=UTC LC_ALL=C ar tv "$work/debs/$deb" | grep -v -q "$(LC_ALL=C date -u -d "@$epoch" '+%b %e %H:%M %Y')" &&
        fail "$deb's members are not stamped $epoch: $(TZ=UTC ar tv "$work/debs/$deb")"
    echo "$deb from the release: every time stamp is the commit's ($epoch)"
done
echo "lumivor-$version.tar.gz: the commit's files at its time, built without git, test_resources passed"
