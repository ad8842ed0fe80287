#!/usr/bin/env bash
# The installer under Wine: a silent per-user install (/S) puts both programs, the pack and
# the Start-menu entries in place; the installed quiet program starts from its own folder
# and reaches its title; the silent uninstall then removes everything it installed and
# leaves the player's settings.
# Usage: installer.sh <zip> <installer> <build folder>
set -uo pipefail
installer=$2
build=$3
source "$(dirname "$0")/lib/wine.sh"
wine_test_output installer

user=$(wine_user_folder)
installed="$user/AppData/Local/Programs/Lumivor"
menu="$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Lumivor"
settings=$(settings_file)
rm -rf "$installed" "$menu"
mkdir -p "$(dirname "$settings")"
echo "volume = 40" >"$settings"

"$wine" "$installer" /S || fail "the installer failed"
/usr/lib/wine/wineserver -w
for file in lumivor.exe lumivor-quiet.exe openal32.dll README.txt LICENSE.txt "Uninstall Lumivor.exe" \
    assets/lumivor-bg.png licences/OpenAL-Soft.txt; do
    [ -f "$installed/$file" ] || fail "not installed: $file"
done
for entry in "Lumivor.lnk" "Lumivor without music.lnk"; do
    [ -f "$menu/$entry" ] || fail "no Start-menu entry $entry"
done

cd "$out" || fail "no folder"
start_program "$installed/lumivor-quiet.exe" lumivor-quiet
find_window
wait_loaded 300
close_with_escape

"$wine" "$installed/Uninstall Lumivor.exe" /S || fail "the uninstaller failed"
# The uninstaller runs from a copy of itself in the temporary folder: wait for it.
/usr/lib/wine/wineserver -w
[ -e "$installed" ] && fail "left behind: $(cd "$installed" && find . | head -5 | tr '\n' ' ')"
[ -e "$menu" ] && fail "the Start-menu folder is left behind"
[ "$(cat "$settings")" = "volume = 40" ] || fail "the player's settings were touched"
echo "installed, started, uninstalled: nothing of ours left but the settings"
