#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under a virtual display.
# Extra arguments go to ctest (e.g. ./scripts/test.sh -R resources, or -LE e2e).
set -euo pipefail
source "$(dirname "$0")/setup.sh"

build=${LUMIVOR_BUILD_DIR:-$LUMIVOR_ROOT/build}
lumivor_setup "$build"
cmake --build "$build" -j "$(lumivor_jobs)"
cd "$build"
export ALSOFT_DRIVERS=null
xvfb-run -a -s "$LUMIVOR_XVFB_ARGS" \
    ctest --output-on-failure -j "$(lumivor_jobs)" "$@"
