#!/usr/bin/env bash
# Both programs played from the title to the credits as a person would: the start click,
# the Gaia planet's eyes, the five bubbles, the metal planet's switches, S for the other
# planets, Escape at the end. Checks the console log, screenshots of each stage, and the
# sound the program really made, recorded through OpenAL's wave backend: music where the
# full build has music, none at all in the quiet build.
# Usage: full_game.sh <lumivor> <lumivor-quiet> <build folder>
set -uo pipefail

full=$1
quiet=$2
build=$3
out=${E2E_OUTPUT_DIR:-$build/e2e-output}/full_game
mkdir -p "$out"
cd "$build" || exit 1

fail() {
    echo "FAIL: $*" >&2
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    exit 1
}

command -v sox >/dev/null || fail "sox is needed to measure the recorded sound"
command -v xdotool >/dev/null || fail "xdotool is needed to drive the window"

now() { date +%s.%N; }
since_start() { awk -v a="$start" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }'; }

source "$(dirname "$0")/lib/run.sh"

shot() { import -window root -crop 800x600+0+0 +repage "$out/$name-$1.png" 2>/dev/null || fail "$name: screenshot $1"; }

click() {
    xdotool mousemove --window "$wid" "$1" "$2" click 1
    sleep 0.15
}

key() {
    xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
    xdotool key "$1"
}

