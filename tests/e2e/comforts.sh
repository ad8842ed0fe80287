#!/usr/bin/env bash
# The player's comforts in a real window, on the full program: a resized window where the
# clicks land on what is drawn (the start button, the Gaia planet's eyes), F11 to a borderless
# fullscreen with the picture letterboxed and back, a focus change that freezes everything
# (picture, log and sound) until the focus returns, M muting the sound the program really
# makes (recorded through OpenAL's wave backend), the settings file following every change,
# and Escape.
# Usage: comforts.sh <lumivor> <lumivor-quiet> <build folder>
set -uo pipefail

full=$1
build=$3
out=${E2E_OUTPUT_DIR:-$build/e2e-output}/comforts
mkdir -p "$out"
rm -f "$out"/*.png
cd "$build" || exit 1

name=$(basename "$full")
log="$out/$name.stdout"
errlog="$out/$name.stderr"
wav="$out/$name.wav"
pid=""
other=""
home=$(mktemp -d)
settings="$home/lumivor/settings.ini"

leave() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$other" ] && kill "$other" 2>/dev/null
    rm -rf "$home"
}
trap leave EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in xdotool xwininfo xmessage sox convert; do
    command -v "$tool" >/dev/null || fail "$tool is needed for this test"
done

# The window sizes used below need a screen of at least this size.
eval "$(xwininfo -root | awk '/Width:/ { print "screen_width=" $2 } /Height:/ { print "screen_height=" $2 }')"
if [ "$screen_width" -lt 1100 ] || [ "$screen_height" -lt 700 ]; then
    fail "the screen is ${screen_width}x${screen_height}; run under xvfb-run -s '-screen 0 1280x1024x24' (scripts/test.sh does)"
fi

now() { date +%s.%N; }
# Says how far the run has come, for a slow or failing run.
stage() { echo "$(awk -v a="$start" -v b="$(now)" 'BEGIN { printf "%5.1f", b - a }') s: $*"; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

source "$(dirname "$0")/lib/run.sh"

# Waits (at most $2 seconds) until the settings file has the line $1.
wait_setting() {
    for _ in $(seq 1 $(($2 * 20 * $(patience)))); do
        grep -qx -- "$1" "$settings" 2>/dev/null && return 0
        sleep 0.05
    done
    fail "the settings file has no '$1': $(tr '\n' '|' <"$settings" 2>/dev/null)"
}

# Sets x, y, width and height to the window's geometry.
geometry() {
    eval "$(xdotool getwindowgeometry --shell "$wid" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    x=$X y=$Y width=$WIDTH height=$HEIGHT
}

# Waits until the window has size $1 x $2.
wait_size() {
    for _ in $(seq 1 $((50 * $(patience)))); do
        geometry
        [ "$width" -eq "$1" ] && [ "$height" -eq "$2" ] && return 0
        sleep 0.1
    done
    fail "the window is ${width}x${height}, not $1x$2"
}

# The picture's place in a window of the current size: the 4:3 picture scaled to fit,
# centred. Sets left, top, area_width, area_height.
picture_area() {
    geometry
    eval "$(awk -v w="$width" -v h="$height" 'BEGIN {
        s = (w / 800 < h / 600) ? w / 800 : h / 600
        aw = int(800 * s + 0.5); ah = int(600 * s + 0.5)
        printf "area_width=%d area_height=%d left=%d top=%d\n", aw, ah, int((w - aw) / 2), int((h - ah) / 2) }')"
}

# Clicks the window pixel where picture pixel ($1, $2) is drawn.
click_picture() {
    local at
    at=$(awk -v l="$left" -v t="$top" -v aw="$area_width" -v ah="$area_height" -v px="$1" -v py="$2" \
        'BEGIN { printf "%d %d", l + (px + 0.5) * aw / 800, t + (py + 0.5) * ah / 600 }')
    # shellcheck disable=SC2086
    xdotool mousemove --window "$wid" $at click 1
    sleep 0.15
}

key() {
    xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
    xdotool key "$1"
}

shot() { import -window "$wid" "$out/$1.png" 2>/dev/null || fail "screenshot $1"; }
# Mean brightness (0..1) of a screenshot, or of its region WxH+X+Y.
brightness() { convert "$out/$1.png" ${2:+-crop "$2" +repage} -colorspace Gray -format '%[fx:mean]' info:; }
# Difference (0..1) between two screenshots of the same size.
difference() { compare -metric RMSE "$out/$1.png" "$out/$2.png" null: 2>&1 | sed -E 's/.*\((.*)\).*/\1/'; }

