#!/usr/bin/env bash
# The Windows build, made on Debian: installs what is missing, builds the asset pack with the
# Linux generator, cross-builds SFML (once, cached by its archive's checksum), both programs
# and the tests with MinGW-w64, runs the Windows tests under Wine and a virtual display, and
# leaves Lumivor-<version>-win64.zip, Lumivor-<version>-win64-setup.exe and their SHA256SUMS
# in build-windows/.
# Extra arguments go to ctest (e.g. -R platform).
#   LUMIVOR_BUILD_DIR        the Linux build folder that makes the pack (default build/)
#   LUMIVOR_WINDOWS_BUILD_DIR  the Windows build folder (default build-windows/)
#   LUMIVOR_SFML_CACHE       where the SFML builds are kept (default ~/.cache/lumivor)
set -euo pipefail
LUMIVOR_PACKAGE_SET=windows
source "$(dirname "$0")/setup.sh"

host=${LUMIVOR_BUILD_DIR:-$LUMIVOR_ROOT/build}
build=${LUMIVOR_WINDOWS_BUILD_DIR:-$LUMIVOR_ROOT/build-windows}
started=$(date +%s)

# The pack and `lumivor --help` (for README.txt's keys) come from the Linux build.
lumivor_setup "$host"
cmake --build "$host" -j "$(lumivor_jobs)" --target assets lumivor

sfml_cache=()
[ -n "${LUMIVOR_SFML_CACHE:-}" ] && sfml_cache=(-DLUMIVOR_SFML_CACHE="$LUMIVOR_SFML_CACHE")
cmake -S "$LUMIVOR_ROOT" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$LUMIVOR_ROOT/cmake/windows/mingw-w64-x86_64.cmake" \
    -DLUMIVOR_HOST_BUILD_DIR="$host" "${sfml_cache[@]}"
cmake --build "$build" -j "$(lumivor_jobs)"

# One Wine prefix for the build's tests, made before they start so none races to create it.
export WINEPREFIX=$build/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" ALSOFT_DRIVERS=null
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix $WINEPREFIX"
    /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 || true
    /usr/lib/wine/wineserver -w
fi

cd "$build"
status=0
xvfb-run -a -s "$LUMIVOR_XVFB_ARGS" ctest --output-on-failure -j "$(lumivor_jobs)" "$@" || status=$?
/usr/lib/wine/wineserver -k 2>/dev/null || true
echo "Windows build and tests: $(( $(date +%s) - started )) s; packages in $build:"
ls -1 "$build"/Lumivor-*-win64.zip "$build"/Lumivor-*-win64-setup.exe "$build"/SHA256SUMS
exit "$status"