# Mean brightness (0..1) of a region WxH+X+Y of a screenshot.
brightness() { convert "$out/$name-$1.png" -crop "$2" +repage -colorspace Gray -format '%[fx:mean]' info:; }
# Difference (0..1) between two screenshots.
difference() { compare -metric RMSE "$out/$name-$1.png" "$out/$name-$2.png" null: 2>&1 | sed -E 's/.*\((.*)\).*/\1/'; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# The recording's loudness every quarter of a second: one "index rms" line each. Moments are
# found in the sound itself, since the wave backend's clock can fall behind the wall clock
# when the machine is busy.
envelope() {
    sox "$1" -c 1 -r 4000 -t dat - 2>/dev/null | awk '
        /^;/ { next }
        { w = int($1 / 0.25); s[w] += $2 * $2; n[w]++; if (w > last) last = w }
        END { for (i = 0; i <= last; i++) printf "%d %.5f\n", i, (n[i] ? sqrt(s[i] / n[i]) : 0) }'
}
# Quarter seconds quieter than this are silence.
silence=0.002

# The four music layers, as raw mono floats for layer_offsets, and the tool's verdicts: first on
# made-up mixes (all four together must pass, the clicks 23 ms late must not), then on the game.
layer_files=(bass clicks lead-hats kick-snare)
check_layer_clock() {
    local recording=$1 raw=$out/layers layers=() layer
    mkdir -p "$raw"
    for layer in "${layer_files[@]}"; do
        sox "assets/$layer.ogg" -t f32 -c 1 "$raw/$layer.f32" 2>/dev/null || fail "sox cannot read assets/$layer.ogg"
        layers+=("$raw/$layer.f32")
    done
    local f32="-t f32 -r 44100 -c 1"
    # shellcheck disable=SC2086
    sox -m $f32 "$raw/bass.f32" $f32 "$raw/clicks.f32" $f32 "$raw/lead-hats.f32" $f32 "$raw/kick-snare.f32" \
        $f32 "$raw/together.f32" trim 0 10 || fail "sox cannot mix the layers"
    # shellcheck disable=SC2086
    sox -m $f32 "$raw/bass.f32" "|sox $f32 $raw/clicks.f32 -p pad 0.023" $f32 "$raw/lead-hats.f32" \
        $f32 "$raw/kick-snare.f32" $f32 "$raw/flam.f32" trim 0 10 || fail "sox cannot mix the layers"
    layer_offsets "$raw/together.f32" "${layers[@]}" >"$raw/together.txt" ||
        fail "layer_offsets rejects the layers mixed on one clock: $(tail -5 "$raw/together.txt")"
    ! layer_offsets "$raw/flam.f32" "${layers[@]}" >"$raw/flam.txt" && grep -q "OFF THE CLOCK" "$raw/flam.txt" ||
        fail "layer_offsets misses the clicks 23 ms late: $(tail -5 "$raw/flam.txt")"

    sox "$recording" -t f32 -c 1 "$raw/recording.f32" 2>/dev/null || fail "sox cannot read $recording"
    layer_offsets "$raw/recording.f32" "${layers[@]}" >"$out/$name.layers.txt" ||
        fail "$name: music layers not on one sample clock: $(grep -E 'OFF|never|only' "$out/$name.layers.txt" | head -5)"
    echo "$name layers: $(grep -E '^layer ' "$out/$name.layers.txt" | paste -sd ';')"
}
layer_offsets() { "$build/tests/e2e/layer_offsets" "$@"; }

play_program() {
    program=$1
    music=$2
    name=$(basename "$program")
    log="$out/$name.stdout"
    local errlog="$out/$name.stderr" config
    config=$(mktemp -d)
    wav="$config/sound.wav"
    printf '[general]\ndrivers=wave\n[wave]\nfile=%s\n' "$wav" >"$config/alsoft.conf"

    start=$(now)
    env -u ALSOFT_DRIVERS ALSOFT_CONF="$config/alsoft.conf" "$program" >"$log" 2>"$errlog" &
    pid=$!
    wid=""
    find_window
    move_to_corner
    wait_loaded 15
    local layers_at escape_at

    # The title shows five seconds after the splash.
    sleep 5.6
    shot title
    sleep 0.6
    act_until_log "entering play state" 4 click 400 470

    # The Gaia planet: open its three eyes where they are drawn.
    sleep 0.3
    shot gaia
    click 356 285
    click 317 344
    click 380 348
    wait_log "Level completed!" 6
    wait_log "Entering cutscene state" 3
    sleep 0.3
    shot cutscene
    for _ in 1 2 3 4 5; do
        click 230 160
        sleep 0.1
    done
    wait_log "Entering load state" 3
    layers_at=$(since_start)

    # The mushroom planet: listen to the first layer, then skip.
    wait_log "entering play state" 4 2
    sleep 1.5
    shot mushroom
    key s
    wait_log "Level completed!" 4 2
    wait_log "Entering load state" 3 2
    sleep 0.3
    shot transition

    # The metal planet: its left switch once and its right switch twice stop the hum.
    wait_log "entering play state" 4 3
    sleep 0.2
    shot metal
    click 282 276
    click 717 272
    sleep 0.4
    click 717 272
    wait_log "Level completed!" 5 3

    # The cat and the lava planets are skipped.
    wait_log "entering play state" 5 4
    key s
    wait_log "Level completed!" 4 4
    wait_log "entering play state" 5 5
    key s
    wait_log "Level completed!" 4 5

    # The tree planet: listen to the final track, then skip.
    wait_log "entering play state" 5 6
    sleep 1.5
    shot tree
    key s
    wait_log "entering end state" 6
    sleep 4
    shot end

    # Fifteen seconds of gathering, then the credits rise.
    sleep 11.5
    sleep 4.5
    shot credits
    escape_at=$(since_start)
    close_with_escape
    mv "$wav" "$out/$name.wav" 2>/dev/null
    rm -rf "$config"
    wav="$out/$name.wav"

    # The console: the game's log lines in order, no failed checks, no asset complaints.
    local expected actual
    expected="Started Logger|entering load state|entering play state|Level completed!|entering orb state|Entering cutscene state|Entering load state"
    for _ in 1 2 3 4 5; do
        expected+="|entering transition state|entering play state|Level completed!|entering orb state|Entering load state"
    done
    expected+="|entering transition state|entering end state"
    actual=$(log_lines)
    [ "$actual" = "$expected" ] || fail "$name: log is '$actual'"
    if grep -Eq "Unable to|has not been|does not contain|Check failed" "$log" "$errlog"; then
        fail "$name: complaints: $(grep -hE "Unable to|has not been|does not contain|Check failed" "$log" "$errlog" | head -3)"
    fi

    # The pictures: each stage looks like itself.
    above "$(brightness gaia 300x300+300+150)" 0.2 || fail "$name: no Gaia planet in the play screenshot"
    above "$(brightness cutscene 140x90+170+115)" 0.6 || fail "$name: no speech bubble in the cut scene"
    above "$(difference gaia cutscene)" 0.02 || fail "$name: cut scene looks like the Gaia planet"
    above "$(difference mushroom metal)" 0.05 || fail "$name: the metal planet looks like the mushroom planet"
    above "$(difference mushroom transition)" 0.05 || fail "$name: the transition does not move the planets"
    above "$(difference tree end)" 0.05 || fail "$name: the end looks like the tree planet"
    above "$(difference end credits)" 0.05 || fail "$name: no credits over the end scene"
    for stage in gaia mushroom metal tree end credits; do
        above "$(brightness "$stage" 800x600+0+0)" 0.05 || fail "$name: $stage screenshot is black"
    done

    # The sound, found in the recording itself: the splash jingle is its first sound; the
    # title follows with the intro tune (full build) 3 s after the jingle began; the credits
    # end the recording.
    [ -s "$wav" ] || fail "$name: nothing recorded"
    local levels="$out/$name.levels"
    envelope "$wav" >"$levels"
    local summary
    summary=$(awk -v quiet="$silence" -v game_seconds="$(awk -v a="$layers_at" -v b="$escape_at" 'BEGIN { print b - a }')" '
        { rms[$1] = $2; last = $1 }
        END {
            jingle = -1
            for (i = 0; i <= last && jingle < 0; i++) if (rms[i] >= quiet) jingle = i
            # The title: from 3.5 s to 5.5 s after the jingle began.
            for (i = jingle + 14; i < jingle + 22; i++) { title += rms[i]; n++ }
            title /= n
            # Sound runs, bridging gaps of up to 0.75 s (rests in the music).
            run = 0; gap = 0; longest = 0
            for (i = jingle; i <= last - 2; i++) {
                if (rms[i] >= quiet) { run += 1 + gap; gap = 0 } else if (++gap > 3) { run = 0; gap = 0 }
                if (run > longest) longest = run
            }
            tail = (gap > 3) ? 0 : run
            # The last 4 s before the program closed.
            for (i = last - 18; i <= last - 2; i++) { credits += rms[i]; m++ }
            credits /= m
            printf "jingle_at=%.2f title=%.5f tail_seconds=%.2f longest_seconds=%.2f credits=%.5f game_seconds=%.2f\n",
                jingle / 4, title, tail / 4, longest / 4, credits, game_seconds
        }' "$levels")
    echo "$name sound: $summary"
    eval "$summary"
    [ "$jingle_at" != "-0.25" ] || fail "$name: the recording is silent"
    if [ "$music" = yes ]; then
        above "$title" 0.005 || fail "$name: no intro tune on the title"
        above "$credits" 0.005 || fail "$name: no intro tune under the credits"
        # From the layers' start on, music never stops: bass, the other layers, the final track, the intro.
        above "$tail_seconds" "$(awk -v g="$game_seconds" 'BEGIN { print 0.7 * g }')" ||
            fail "$name: music stopped during the game (last $tail_seconds s of sound of $game_seconds s)"
        check_layer_clock "$wav"
    else
        above 0.0005 "$title" || fail "$name: sound on the title (RMS $title)"
        above 0.0005 "$credits" || fail "$name: sound under the credits (RMS $credits)"
        # Only short sound effects: nothing runs as long as a piece of music.
        above 15 "$longest_seconds" || fail "$name: $longest_seconds s of unbroken sound"
    fi
    echo "$name: played to the credits in $(since_start) s (screenshots and recording in $out)"
}

play_program "$full" yes
play_program "$quiet" no