# The recording's length in bytes so far: moments are found in the sound by where the file
# stood, since the wave backend's clock can fall behind the wall clock on a busy machine.
recorded() { stat -c %s "$wav"; }
# Waits until the recording holds $2 more seconds than it did at byte $1.
wait_recorded() {
    local wanted
    wanted=$(awk -v at="$1" -v s="$2" -v rate="$byte_rate" 'BEGIN { printf "%d", at + s * rate }')
    for _ in $(seq 1 200); do
        [ "$(recorded)" -ge "$wanted" ] && return 0
        sleep 0.05
    done
    fail "the recording stopped growing (at $(recorded) bytes, waiting for $wanted)"
}
# RMS amplitude of the recording from byte $1 on, skipping $2 s, for $3 s.
loudness() {
    local from
    from=$(awk -v at="$1" -v skip="$2" -v data="$data_start" -v rate="$byte_rate" \
        'BEGIN { printf "%.3f", (at - data) / rate + skip }')
    sox "$wav" -n trim "$from" "$3" stat 2>&1 | awk '/^RMS +amplitude/ { print $3 }'
}
# Sound is above this RMS; silence below the other.
loud=0.002
silent=0.0002

config="$home/alsoft.conf"
printf '[general]\ndrivers=wave\n[wave]\nfile=%s\n' "$wav" >"$config"
rm -f "$wav"
env -u ALSOFT_DRIVERS ALSOFT_CONF="$config" XDG_CONFIG_HOME="$home" "$full" >"$log" 2>"$errlog" &
pid=$!
start=$(now)
wid=""
find_window
move_to_corner

# A window the focus can go to: another program's, in a corner clear of the game's windows.
xmessage -geometry -0-0 -title "Another program" "another program" &
other=$!
other_wid=""
for _ in $(seq 1 100); do
    other_wid=$(xdotool search --onlyvisible --name '^Another program$' 2>/dev/null | head -n 1) && [ -n "$other_wid" ] && break
    kill -0 "$other" 2>/dev/null || fail "xmessage did not start"
    sleep 0.1
done
[ -n "$other_wid" ] || fail "xmessage opened no window"

# A pillarbox: 1100 x 700 holds the picture at 933 x 700, 83 pixels from the left.
xdotool windowsize --sync "$wid" 1100 700 2>/dev/null || xdotool windowsize "$wid" 1100 700
wait_size 1100 700
picture_area
[ "$left" -eq 83 ] && [ "$area_width" -eq 933 ] || fail "unexpected picture area ${area_width}x$area_height+$left+$top"

wait_loaded 15
# The wave backend's header: where the samples start, and how many bytes a second takes.
data_start=$(($(LC_ALL=C grep -obUa data "$wav" | head -n 1 | cut -d: -f1) + 8))
byte_rate=$(od -An -tu4 -j28 -N4 "$wav" | tr -d ' ')
[ "$byte_rate" -gt 0 ] || fail "no wave header in the recording"
[ -e "$settings" ] && fail "a settings file was written before anything changed"

stage "loaded"
# The title follows the splash: wait until the picture changes, from a splash shot taken
# after its fade-in, which is a change of its own.
sleep 1.2
shot splash
for _ in $(seq 1 60); do
    shot title
    above "$(difference splash title)" 0.05 && break
    sleep 0.3
