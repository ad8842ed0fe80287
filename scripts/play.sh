#!/usr/bin/env bash
# Installs what is missing, builds the game and its generated assets, and starts it.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

build=${LUMIVOR_BUILD_DIR:-$LUMIVOR_ROOT/build}
lumivor_setup "$build"
cmake --build "$build" -j "$(lumivor_jobs)" --target lumivor lumivor-quiet
# The game opens assets/ relative to its working directory: the build folder holds the pack.
cd "$build"
exec ./lumivor
