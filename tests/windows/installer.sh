#!/usr/bin/env bash
# The installer under Wine: a silent per-user install (/S) puts both programs, the pack, the
# licences, the Start-menu entries and the uninstall entry (its size, icon, publisher and
# version) in place; the installed quiet program starts from its own folder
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
    assets/lumivor-bg.png licences/{SFML,OpenAL-Soft,Ogg,Vorbis,FLAC,GCC-runtime,MinGW-w64,DejaVu-fonts}.txt; do
    [ -f "$installed/$file" ] || fail "not installed: $file"
done
for entry in "Lumivor.lnk" "Lumivor without music.lnk"; do
    [ -f "$menu/$entry" ] || fail "no Start-menu entry $entry"
done
# The uninstall entry Settings, Apps shows, as Wine keeps it in the prefix's user.reg.
entry=$(awk '/^\[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Lumivor\]/ { on = 1; next }
             on && /^\[/ { exit } on' "$WINEPREFIX/user.reg")
[ -n "$entry" ] || fail "no uninstall entry in the registry"
size_kib=$(du -sk --apparent-size "$installed" | cut -f1)
for field in '"DisplayName"="Lumivor"' '"DisplayVersion"="[0-9.]*"' '"Publisher"="The Lumivor team"' \
    '"DisplayIcon"=".*lumivor.exe"' '"EstimatedSize"=dword:[0-9a-f]\{8\}' '"NoModify"=dword:00000001' \
    '"NoRepair"=dword:00000001' '"UninstallString"=".*Uninstall Lumivor.exe.*"'; do
    grep -qx "$field" <<<"$entry" || fail "the uninstall entry lacks $field: $entry"
done
estimated=$((16#$(sed -n 's/^"EstimatedSize"=dword://p' <<<"$entry")))
# The installed files' size, within a tenth (the uninstaller and folders are not counted).
((estimated > size_kib * 9 / 10 && estimated <= size_kib)) ||
    fail "EstimatedSize is $estimated KiB for $size_kib KiB installed"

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
