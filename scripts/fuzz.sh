#!/usr/bin/env bash
# Fuzzes the sprite-sheet reader with libFuzzer for a bounded time (default 30 s), seeded
# with the generated sheets and the fixtures in tests/fuzz/seeds. Needs clang; without it,
# says so and succeeds. Usage: ./scripts/fuzz.sh [seconds]
# Crashes are written to build-fuzz/crashes/; each one becomes a case in the ordinary tests.
# Builds in LUMIVOR_FUZZ_BUILD_DIR (build-fuzz/), takes the generated sheets from
# LUMIVOR_BUILD_DIR (build/), and builds on half the cores unless LUMIVOR_JOBS is set.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

seconds=${1:-30}
if ! command -v clang++ >/dev/null || ! command -v clang >/dev/null; then
    echo "clang is not installed: the sprite-sheet fuzzer is skipped"
    exit 0
fi
# clang without its fuzzer runtime (libclang-rt-14-dev) cannot link a fuzzer: skip the same way.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
    echo "clang has no libFuzzer runtime (libclang-rt-14-dev): the sprite-sheet fuzzer is skipped"
    exit 0
fi

build=${LUMIVOR_FUZZ_BUILD_DIR:-$LUMIVOR_ROOT/build-fuzz}
pack=${LUMIVOR_BUILD_DIR:-$LUMIVOR_ROOT/build}/assets
CC=clang CXX=clang++ lumivor_setup "$build" -DLUMIVOR_FUZZ=ON -DLUMIVOR_BUILD_TESTS=OFF -DLUMIVOR_BUILD_BENCH=OFF \
    >/dev/null
cmake --build "$build" -j "$(lumivor_gentle_jobs)" --target sheet_fuzzer

seeds="$build/sheet-seeds"
corpus="$build/sheet-corpus"
crashes="$build/crashes"
mkdir -p "$seeds" "$corpus" "$crashes"
cp "$LUMIVOR_ROOT"/tests/fuzz/seeds/sheet/* "$seeds/"
if compgen -G "$pack/*.json" >/dev/null; then
    cp "$pack"/*.json "$seeds/"
else
    echo "no generated sheets in $pack (build the project first); seeding with the fixtures only"
fi
"$build/sheet_fuzzer" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "$seeds"
