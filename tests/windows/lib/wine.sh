# Sourced by the Windows end-to-end scripts: runs a Windows program
# under Wine in the build's prefix and finds its window. The caller sets build and then calls
# wine_test_output <name>.
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
: "${WINEPREFIX:?the Windows tests run in a Wine prefix of the build}"
# wine_test_output <name>: a fresh $out for this test's logs and shots, and fail(), which
# stops the program under test before the script gives up.
wine_test_output() {
    out=$build/windows-output/$1
    rm -rf "$out"
    mkdir -p "$out"
}
pid=""
fail() {
    echo "FAIL: $*" >&2
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    exit 1
}

wine_user_folder() { echo "$WINEPREFIX/drive_c/users/$(id -un)"; }
settings_file() { echo "$(wine_user_folder)/AppData/Roaming/Lumivor/settings.ini"; }

# start_program <exe> <name>: starts it with stdout and stderr in $out/<name>.stdout/.stderr.
start_program() {
    name=$2
    log="$out/$name.stdout"
    errlog="$out/$name.stderr"
    # Windows writes its console text with CR LF line ends; the log is compared as on Linux.
    # Unbuffered tr rather than sed, which holds a line back until its end: the progress
    # texts have none, so "Finished loading." would wait for the next log line.
    "$wine" "$1" > >(stdbuf -o0 tr -d '\r' >"$log") 2>"$errlog" &
    pid=$!
}

source "$(dirname "${BASH_SOURCE[0]}")/../../e2e/lib/run.sh"

# As on Linux, but by title alone: the window belongs to Wine's process, not to $pid.
find_window() {
    local old=${1:-} id
    for _ in $(seq 1 $((300 * $(patience)))); do
        for id in $(xdotool search --onlyvisible --name '^Lumivor$' 2>/dev/null); do
            [ "$id" != "$old" ] && wid=$id && return 0
        done
        kill -0 "$pid" 2>/dev/null || fail "$name exited while its window was awaited: $(tail -c 300 "$errlog")"
        sleep 0.1
    done
    fail "$name: no window titled Lumivor"
}

key() {
    xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
    xdotool key "$1"
    sleep 0.15
}