done
above "$(difference splash title)" 0.05 || fail "the splash never gave way to the title"
sleep 0.3
shot title
above 0.01 "$(brightness title ${left}x700+0+0)" || fail "the left bar is not black"
above 0.01 "$(brightness title ${left}x700+$((left + area_width))+0)" || fail "the right bar is not black"
above "$(brightness title ${area_width}x700+$left+0)" 0.05 || fail "no picture between the bars"

stage "title"
# A click where the button sits in an 800 x 600 window is on the sky above it here.
xdotool mousemove --window "$wid" 400 470 click 1
sleep 0.8
[ "$(count "entering play state")" -eq 0 ] || fail "a click beside the drawn start button started the game"
click_picture 400 470
wait_log "entering play state" 5

stage "playing"
# The Gaia planet: its three eyes where they are drawn at this size.
sleep 0.3
shot gaia
click_picture 356 285
click_picture 317 344
click_picture 380 348
wait_log "Level completed!" 6
wait_log "Entering cutscene state" 5
sleep 0.3
shot cutscene

stage "cut scene"
# F11: borderless over the whole screen, the picture letterboxed in the middle.
key F11
wait_setting "fullscreen = true" 5
old=$wid
find_window "$old"
# Placed a moment after it is made.
for _ in $(seq 1 50); do
    geometry
    [ "$x" -eq 0 ] && [ "$y" -eq 0 ] && [ "$width" -eq "$screen_width" ] && [ "$height" -eq "$screen_height" ] && break
    sleep 0.1
done
[ "$x" -eq 0 ] && [ "$y" -eq 0 ] && [ "$width" -eq "$screen_width" ] && [ "$height" -eq "$screen_height" ] ||
    fail "fullscreen window is ${width}x$height+$x+$y on a ${screen_width}x$screen_height screen"
picture_area
sleep 0.8
shot fullscreen
if [ "$top" -gt 0 ]; then
    bars=("${width}x$top+0+0" "${width}x$top+0+$((top + area_height))")
else
    bars=("${left}x$height+0+0" "${left}x$height+$((left + area_width))+0")
fi
for bar in "${bars[@]}"; do
    above 0.01 "$(brightness fullscreen "$bar")" || fail "fullscreen bar $bar is not black"
done
# The same cut scene as in the window, centred between the bars: the starry corner below the
# eye (the planet turns) and above the orbs' row (it fades in) matches; 10 picture pixels off it
# would differ four times as much.
corner() {
    convert "$out/$1.png" -crop "${2}x$3+$4+$5" +repage -resize 800x600! -crop 220x110+0+430 +repage "$out/$1-corner.png"
}
corner fullscreen "$area_width" "$area_height" "$left" "$top"
corner cutscene 933 700 83 0
above 0.015 "$(difference fullscreen-corner cutscene-corner)" ||
    fail "the fullscreen picture is not the window's picture centred ($(difference fullscreen-corner cutscene-corner))"

key F11
wait_setting "fullscreen = false" 5
old=$wid
find_window "$old"
wait_size 800 600
move_to_corner
# A new window gets the focus from a window manager; here it is given.
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
picture_area
[ "$left" -eq 0 ] && [ "$top" -eq 0 ] || fail "an 800 x 600 window has bars"

stage "windowed again"
# The bubbles of the cut scene; then the mushroom planet slides in and its music begins.
for _ in 1 2 3 4 5; do
    click_picture 230 160
    sleep 0.1
done
wait_log "entering play state" 8 2

stage "mushroom planet"
# M: the settings say muted and the recording goes silent; M again brings the sound back.
wait_recorded "$(recorded)" 1.2
before_mute=$(recorded)
key m
wait_setting "muted = true" 5
muted_at=$(recorded)
wait_recorded "$muted_at" 1.5
unmuted_at=$(recorded)
key m
wait_setting "muted = false" 5
wait_recorded "$unmuted_at" 1.5

