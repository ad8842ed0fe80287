#!/usr/bin/env bash
# The README's first command on a minimal Debian 12, as a newcomer meets it: builds a fresh
# root with `debootstrap --variant=minbase`, copies the committed sources into it, runs
# ./scripts/play.sh there as root (it installs the play packages itself, nothing else is
# added) and waits until the game shows its title on a virtual display of this machine.
# It downloads a whole Debian system, so it is run by hand, never in CI.
# Needs root, debootstrap, Xvfb, xdotool and imagemagick on this machine.
# Usage: ./scripts/minimal_debian.sh [work folder]   (default /var/tmp/lumivor-minbase)
# The Debian mirror is the one this machine's apt uses, or LUMIVOR_DEBIAN_MIRROR.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

work=${1:-/var/tmp/lumivor-minbase}
root=$work/root
display=:${LUMIVOR_MINBASE_DISPLAY:-73}
# Building the game on a slow machine takes a while; the downloads are not counted.
limit=${LUMIVOR_MINBASE_MINUTES:-60}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ "$(id -u)" -eq 0 ] || fail "run as root: debootstrap and chroot need it"
for tool in debootstrap Xvfb xdotool import; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

# The first bookworm mirror in apt's sources, one-line or deb822 form.
mirror=${LUMIVOR_DEBIAN_MIRROR:-$(
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
        awk '$1 == "deb" && $3 == "bookworm" { print $2; exit }' || true
)}
if [ -z "$mirror" ]; then
    mirror=$(awk 'BEGIN { RS = ""; FS = "\n" }
        /Suites:[^\n]*bookworm( |\n|$)/ && /Types:[^\n]*deb( |\n|$)/ {
            for (i = 1; i <= NF; i++) if ($i ~ /^URIs:/) { split($i, f, " "); print f[2]; exit }
        }' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
fi
[ -n "$mirror" ] || fail "no bookworm mirror in apt's sources: set LUMIVOR_DEBIAN_MIRROR"

mounted=()
xvfb=""
cleanup() {
    local at
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    for ((at = ${#mounted[@]} - 1; at >= 0; at--)); do
        umount -l "${mounted[at]}" 2>/dev/null || true
    done
}
trap cleanup EXIT

echo "== A fresh minimal Debian 12 in $root from $mirror"
rm -rf "$root"
mkdir -p "$work"
start=$(date +%s)
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    fail "debootstrap: $(tail -5 "$work/debootstrap.log")"
echo "   $(chroot "$root" dpkg-query -W | wc -l) packages after debootstrap, in $(($(date +%s) - start)) s"
chroot "$root" dpkg-query -W -f='${Package}\n' | sort >"$work/packages-minbase.txt"

cp /etc/resolv.conf "$root/etc/resolv.conf"
for fs in proc sys dev dev/pts; do
    mount --bind "/$fs" "$root/$fs"
    mounted+=("$root/$fs")
done
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
mounted+=("$root/tmp/.X11-unix")

# What a newcomer has: the sources, no build folder.
mkdir -p "$root/root/lumivor"
git -C "$LUMIVOR_ROOT" archive HEAD | tar -x -C "$root/root/lumivor"

Xvfb "$display" -screen 0 1280x1024x24 -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
sleep 1

echo "== ./scripts/play.sh as root in the new system"
# No sound card in a chroot: OpenAL's null output, as in the tests.
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    DISPLAY="$display" ALSOFT_DRIVERS=null LANG=C.UTF-8 \
    bash -c 'cd /root/lumivor && ./scripts/play.sh' >"$work/play.log" 2>&1 &
play=$!
start=$(date +%s)

window=""
while [ -z "$window" ]; do
    kill -0 "$play" 2>/dev/null || { wait "$play" || true; fail "play.sh ended without a window: $(tail -15 "$work/play.log")"; }
    [ $(($(date +%s) - start)) -lt $((limit * 60)) ] || fail "no window within $limit minutes: $(tail -5 "$work/play.log")"
    sleep 2
    window=$(DISPLAY=$display xdotool search --onlyvisible --name '^Lumivor$' 2>/dev/null | head -n 1) || true
done
echo "   the window opened $(($(date +%s) - start)) s after play.sh started"
for _ in $(seq 1 300); do
    grep -q 'Finished loading\.' "$work/play.log" && break
    sleep 0.1
done
grep -q 'Finished loading\.' "$work/play.log" || fail "the game never finished loading: $(tail -5 "$work/play.log")"
# Five seconds of splash, then the title.
sleep 7
DISPLAY=$display import -window "$window" "$work/title.png"
mean=$(convert "$work/title.png" -colorspace Gray -format '%[fx:mean]' info:)
DISPLAY=$display xdotool windowfocus "$window" key Escape
wait "$play" || fail "the game exited with $? after Escape"

chroot "$root" dpkg-query -W -f='${Package}\n' | sort >"$work/packages-after.txt"
added=$(comm -13 "$work/packages-minbase.txt" "$work/packages-after.txt" | wc -l)
awk -v m="$mean" 'BEGIN { exit !(m > 0.02) }' || fail "the title screenshot is black (mean $mean): $work/title.png"
grep -Eq "Can't load|Unable to|cannot find its asset pack" "$work/play.log" &&
    fail "asset errors: $(grep -E "Can't load|Unable to|cannot find" "$work/play.log" | head -3)"
echo "== The title was reached; Escape closed the game"
echo "   play.sh installed: $(grep -m1 '^Installing Debian packages:' "$work/play.log" | cut -d: -f2-)"
echo "   $added packages added with their dependencies; the title is in $work/title.png, the log in $work/play.log"
