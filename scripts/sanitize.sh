#!/usr/bin/env bash
# Builds the tests with a sanitizer in its own folder and runs them (end-to-end tests excluded).
# Usage: ./scripts/sanitize.sh address|thread [ctest arguments, e.g. -R 'resources|log']
# The build folder is build-address or build-thread unless LUMIVOR_BUILD_DIR names another.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

kind=${1:-}
case "$kind" in
    address|thread) shift ;;
    *) echo "usage: $0 address|thread [ctest arguments]" >&2; exit 2 ;;
esac

build=${LUMIVOR_BUILD_DIR:-$LUMIVOR_ROOT/build-$kind}
lumivor_setup "$build" -DLUMIVOR_SANITIZE="$kind" -DLUMIVOR_BUILD_BENCH=OFF
# Set before building: the build runs the (sanitized) asset generator too.
export ALSOFT_DRIVERS=null
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$LUMIVOR_ROOT/scripts/lsan.supp}
# The lock-order checker trips over Mesa's many locks (and aborts inside itself); races are what we check.
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:detect_deadlocks=0:suppressions=$LUMIVOR_ROOT/scripts/tsan.supp}
# LUMIVOR_TARGETS="test_resources test_log" builds only those (and what they need).
# shellcheck disable=SC2086
cmake --build "$build" -j "$(lumivor_jobs)" --target ${LUMIVOR_TARGETS:-all}
cd "$build"
xvfb-run -a -s "$LUMIVOR_XVFB_ARGS" \
    ctest --output-on-failure -LE e2e -j "$(lumivor_jobs)" "$@"
