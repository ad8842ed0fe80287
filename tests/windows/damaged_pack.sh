#!/usr/bin/env bash
# A pack with a directory in place of a sound: the quiet program from the zip reports that
# one file, still loads the rest, plays the first planet and exits with 0 on Escape.
# Usage: damaged_pack.sh <zip> <installer> <build folder>
set -uo pipefail
zip=$1
build=$3
source "$(dirname "$0")/lib/wine.sh"
wine_test_output damaged_pack

unzip -q "$zip" -d "$out" || fail "cannot unzip $zip"
pack=$(echo "$out"/Lumivor-*-win64/assets)
sound=$(cd "$pack" && ls -1 *.wav | head -1)
[ -n "$sound" ] || fail "no sound in the pack"
rm "$pack/$sound"
mkdir "$pack/$sound"

cd "$out" || fail "no folder"
start_program "$(dirname "$pack")/lumivor-quiet.exe" lumivor-quiet
find_window
wait_loaded 300
grep -q "$sound.*is a directory" "$errlog" || fail "the directory $sound was not reported: $(cat "$errlog")"
# The splash ignores keys and lasts longer in wall time on a busy machine: Enter until play begins.
act_until_log "entering play state" 8 key Return
close_with_escape
echo "a directory in place of $sound: reported, the rest loaded and played"
