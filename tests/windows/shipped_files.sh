#!/usr/bin/env bash
# What the zip ships, read back without running it: a licence for every component shipped or
# linked in; the files in byte order, all with one time; both programs carry the manifest
# (per-monitor DPI awareness v2 with the per-monitor fallback, Windows 7 to 11), the stack
# protector linked in statically, no link time and no build path; only system DLLs and
# openal32.dll imported; SHA256SUMS beside the packages.
# Usage: shipped_files.sh <zip> <installer> <build folder>
set -uo pipefail
zip=$1
installer=$2
build=$(cd "$3" && pwd)
source "$(dirname "$0")/lib/wine.sh"
source "$(dirname "$0")/lib/epoch.sh"

# manifest_of <rc>: the RT_MANIFEST resource 1 of a program, from windres's listing of it.
manifest_of() {
    awk '/^1 24 / { on = 1; next }
         on && /^END/ { exit }
         on && /^ *"/ { line = $0; sub(/^ *"/, "", line); sub(/"$/, "", line)
                        gsub(/""/, "\"", line); gsub(/\\n/, "\n", line); printf "%s", line }' "$1"
}
wine_test_output shipped_files

sources=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
epoch=$(source_date_epoch "$sources")
[[ $epoch =~ ^[0-9]+$ ]] || fail "no commit time for $sources: $epoch"
unzip -q "$zip" -d "$out" || fail "cannot unzip $zip"
folder=$(echo "$out"/Lumivor-*-win64)
[ -d "$folder" ] || fail "no Lumivor-*-win64 folder in the zip"

# licence file | phrases it must hold (one per line): the component, its terms, its version.
licences=(
    "SFML.txt|Laurent Gomila|Permission is granted to anyone to use this software"
    "OpenAL-Soft.txt|OpenAL Soft 1.18.1|openal-soft-1.18.1.tar.bz2|GNU LIBRARY GENERAL PUBLIC LICENSE"
    "Ogg.txt|libogg|Xiph.Org Foundation|Redistributions in binary form must reproduce"
    "Vorbis.txt|libvorbis 1.3.4|Xiph.Org Foundation|Redistributions in binary form must reproduce"
    "FLAC.txt|libFLAC 1.3.1|Josh Coalson|Redistributions in binary form must reproduce"
    "GCC-runtime.txt|libstdc++|GCC RUNTIME LIBRARY EXCEPTION|Version 3.1, 31 March 2009|GNU GENERAL PUBLIC LICENSE|Version 3, 29 June 2007"
    "MinGW-w64.txt|winpthreads|Files: mingw-w64-libraries/winpthreads/*|License: expat|License: ZPL-2.1"
    "DejaVu-fonts.txt|DejaVu|Copyright (c) 2003 by Bitstream, Inc.|Bitstream Vera is|only if the fonts"
)
for entry in "${licences[@]}"; do
    IFS='|' read -r -a parts <<<"$entry"
    file=$folder/licences/${parts[0]}
    [ -s "$file" ] || fail "the zip has no licences/${parts[0]}"
    text=$(tr -d '\r' <"$file")
    for phrase in "${parts[@]:1}"; do
        grep -qF -- "$phrase" <<<"$text" || fail "licences/${parts[0]} lacks '$phrase'"
    done
done
[ -s "$folder/LICENSE.txt" ] || fail "no LICENSE.txt"
grep -q '^Licences:' "$folder/README.txt" || fail "README.txt does not name the licences"
echo "licences: ${#licences[@]} components, each with its terms"

# In byte order, no folder entries, every file stamped with the same time.
zipinfo -1 "$zip" >"$out/names.txt"
LC_ALL=C sort -c "$out/names.txt" 2>/dev/null || fail "the zip's files are not in byte order: $(head -3 "$out/names.txt")"
! grep -q '/$' "$out/names.txt" || fail "the zip holds folder entries"
times=$(TZ=UTC zipinfo -T -l "$zip" | awk '$1 ~ /^-/ && NF == 9 { print $8 }' | sort -u)
[ "$(wc -l <<<"$times")" = 1 ] || fail "the zip's files carry different times: $(head -3 <<<"$times")"
# A zip keeps times to two seconds.
zip_time=$(TZ=UTC date -d "${times:0:8} ${times:9:2}:${times:11:2}:${times:13:2}" +%s)
((zip_time - epoch <= 2 && epoch - zip_time <= 2)) || fail "the zip's time $times is not the commit's ($epoch)"

