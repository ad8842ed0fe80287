#!/usr/bin/env bash
# The full program over a copied pack with a directory for tamsiel.wav and FIFOs for
# bass.ogg and intro.ogg: it reports each by name, reaches the title, plays, and Escape
# ends it (status 0) within a second. Again over a pack whose sound headers lie (data before
# fmt, 65535 or 0 channels, a zero rate, a mono layer). Then the quiet program, whose display connection
# another X client kills: one line and status 1, promptly.
# Usage: damaged_pack.sh <lumivor> <lumivor-quiet> <build folder>
set -uo pipefail

full=$1
quiet=$2
build=$3
out=${E2E_OUTPUT_DIR:-$build/e2e-output}/damaged_pack
mkdir -p "$out"

fail() {
    echo "FAIL: $*" >&2
    [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null
    exit 1
}

now() { date +%s%N; }
millis_since() { echo $((($(now) - $1) / 1000000)); }

source "$(dirname "$0")/lib/run.sh"

# Waits at most $2 seconds until $1 holds the text $3.
wait_for_text() {
    for _ in $(seq 1 $(($2 * 10 * $(patience)))); do
        grep -qF -- "$3" "$1" && return 0
        kill -0 "$pid" 2>/dev/null || fail "$name exited while waiting for '$3'"
        sleep 0.1
    done
    fail "$name: no '$3' within $2 s in $(basename "$1"): $(tail -c 300 "$1")"
}

# Waits at most $1 milliseconds for $pid to end; sets status and took (milliseconds).
wait_for_exit() {
    local since=$2
    status=""
    while [ "$(millis_since "$since")" -lt "$1" ]; do
        if ! kill -0 "$pid" 2>/dev/null; then
            took=$(millis_since "$since")
            wait "$pid"
            status=$?
            return 0
        fi
        sleep 0.02
    done
    took=$(millis_since "$since")
    return 1
}

pack=$(mktemp -d)
trap 'rm -rf "$pack"' EXIT
cp -r "$build/assets" "$pack/assets"
rm -f "$pack/assets/tamsiel.wav" "$pack/assets/bass.ogg" "$pack/assets/intro.ogg"
mkdir "$pack/assets/tamsiel.wav"
mkfifo "$pack/assets/bass.ogg" "$pack/assets/intro.ogg"
cd "$pack" || exit 1

# The full program: reports, reaches the title, plays, and Escape ends it at once.
name=$(basename "$full")
log="$out/$name.stdout"
errlog="$out/$name.stderr"
"$full" >"$log" 2>"$errlog" &
pid=$!
find_window
move_to_corner
wait_for_text "$log" 20 "Finished loading."
wait_for_text "$errlog" 5 "Can't load sound: tamsiel.wav (is a directory)"
wait_for_text "$errlog" 5 "Can't open music: intro.ogg (is not a regular file)"
sleep 7 # the splash, then the title
import -window root -crop 800x600+0+0 "$out/$name-title.png" 2>/dev/null || fail "$name: title screenshot"
act_until_log "entering play state" 4 xdotool mousemove --window "$wid" 400 470 click 1
wait_for_text "$errlog" 5 "Can't open music: bass.ogg (is not a regular file)"
sleep 1
import -window root -crop 800x600+0+0 "$out/$name-playing.png" 2>/dev/null || fail "$name: playing screenshot"
mean=$(convert "$out/$name-playing.png" -colorspace Gray -format '%[fx:mean]' info:)
awk -v m="$mean" 'BEGIN { exit !(m > 0.02) }' || fail "$name: the planet is not drawn (mean $mean)"
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
pressed=$(now)
xdotool key --window "$wid" Escape
wait_for_exit 5000 "$pressed" || fail "$name did not end within 5 s of Escape"
xdotool keyup Escape 2>/dev/null || true
[ "$status" -eq 0 ] || fail "$name exited with $status after Escape"
# Well under a second on an idle machine; the bound leaves room for a CI machine shared by
# many jobs (the key press itself is measured too). What it catches is a hang or a long wait.
[ "$took" -le 2500 ] || fail "$name took $took ms to end after Escape"
# Every line on standard error ends, and each damaged file is named exactly once.
[ -z "$(tail -c 1 "$errlog")" ] || fail "$name: the last message has no line break"
for line in "Can't load sound: tamsiel.wav (is a directory)" "Can't open music: intro.ogg (is not a regular file)" \
    "Can't open music: bass.ogg (is not a regular file)"; do
    [ "$(grep -cF -- "$line" "$errlog")" -eq 1 ] || fail "$name: '$line' is not on stderr exactly once"
done
echo "$name: damaged pack reported, title and play reached, Escape ended it in $took ms"

# Little-endian fields, and a WAV of 4410 silent frames whose header declares $2 channels at
# $3 Hz, its data chunk first when $4 is "data-first".
le() { local i; for ((i = 0; i < $2; i++)); do printf "\\x$(printf %02x $((($1 >> (8 * i)) & 255)))"; done; }
lying_wav() {
    local fmt data
    fmt=$(mktemp) data=$(mktemp)
    { printf 'fmt '; le 16 4; le 1 2; le "$2" 2; le "$3" 4; le $(($3 * 2)) 4; le 2 2; le 16 2; } >"$fmt"
    { printf 'data'; le 8820 4; head -c 8820 /dev/zero; } >"$data"
    { printf 'RIFF'; le $((4 + 24 + 8 + 8820)) 4; printf 'WAVE'
      if [ "${4:-}" = data-first ]; then cat "$data" "$fmt"; else cat "$fmt" "$data"; fi; } >"$1"
    rm -f "$fmt" "$data"
}

# The full program over a pack whose sound headers lie (once a crash, and gigabytes): each file
# refused by name, loading quick, memory bounded, the title and play reached, the other layers on.
rm -rf "$pack/assets"
cp -r "$build/assets" "$pack/assets"
lying_wav "$pack/assets/test.wav" 1 44100 data-first
lying_wav "$pack/assets/01-mushroom.wav" 65535 44100
lying_wav "$pack/assets/03-orbabsorb.wav" 0 44100
lying_wav "$pack/assets/04-eyeball-flying.wav" 1 0
lying_wav "$pack/assets/intro.ogg" 65535 44100
lying_wav "$pack/assets/bass.ogg" 1 44100
lying_wav "$pack/assets/level5.ogg" 2 44100 data-first
name=$(basename "$full")
log="$out/$name-lying.stdout"
errlog="$out/$name-lying.stderr"
started=$(now)
"$full" >"$log" 2>"$errlog" &
pid=$!
find_window
wait_for_text "$log" 20 "Finished loading."
loaded=$(millis_since "$started")
sleep 7 # the splash, then the title
act_until_log "entering play state" 4 xdotool mousemove --window "$wid" 400 470 click 1
wait_for_text "$errlog" 5 "Can't open music: bass.ogg"
sleep 1
peak=$(awk '/^VmHWM/ { print int($2 / 1024) }' "/proc/$pid/status")
# The healthy pack peaks near 150 MB; one header obeyed would have cost gigabytes.
[ "$peak" -le 400 ] || fail "$name peaked at $peak MB over lying headers"
[ "$(grep -c "): didn't load clicks.ogg" "$log")" -eq 0 ] || fail "$name blamed a healthy layer"
channels="channels; the game plays 1 (effects) or 2 (music)"
for line in "Can't load sound: test.wav (data chunk before the fmt chunk)" \
    "Can't load sound: 01-mushroom.wav (65535 $channels)" "Can't load sound: 03-orbabsorb.wav (0 $channels)" \
    "Can't load sound: 04-eyeball-flying.wav (0 Hz, outside 8000 to 192000 Hz)" \
    "Can't open music: intro.ogg (65535 $channels)" \
    "Can't open music: bass.ogg (mono at 44100 Hz; the other layers are stereo at 44100 Hz)" \
    "Can't open music: level5.ogg (data chunk before the fmt chunk)"; do
    [ "$(grep -cF -- "$line" "$errlog")" -eq 1 ] || fail "$name: '$line' is not on stderr exactly once"
done
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
pressed=$(now)
xdotool key --window "$wid" Escape
wait_for_exit 5000 "$pressed" || fail "$name did not end within 5 s of Escape over lying headers"
[ "$status" -eq 0 ] || fail "$name exited with $status after Escape over lying headers"
echo "$name: lying sound headers refused by name, loaded in $loaded ms, peak $peak MB, play reached"

# The quiet program loses its display connection to another client.
name=$(basename "$quiet")
log="$out/$name.stdout"
errlog="$out/$name.stderr"
"$quiet" >"$log" 2>"$errlog" &
pid=$!
find_window
wait_for_text "$log" 20 "Finished loading."
killed=$(now)
xdotool windowkill "$wid"
wait_for_exit 5000 "$killed" || fail "$name did not end within 5 s of losing its display"
[ "$status" -eq 1 ] || fail "$name exited with $status after losing its display"
[ "$(tail -n 1 "$errlog")" = "Lost the connection to the display, leaving" ] ||
    fail "$name: last line on stderr is '$(tail -n 1 "$errlog")'"
echo "$name: display connection killed, ended with one line in $took ms"
