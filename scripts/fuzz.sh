#!/usr/bin/env bash
# Fuzzes the readers of outside input with libFuzzer for a bounded time (default 30 s in all,
# shared among the targets, at least 5 s each): the sprite-sheet reader, the sound-header
# reader, the settings reader and the command line. Each is seeded with its fixtures in
# tests/fuzz/seeds/<target>/ (and the sheet and sound readers with the generated pack). Needs
# clang; without it, says so and succeeds. Usage: ./scripts/fuzz.sh [seconds] [target...]
# Crashes are written to build-fuzz/crashes/<target>/; each one becomes a case in the ordinary tests.
# Builds in LUMIVOR_FUZZ_BUILD_DIR (build-fuzz/), takes the generated pack from
# LUMIVOR_BUILD_DIR (build/), and builds on half the cores unless LUMIVOR_JOBS is set.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
# Leaks count as findings, except the few that system libraries keep.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$LUMIVOR_ROOT/scripts/lsan.supp}

seconds=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(sheet sound_header settings command_line)
if ! command -v clang++ >/dev/null || ! command -v clang >/dev/null; then
    echo "clang is not installed: the fuzzers are skipped"
    exit 0
fi
# clang without its fuzzer runtime (libclang-rt-14-dev) cannot link a fuzzer: skip the same way.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
    echo "clang has no libFuzzer runtime (libclang-rt-14-dev): the fuzzers are skipped"
    exit 0
fi

build=${LUMIVOR_FUZZ_BUILD_DIR:-$LUMIVOR_ROOT/build-fuzz}
pack=${LUMIVOR_BUILD_DIR:-$LUMIVOR_ROOT/build}/assets
CC=clang CXX=clang++ lumivor_setup "$build" -DLUMIVOR_FUZZ=ON -DLUMIVOR_BUILD_TESTS=OFF -DLUMIVOR_BUILD_BENCH=OFF \
    >/dev/null
cmake --build "$build" -j "$(lumivor_gentle_jobs)" --target "${targets[@]/%/_fuzzer}"

# What each target reads from the generated pack besides its fixtures, and its longest input.
pack_seeds() {
    case "$1" in
        sheet) echo "json" ;;
        sound_header) echo "wav ogg" ;;
    esac
}
longest() {
    case "$1" in
        sound_header) echo 262144 ;;
        *) echo 65536 ;;
    esac
}

each=$((seconds / ${#targets[@]}))
[ "$each" -ge 5 ] || each=5
for target in "${targets[@]}"; do
    seeds="$build/$target-seeds"
    corpus="$build/$target-corpus"
    crashes="$build/crashes/$target"
    mkdir -p "$seeds" "$corpus" "$crashes"
    cp "$LUMIVOR_ROOT/tests/fuzz/seeds/$target"/* "$seeds/"
    for extension in $(pack_seeds "$target"); do
        if compgen -G "$pack/*.$extension" >/dev/null; then
            cp "$pack"/*."$extension" "$seeds/"
        else
            echo "no generated .$extension files in $pack (build the project first); seeding $target with the fixtures only"
        fi
    done
    echo "fuzzing $target for $each s"
    "$build/${target}_fuzzer" -max_total_time="$each" -timeout=5 -rss_limit_mb=2048 -max_len="$(longest "$target")" \
        -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "$seeds"
done
