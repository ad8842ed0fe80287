#!/usr/bin/env bash
# Inputs from outside the game, on the real programs:
# 1. a pack with an 8192 x 8192 window icon, a picture over the size limit and a sheet of
#    100 000 bad frames, and a 16 GB sparse settings file: a few lines on stderr (none of
#    SFML's own), bounded memory, the title reached;
# 2. another program resizing the window to 10 000 x 10 000 finds it back at the largest size
#    the program keeps, with memory still bounded;
# 3. SIGTERM and SIGINT in play end the game as a close does: status 0, and a volume change
#    made just before is in the settings file, which stays whole;
# 4. a paused (unfocused) game rests: under 0.2 s of processor time in 10 s, and it draws
#    again at once when the focus comes back;
# 5. the settings folder and the pack as the environment and the system give them: a relative
#    XDG_CONFIG_HOME is passed over with one line (and ten F11 presses give SFML's context lines
#    at most once); no HOME and no XDG_CONFIG_HOME is one line and nothing written; an unwritable
#    settings folder and an unreadable 2x folder are each one line with the real reason (checked
#    as nobody when the tests run as root, where permissions stop nothing).
# Usage: outside_inputs.sh <lumivor> <lumivor-quiet> <build folder>
set -uo pipefail

full=$1
quiet=$2
build=$3
out=${E2E_OUTPUT_DIR:-$build/e2e-output}/outside_inputs
mkdir -p "$out"
rm -f "$out"/*.png

pid=""
other=""
scratch=$(mktemp -d)
leave() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
    [ -n "$other" ] && kill "$other" 2>/dev/null
    chmod -R u+rwX "$scratch" 2>/dev/null
    rm -rf "$scratch"
}
trap leave EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in xdotool xwininfo xmessage convert python3; do
    command -v "$tool" >/dev/null || fail "$tool is needed for this test"
done

source "$(dirname "$0")/lib/run.sh"

# Processor time (user and system) the process has used, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
# The most memory the process has held, in MiB.
peak_mib() { awk '/^VmHWM:/ { print int($2 / 1024) }' "/proc/$pid/status"; }

# Sends signal $1 and fails unless the program ends with status 0 within 2 s.
stop_with() {
    kill -s "$1" "$pid"
    local status=""
    for _ in $(seq 1 40); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            status=$?
            break
        fi
        sleep 0.05
    done
    [ -n "$status" ] || fail "$name did not end within 2 s of SIG$1"
    [ "$status" -eq 0 ] || fail "$name exited with $status after SIG$1"
    pid=""
}

# ---- 1. A hostile pack and settings file.
pack="$scratch/pack"
mkdir -p "$pack"
cp -r "$build/assets" "$pack/assets"
python3 - "$pack/assets" <<'PY'
import struct, sys, zlib
folder = sys.argv[1]
# A real 8192 x 8192 PNG (a quarter gigabyte once decoded), written a row at a time.
side = 8192
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
packer = zlib.compressobj(9)
row = b"\0" + b"\x80\x40\xc0\xff" * side
body = b"".join(packer.compress(row) for _ in range(side)) + packer.flush()
with open(folder + "/lumivor-icon.png", "wb") as png:
    png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0))
              + chunk(b"IDAT", body) + chunk(b"IEND", b""))
# A picture one side over the limit: refused before decoding, and no texture made of nothing.
wide = 5000
with open(folder + "/credits.png", "wb") as png:
    png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", wide, 1, 8, 6, 0, 0, 0))
              + chunk(b"IDAT", zlib.compress(b"\0" + b"\x80\x40\xc0\xff" * wide)) + chunk(b"IEND", b""))
with open(folder + "/cat_planet.json", "w") as sheet:
    sheet.write('{"frames": {' + ",".join('"%d":0' % n for n in range(100000)) + "}}")
PY
export XDG_CONFIG_HOME="$scratch/config"
settings="$XDG_CONFIG_HOME/lumivor/settings.ini"
mkdir -p "$(dirname "$settings")"
truncate -s 16G "$settings"

name=$(basename "$quiet")
log="$out/hostile.stdout"
errlog="$out/hostile.stderr"
(cd "$pack" && exec "$quiet") >"$log" 2>"$errlog" &
pid=$!
find_window
move_to_corner
wait_loaded 30
sleep 6 # the splash, then the title
import -window root -crop 800x600+0+0 "$out/hostile-title.png" 2>/dev/null || fail "title screenshot"
mean=$(convert "$out/hostile-title.png" -colorspace Gray -format '%[fx:mean]' info:)
awk -v m="$mean" 'BEGIN { exit !(m > 0.02) }' || fail "the title is not drawn (mean $mean)"
peak=$(peak_mib)
[ "$peak" -lt 400 ] || fail "the hostile pack took the program to $peak MiB"

# ---- 2. A window storm from another program.
xdotool windowsize "$wid" 10000 10000
sleep 2
width=$(xwininfo -id "$wid" | awk '/Width:/ { print $2 }')
height=$(xwininfo -id "$wid" | awk '/Height:/ { print $2 }')
[ "$width" -le 3200 ] && [ "$height" -le 2400 ] || fail "resized to 10000 x 10000 the window stayed ${width}x$height"
storm_peak=$(peak_mib)
[ "$storm_peak" -lt 400 ] || fail "resized to 10000 x 10000 the program reached $storm_peak MiB"
close_with_escape
for line in "Unable to load file: lumivor-icon.png (8192x8192 pixels, over the limit of 512 a side); the window keeps the default icon" \
    "Settings: $settings is larger than 64 KiB, so it is damaged; using the defaults" \
    "cat_planet.json: ... and 99992 more frames skipped" \
    "Unable to load file: credits.png (5000x1 pixels, over the limit of 4096 a side)" \
    "Unable to creature texture from loaded image: credits.png"; do
    [ "$(grep -cxF -- "$line" "$errlog")" -eq 1 ] || fail "'$line' is not on stderr once: $(head -c 600 "$errlog")"
done
lines=$(wc -l <"$errlog")
[ "$lines" -le 40 ] || fail "$lines lines on stderr"
# SFML's words come inside the game's lines, never on their own.
! grep -q "^Failed to create texture" "$errlog" || fail "SFML's own texture line: $(grep "^Failed to" "$errlog" | head -3)"
[ "$(stat -c %s "$settings")" -eq $((16 << 30)) ] || fail "the damaged settings file was rewritten unasked"
echo "hostile pack and settings: title reached, $lines lines on stderr, peak $peak MiB"
echo "window storm: 10000 x 10000 asked, ${width}x$height kept, peak $storm_peak MiB"

# Starts the full program with its output in $log and $errlog, and clicks START once loaded.
start_playing() {
    (cd "$build" && exec "$full") >"$log" 2>"$errlog" &
    pid=$!
    find_window
    move_to_corner
    wait_loaded 30
    sleep 6
    act_until_log "entering play state" 4 xdotool mousemove --window "$wid" 400 470 click 1
}

# ---- 3. Stop signals in play, just after a volume change.
name=$(basename "$full")
for signal in TERM INT; do
    printf 'fullscreen = false\nmuted = false\nvolume = 70\n' >"$settings"
    log="$out/sig$signal.stdout"
    errlog="$out/sig$signal.stderr"
    start_playing
    xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
    xdotool key --window "$wid" minus
    sleep 0.1 # well within the quiet spell: the change is written on the way out
    stop_with "$signal"
    grep -qx "volume = 60" "$settings" || fail "after SIG$signal the settings say: $(tr '\n' '|' <"$settings")"
    [ -z "$(find "$(dirname "$settings")" -name 'settings.ini.new-*')" ] || fail "a staged copy was left after SIG$signal"
    echo "SIG$signal in play: status 0, the volume change kept"
done

# ---- 4. A paused game rests.
log="$out/paused.stdout"
errlog="$out/paused.stderr"
start_playing
xmessage -geometry -0-0 -title "Another program" "another program" &
other=$!
other_wid=""
for _ in $(seq 1 100); do
    other_wid=$(xdotool search --onlyvisible --name '^Another program$' 2>/dev/null | head -n 1) && [ -n "$other_wid" ] && break
    sleep 0.1
done
[ -n "$other_wid" ] || fail "xmessage opened no window"
xdotool windowfocus --sync "$other_wid" 2>/dev/null || xdotool windowfocus "$other_wid"
sleep 1 # the paused picture, the audio held
before=$(cpu_ticks)
sleep 10
spent=$(($(cpu_ticks) - before))
ticks=$(getconf CLK_TCK)
import -window root -crop 800x600+0+0 "$out/paused.png" 2>/dev/null || fail "paused screenshot"
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
sleep 0.5
resumed_at=$(cpu_ticks)
sleep 1
resumed=$(($(cpu_ticks) - resumed_at))
close_with_escape
awk -v s="$spent" -v t="$ticks" 'BEGIN { exit !(s / t < 0.2) }' ||
    fail "paused for 10 s the game used $spent ticks of $ticks a second"
[ "$resumed" -gt "$spent" ] || fail "back in focus the game still rests ($resumed ticks in 1 s)"
echo "paused: $spent ticks (at $ticks a second) in 10 s; $resumed in the second after the focus came back"

# ---- 5. Where the settings go, and a 2x folder that cannot be read.
# A pack of links to the built one, its 2x folder kept apart, so each run can do with it what it needs.
plain_pack() {
    mkdir -p "$1/assets"
    for entry in "$build"/assets/*; do
        [ "$(basename "$entry")" = 2x ] || ln -s "$entry" "$1/assets/"
    done
}
# Starts program $1 in folder $2 with env's arguments in the rest, waits until it has loaded and
# gives its window the focus.
start_in() {
    local program=$1 folder=$2
    shift 2
    (cd "$folder" && exec "$@" "$program") >"$log" 2>"$errlog" &
    pid=$!
    find_window
    move_to_corner
    wait_loaded 30
    xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
}
# Fails unless stderr has the line $1 exactly once.
once_on_stderr() {
    [ "$(grep -cxF -- "$1" "$errlog")" -eq 1 ] || fail "$name: '$1' is not on stderr once: $(head -c 600 "$errlog")"
}
chmod 755 "$scratch"
plain_pack "$scratch/plain"
ln -s "$build/assets/2x" "$scratch/plain/assets/2x"
mkdir -p "$scratch/home"

name=$(basename "$full")
log="$out/places.stdout"
errlog="$out/places.stderr"
start_in "$full" "$scratch/plain" env HOME="$scratch/home" XDG_CONFIG_HOME=relative/config
# Pressed as a player does, on the focused window: keys sent to a window (`--window`) carry
# no time stamp, which SFML's filter for the system's key repeat (off in the game) misreads.
for _ in $(seq 1 10); do
    xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
    xdotool key F11
    find_window "$wid"
done
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
xdotool key --window "$wid" minus
close_with_escape
once_on_stderr "Settings: XDG_CONFIG_HOME \"relative/config\" is ignored, as it is not an absolute path; using $scratch/home/.config/lumivor"
grep -qx "volume = 90" "$scratch/home/.config/lumivor/settings.ini" 2>/dev/null ||
    fail "the volume change is not in \$HOME/.config: $(ls -R "$scratch/home" | head -c 300)"
[ ! -e "$scratch/plain/relative" ] || fail "the settings went to the relative XDG_CONFIG_HOME"
# Xvfb's GL grants less antialiasing than the full program asks for, so SFML says so on the first window.
for line in "Warning: The created OpenGL context does not fully meet the settings that were requested" "Requested: "; do
    [ "$(grep -c "^$line" "$errlog")" -le 1 ] || fail "ten F11 presses repeated SFML's '$line': $(grep -c "^$line" "$errlog") times"
done
echo "relative XDG_CONFIG_HOME: passed over in one line, \$HOME/.config used; 10 x F11: $(wc -l <"$errlog") lines on stderr"

name=$(basename "$quiet")
log="$out/nowhere.stdout"
errlog="$out/nowhere.stderr"
start_in "$quiet" "$scratch/plain" env -u HOME -u XDG_CONFIG_HOME
xdotool key --window "$wid" minus
close_with_escape
once_on_stderr "Settings: neither XDG_CONFIG_HOME nor HOME is set, so there is no folder to keep them in; changes last only until the game closes"
[ "$(grep -c "^Settings:" "$errlog")" -eq 1 ] || fail "more than one line about the settings: $(grep "^Settings:" "$errlog")"
echo "no HOME and no XDG_CONFIG_HOME: said once, the game played on"

# The unreadable folders, as a plain user: root reads and writes through any permission.
plain_user=()
if [ "$(id -u)" -eq 0 ]; then
    plain_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    if [ -n "${XAUTHORITY:-}" ]; then
        cp "$XAUTHORITY" "$scratch/xauthority" && chmod 644 "$scratch/xauthority"
        export XAUTHORITY="$scratch/xauthority"
    fi
fi
plain_pack "$scratch/locked"
mkdir -p "$scratch/locked/assets/2x" "$scratch/read-only"
chmod 000 "$scratch/locked/assets/2x"
chmod 555 "$scratch/read-only"
log="$out/locked.stdout"
errlog="$out/locked.stderr"
start_in "$quiet" "$scratch/locked" "${plain_user[@]}" env HOME="$scratch/read-only" XDG_CONFIG_HOME="$scratch/read-only"
xdotool key --window "$wid" minus
close_with_escape
chmod 755 "$scratch/locked/assets/2x"
once_on_stderr "Unable to load folder: 2x/ (Permission denied); the 1x pictures stand in"
once_on_stderr "Settings: cannot write $scratch/read-only/lumivor/settings.ini (Permission denied); the settings last only until the game closes"
echo "unreadable 2x folder and unwritable settings folder: one line each, with the system's reason"