for program in lumivor lumivor-quiet; do
    exe=$folder/$program.exe
    # The manifest as Windows reads it: resource type 24 (RT_MANIFEST), id 1.
    x86_64-w64-mingw32-windres -i "$exe" -O rc -o "$out/$program.rc" 2>"$out/$program.windres.log" ||
        fail "windres cannot read $program.exe: $(head -3 "$out/$program.windres.log")"
    manifest=$(manifest_of "$out/$program.rc")
    [ -n "$manifest" ] || fail "$program.exe has no RT_MANIFEST resource 1"
    grep -q '<dpiAwareness[^>]*>PerMonitorV2, *PerMonitor</dpiAwareness>' <<<"$manifest" ||
        fail "$program.exe: no per-monitor v2 DPI awareness with its fallback"
    grep -q '<dpiAware[^>]*>true/pm</dpiAware>' <<<"$manifest" || fail "$program.exe: no dpiAware true/pm for older Windows"
    for os in 35138b9a-5d96-4fbd-8e2d-a2440225f93a 4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 \
        1f676c76-80e1-4239-95bb-83d0f6d0da78 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
        grep -q "<supportedOS Id=\"{$os}\"/>" <<<"$manifest" || fail "$program.exe: supportedOS {$os} missing"
    done

    # Linked without a time; strip writes the commit's.
    built_headers=$(x86_64-w64-mingw32-objdump -p "$build/$program.exe")
    grep -q '^Time/Date[[:space:]]*Thu Jan  1 00:00:00 1970' <<<"$built_headers" ||
        fail "$program.exe was linked with a time: $(grep '^Time/Date' <<<"$built_headers")"
    headers=$(x86_64-w64-mingw32-objdump -p "$exe")
    grep -q "^Time/Date[[:space:]]*$(LC_ALL=C TZ=UTC date -d "@$epoch" '+%a %b %e %H:%M:%S %Y')\$" <<<"$headers" ||
        fail "$program.exe's header time is not the commit's ($epoch): $(grep '^Time/Date' <<<"$headers")"
    dlls=$(grep 'DLL Name:' <<<"$headers" | awk '{ print tolower($3) }' | sort -u | tr '\n' ' ')
    for dll in $dlls; do
        case $dll in
        openal32.dll | kernel32.dll | user32.dll | gdi32.dll | opengl32.dll | winmm.dll | advapi32.dll | \
            shell32.dll | ole32.dll | msvcrt.dll | ws2_32.dll | shlwapi.dll | imm32.dll | dinput8.dll | \
            setupapi.dll | comdlg32.dll | version.dll | hid.dll) ;;
        *) fail "$program.exe imports $dll, which is not shipped: $dlls" ;;
        esac
    done
    for folder_path in "$sources" "$build"; do
        ! grep -aqF "$folder_path" "$exe" || fail "$program.exe holds the path $folder_path"
    done
    # The programs as built (with symbols): the stack protector came along, statically.
    symbols=$(x86_64-w64-mingw32-nm "$build/$program.exe")
    grep -q ' __stack_chk_fail$' <<<"$symbols" && grep -q ' __stack_chk_guard$' <<<"$symbols" ||
        fail "$program.exe has no stack protector (__stack_chk_fail, __stack_chk_guard)"
    grep -Eq ' T __[a-z]+_chk$' <<<"$symbols" || fail "$program.exe has no fortified functions (__*_chk)"
done
echo "programs: manifest (PerMonitorV2, Windows 7-11), the commit's time, no build path, stack protector and fortify; imports: $dlls"

(cd "$build" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the packages"
[ "$(cut -d' ' -f3 "$build/SHA256SUMS" | tr '\n' ' ')" = "$(basename "$zip") $(basename "$installer") " ] ||
    fail "SHA256SUMS does not name the zip and the installer: $(cat "$build/SHA256SUMS")"
! ls "$build"/*.part >/dev/null 2>&1 || fail "a half-written package is left: $(ls "$build"/*.part)"
echo "SHA256SUMS matches both packages"
