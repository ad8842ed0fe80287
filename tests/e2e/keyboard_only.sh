#!/usr/bin/env bash
# The quiet program played with the keyboard alone, through xdotool key presses only (the
# mouse never moves): Enter on the title, Tab to show the focus ring on the Gaia planet, Enter
# on each closed eye and Tab on to the next, then any key through the five bubbles of the cut scene until the next
# planet slides in. Checks the log, that the ring is drawn, and a clean exit on Escape.
# Usage: keyboard_only.sh <lumivor> <lumivor-quiet> <build folder>
set -uo pipefail

quiet=$2
build=$3
out=${E2E_OUTPUT_DIR:-$build/e2e-output}/keyboard_only
mkdir -p "$out"
cd "$build" || exit 1

name=$(basename "$quiet")
log="$out/$name.stdout"
errlog="$out/$name.stderr"
pid=""

fail() {
    echo "FAIL: $*" >&2
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    exit 1
}

command -v xdotool >/dev/null || fail "xdotool is needed to drive the window"

source "$(dirname "$0")/lib/run.sh"

shot() { import -window root -crop 800x600+0+0 +repage "$out/$name-$1.png" 2>/dev/null || fail "screenshot $1"; }

key() {
    xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
    xdotool key "$1"
    sleep 0.1
}

# The share of a screenshot's pixels in the focus ring's cream colour.
ring_share() {
    convert "$out/$name-$1.png" -alpha off -fuzz 6% -fill white -opaque '#FFEEAA' -fill black +opaque white \
        -colorspace Gray -format '%[fx:mean]' info:
}
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

"$quiet" >"$log" 2>"$errlog" &
pid=$!
find_window
move_to_corner
wait_loaded 15

# Five seconds of splash, then Enter starts.
sleep 5.8
act_until_log "entering play state" 4 key Return
sleep 0.5
shot gaia
key Tab
sleep 0.3
shot gaia-focus
# Each Enter opens the eye in the ring; Tab takes the ring on to a closed eye at once,
# however slowly a loaded machine runs the frames.
for _ in 1 2 3; do
    key Return
    sleep 0.5
    key Tab
    sleep 0.3
done
wait_log "Level completed!" 10
wait_log "Entering cutscene state" 3
sleep 0.3
shot cutscene
# Enter held for more than a second, long enough for the system to repeat it many times,
# goes on by one bubble only; the next three keys by one each, and the words are not done yet.
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
xdotool keydown Return
sleep 1.2
xdotool keyup Return
sleep 0.4
for k in space Tab Right; do
    key "$k"
    sleep 0.4
done
sleep 0.5
[ "$(count "Entering load state")" -eq 0 ] || fail "a held Enter went on by more than one bubble"
key Return
wait_log "Entering load state" 4
wait_log "entering play state" 6 2
shot mushroom
close_with_escape

expected="Started Logger|entering load state|entering play state|Level completed!|entering orb state|Entering cutscene state|Entering load state|entering transition state|entering play state"
actual=$(log_lines)
[ "$actual" = "$expected" ] || fail "log is '$actual'"

before=$(ring_share gaia)
with_ring=$(ring_share gaia-focus)
echo "ring colour share: $before before Tab, $with_ring after"
above "$with_ring" "$(awk -v b="$before" 'BEGIN { print b + 0.0003 }')" || fail "no focus ring after Tab"
echo "$name: title to the next planet by keys alone (screenshots in $out)"
