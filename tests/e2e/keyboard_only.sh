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

count() { grep -c -- "): $1\$" "$log" 2>/dev/null || true; }

wait_log() {
    local text=$1 limit=$2 wanted=${3:-1}
    for _ in $(seq 1 $((limit * 20))); do
        [ "$(count "$text")" -ge "$wanted" ] && return 0
        kill -0 "$pid" 2>/dev/null || fail "$name exited while waiting for '$text'"
        sleep 0.05
    done
    shot timeout
    fail "no '$text' (#$wanted) within $limit s; last log lines: $(grep -o '): .*' "$log" | tail -3 | tr '\n' '|')"
}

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
wid=""
for _ in $(seq 1 100); do
    wid=$(xdotool search --onlyvisible --pid "$pid" --name '^Lumivor$' 2>/dev/null | head -n 1) && [ -n "$wid" ] && break
    kill -0 "$pid" 2>/dev/null || fail "$name exited before opening its window"
    sleep 0.1
done
[ -n "$wid" ] || fail "no window titled Lumivor"
xdotool windowmove "$wid" 0 0
for _ in $(seq 1 300); do
    grep -q 'Finished loading\.' "$log" && break
    sleep 0.05
done
grep -q 'Finished loading\.' "$log" || fail "never finished loading"

# Five seconds of splash, then Enter starts.
sleep 5.8
key Return
wait_log "entering play state" 5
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
for k in Return space Tab Right Return; do
    key "$k"
    sleep 0.4
done
wait_log "Entering load state" 4
wait_log "entering play state" 6 2
shot mushroom
key Escape

status=""
for _ in $(seq 1 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        status=$?
        break
    fi
    sleep 0.1
done
xdotool keyup Escape >/dev/null 2>&1 || true
[ -n "$status" ] || fail "did not close on Escape"
pid=""
[ "$status" -eq 0 ] || fail "exited with $status"

expected="Started Logger|entering load state|entering play state|Level completed!|entering orb state|Entering cutscene state|Entering load state|entering transition state|entering play state"
actual=$(grep -oE '(INFO |FATAL) - [a-z_]+\.cpp\([0-9]+\): .*' "$log" | sed -E 's/^[^:]*\): //' | paste -sd '|')
[ "$actual" = "$expected" ] || fail "log is '$actual'"

before=$(ring_share gaia)
with_ring=$(ring_share gaia-focus)
echo "ring colour share: $before before Tab, $with_ring after"
above "$with_ring" "$(awk -v b="$before" 'BEGIN { print b + 0.0003 }')" || fail "no focus ring after Tab"
echo "$name: title to the next planet by keys alone (screenshots in $out)"
