#!/usr/bin/env bash
# The zip as a Windows player gets it: unpacked into a folder whose name has a space and a
# non-ASCII letter, lumivor.exe started from another working directory finds its pack, shows
# the title, plays the whole game by keys (Enter, the eyes by Tab and Enter, S on every
# planet) to the credits with the same log as on Linux; M and F11 are kept in
# %APPDATA%\Lumivor\settings.ini inside the Wine prefix; Escape exits with 0.
# Usage: zip_game.sh <zip> <installer> <build folder>
set -uo pipefail
zip=$1
build=$3
source "$(dirname "$0")/lib/wine.sh"
wine_test_output zip_game

shot() { import -window root "$out/$name-$1.png" 2>/dev/null || true; }

folder="$out/Lumi v$(printf '\xc3\xb6')r"
mkdir -p "$folder" "$out/elsewhere"
unzip -q "$zip" -d "$folder" || fail "cannot unzip $zip"
program=$(echo "$folder"/Lumivor-*-win64/lumivor.exe)
[ -f "$program" ] || fail "no lumivor.exe in the zip"
rm -f "$(settings_file)"
# From a console, --version and --help answer there and exit 0, before any window.
version=$("$wine" "$program" --version | tr -d '\r') || fail "--version exited with $?"
wanted=$(basename "$zip" | sed -E 's/^Lumivor-(.*)-win64[.]zip$/\1/')
[ "$(head -1 <<<"$version")" = "Lumivor $wanted" ] || fail "--version said '$version'"
"$wine" "$program" --help | tr -d '\r' | grep -q "^  -h, --help" || fail "--help did not list its options"

cd "$out/elsewhere" || fail "no working directory"
start_program "$program" lumivor
find_window
xdotool windowmove "$wid" 0 0
wait_loaded 300
grep -q "cannot find its asset pack" "$errlog" && fail "the pack beside the program was not found"
sleep 5.8
shot title
# The title is a starry picture, not an empty window.
brightness=$(convert "$out/$name-title.png" -colorspace Gray -format '%[fx:mean]' info: 2>/dev/null || echo 0)
awk -v b="$brightness" 'BEGIN { exit !(b > 0.03) }' || fail "the title was not drawn (brightness $brightness)"
act_until_log "entering play state" 8 key Return
# The three eyes of the Gaia planet, each by Tab then Enter.
for _ in 1 2 3; do
    key Tab
    sleep 0.3
    key Return
    sleep 0.6
done
wait_log "Level completed!" 20
wait_log "Entering cutscene state" 10
for _ in 1 2 3 4 5 6; do
    key Return
    sleep 0.5
done
wait_log "Entering load state" 20
# M and F11 once, on the first planet: both must be in the settings file afterwards.
wait_log "entering play state" 30 2
key m
key F11
sleep 1.5
find_window "$wid"
for planet in 1 2 3 4 5; do
    wait_log "entering play state" 40 $((planet + 1))
    sleep 0.5
    key s
    wait_log "entering orb state" 40 $((planet + 1))
done
wait_log "entering end state" 60
sleep 2
shot credits
close_with_escape

expected="Started Logger|entering load state|entering play state|Level completed!|entering orb state|Entering cutscene state|Entering load state"
for _ in 1 2 3 4 5; do
    expected="$expected|entering transition state|entering play state|Level completed!|entering orb state|Entering load state"
done
expected="$expected|entering transition state|entering end state"
actual=$(log_lines)
[ "$actual" = "$expected" ] || fail "log is '$actual'"

settings=$(settings_file)
[ -f "$settings" ] || fail "no $settings"
# Written as Windows text, with CR LF line ends.
kept=$(tr -d '\r' <"$settings")
grep -qx "muted = true" <<<"$kept" || fail "M not kept: $kept"
grep -qx "fullscreen = true" <<<"$kept" || fail "F11 not kept: $kept"
echo "zip: unpacked into '$folder', played title to credits from another folder; settings kept"