stage "muted and unmuted"
# S: the metal planet slides in. Focus away mid-slide: the picture dims and then stands
# still, the log does not move past the slide's end, and nothing is recorded but silence.
shot playing
key s
wait_log "entering transition state" 6 2
xdotool windowfocus --sync "$other_wid" 2>/dev/null || xdotool windowfocus "$other_wid"
paused_at=$(now)
for _ in $(seq 1 40); do
    shot paused
    dimmed=$(awk -v a="$(brightness paused)" -v b="$(brightness playing)" 'BEGIN { print b - a }')
    above "$dimmed" 0.05 && break
    sleep 0.1
done
[ "$(count "entering play state")" -eq 2 ] || fail "the slide ended before the focus went (a very busy machine?)"
above "$dimmed" 0.05 || fail "the picture did not dim when the focus went ($(brightness playing) -> $(brightness paused))"
held_from=$(recorded)
lines_at_pause=$(wc -l <"$log")
sleep 1
shot paused-later
[ "$(difference paused paused-later)" = 0 ] || fail "the picture moved while paused ($(difference paused paused-later))"
# Past the slide's two seconds since the focus went.
sleep "$(awk -v a="$paused_at" -v b="$(now)" 'BEGIN { w = 3 - (b - a); print (w > 0 ? w : 0) }')"
[ "$(wc -l <"$log")" -eq "$lines_at_pause" ] || fail "the log moved while paused: $(tail -n 2 "$log" | tr '\n' '|')"
held_to=$(recorded)
echo "while paused the recording grew by $((held_to - held_from)) bytes"
# The device paused, the wave backend rewrote its header and stopped; resumed, it writes on
# from the start of its file, so the recording so far is kept aside now.
cp "$wav" "$out/$name-until-paused.wav"

stage "paused"
# Focus back: the slide ends, the planet plays and the sound comes back (found at the start
# of the file, where the wave backend now writes).
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
wait_log "entering play state" 6 3
resumed() {
    { head -c "$data_start" "$out/$name-until-paused.wav"; tail -c +$((data_start + 5)) "$wav" | head -c $((byte_rate / 2)); } \
        >"$out/$name-resumed.wav"
    sox "$out/$name-resumed.wav" -n stat 2>&1 | awk '/^RMS +amplitude/ { print $3 }'
}
for _ in $(seq 1 40); do
    after_focus=$(resumed)
    above "$after_focus" "$loud" && break
    sleep 0.2
done

stage "playing on"
close_with_escape

# The sound, measured where the file stood at each moment.
wav="$out/$name-until-paused.wav"
paused_sound=none
if [ $((held_to - held_from)) -gt "$((byte_rate / 20))" ]; then
    paused_sound=$(loudness "$held_from" 0.05 "$(awk -v b=$((held_to - held_from)) -v r="$byte_rate" 'BEGIN { print b / r - 0.05 }')")
    above "$silent" "$paused_sound" || fail "sound recorded while paused (RMS $paused_sound)"
fi
playing=$(loudness "$before_mute" -1 0.9)
muted=$(loudness "$muted_at" 0.3 1)
unmuted=$(loudness "$unmuted_at" 0.4 1)
echo "RMS: before M $playing, muted $muted, unmuted $unmuted, paused $paused_sound, after the focus came back $after_focus"
above "$playing" "$loud" || fail "no music before M (RMS $playing)"
above "$silent" "$muted" || fail "sound while muted (RMS $muted)"
above "$unmuted" "$loud" || fail "no sound after M again (RMS $unmuted)"
above "$after_focus" "$loud" || fail "no sound after the focus came back (RMS $after_focus)"

expected="Started Logger|entering load state|entering play state|Level completed!|entering orb state|Entering cutscene state|Entering load state|entering transition state|entering play state"
expected+="|Level completed!|entering orb state|Entering load state|entering transition state|entering play state"
actual=$(log_lines)
[ "$actual" = "$expected" ] || fail "log is '$actual'"
if grep -Eq "Unable to|has not been|does not contain|Check failed|Settings:" "$log" "$errlog"; then
    fail "complaints: $(grep -hE "Unable to|has not been|does not contain|Check failed|Settings:" "$log" "$errlog" | head -3)"
fi
echo "$name: comforts checked in $(awk -v a="$start" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }') s (screenshots and recordings in $out)"
