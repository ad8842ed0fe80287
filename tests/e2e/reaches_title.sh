#!/usr/bin/env bash
# Both programs open their window, load, show the splash and then the title,
# and close with exit code 0 on Escape.
# Usage: reaches_title.sh <lumivor> <lumivor-quiet> <build folder>
set -uo pipefail

full=$1
quiet=$2
build=$3
out=${E2E_OUTPUT_DIR:-$build/e2e-output}
mkdir -p "$out"
cd "$build" || exit 1

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

source "$(dirname "$0")/lib/run.sh"

# Seconds until the title shows: 1 s of loading, 5 s of splash, plus start-up.
title_wait=20

check_program() {
    local program=$1 name
    name=$(basename "$program")
    local log="$out/$name.stdout" errlog="$out/$name.stderr"

    "$program" >"$log" 2>"$errlog" &
    local pid=$! wid=""
    find_window
    move_to_corner
    # The console says loading finished; then the splash shows for five seconds.
    wait_loaded "$title_wait"

    sleep 2
    import -window root -crop 800x600+0+0 "$out/$name-splash.png" || fail "$name: splash screenshot"
    sleep 5
    import -window root -crop 800x600+0+0 "$out/$name-title.png" || fail "$name: title screenshot"

    # Escape closes the window from the title.
    close_with_escape

    # The console: start line, loading sections, progress and the end of loading.
    local text
    text=$(cat "$log")
    [[ $text == "SFML 2.5"$'\n'* ]] || fail "$name: start line is not 'SFML 2.5': $(head -c 60 "$log")"
    for section in "loading images" "loading spritedata" "loading sounds"; do
        # The loader's lines may share a line with the main thread's progress texts.
        grep -q "$section" "$log" || fail "$name: no '$section' line"
    done
    grep -Eq 'Loaded: 32 of 32 resourcesFinished loading\.' "$log" || fail "$name: no final progress text"
    # A complete pack loads without a single asset complaint.
    if grep -Eq "Unable to|Can't load|has not been|does not contain" "$errlog"; then
        fail "$name: asset errors: $(grep -E "Unable to|Can't load|has not been|does not contain" "$errlog" | head -3)"
    fi

    # The splash and the title are different, non-black pictures.
    local splash_mean title_mean difference
    splash_mean=$(convert "$out/$name-splash.png" -colorspace Gray -format '%[fx:mean]' info:)
    title_mean=$(convert "$out/$name-title.png" -colorspace Gray -format '%[fx:mean]' info:)
    difference=$(compare -metric RMSE "$out/$name-splash.png" "$out/$name-title.png" null: 2>&1 | sed -E 's/.*\((.*)\).*/\1/')
    awk -v s="$splash_mean" -v t="$title_mean" -v d="$difference" 'BEGIN { exit !(s > 0.02 && t > 0.02 && d > 0.02) }' ||
        fail "$name: splash/title screenshots look wrong (means $splash_mean $title_mean, difference $difference)"
    echo "$name: title reached, Escape closed it (screenshots in $out)"
}

check_program "$full"
check_program "$quiet"
