#!/usr/bin/env bash
# Installs what is missing, builds the game and its generated assets, and starts it.
set -euo pipefail
LUMIVOR_PACKAGE_SET=play
source "$(dirname "$0")/setup.sh"

build=${LUMIVOR_BUILD_DIR:-$LUMIVOR_ROOT/build}
lumivor_setup "$build"
# lumivor_install_files: what `cmake --install` copies, so a user can install from this folder.
cmake --build "$build" -j "$(lumivor_jobs)" --target lumivor lumivor-quiet lumivor_install_files
# The game finds the pack beside itself in the build folder.
exec "$build/lumivor" "$@"
