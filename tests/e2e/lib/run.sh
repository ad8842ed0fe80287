# Sourced by end-to-end scripts that drive one running program at a time. The caller sets
# name, log (the program's stdout), errlog and pid, and defines fail; shot, when defined, is
# used for a screenshot on a timeout. find_window sets wid.

# How many times longer than on an idle machine a wait may take: the load per core when the
# wait begins, at least 1 and at most 8. At a load of 12 on two cores the game gets a sixth of a
# core and every wall-clock step takes about six times as long; an idle machine waits as before.
patience() {
    awk -v cores="$(nproc 2>/dev/null || echo 1)" \
        '{ p = $1 / cores; if (p < 1) p = 1; if (p > 8) p = 8; printf "%d\n", p + 0.999 }' /proc/loadavg
}

# Lines of the game's log with this text so far.
count() { grep -c -- "): $1\$" "$log" 2>/dev/null || true; }

# Waits (at most $2 seconds) until the log has at least $3 lines with text $1.
wait_log() {
    local text=$1 limit=$2 wanted=${3:-1}
    for _ in $(seq 1 $((limit * 20 * $(patience)))); do
        [ "$(count "$text")" -ge "$wanted" ] && return 0
        kill -0 "$pid" 2>/dev/null || fail "$name exited while waiting for '$text'"
        sleep 0.05
    done
    declare -F shot >/dev/null && shot timeout
    fail "$name: no '$text' (#$wanted) within $limit s; last log lines: $(grep -o '): .*' "$log" | tail -3 | tr '\n' '|')"
}

# Does "$@" (a key press or click) until the log has one more line with text $1, trying at most
# $2 times, 2.5 s apart: the splash ignores input and lasts longer in wall time on a loaded machine.
act_until_log() {
    local text=$1 tries=$(($2 * $(patience))) before
    shift 2
    before=$(count "$text")
    for _ in $(seq 1 "$tries"); do
        "$@"
        for _ in $(seq 1 50); do
            [ "$(count "$text")" -gt "$before" ] && return 0
            kill -0 "$pid" 2>/dev/null || fail "$name exited while waiting for '$text'"
            sleep 0.05
        done
    done
    declare -F shot >/dev/null && shot timeout
    fail "$name: no '$text' after $tries tries; last log lines: $(grep -o '): .*' "$log" | tail -3 | tr '\n' '|')"
}

# The game's log lines in order, without their time stamps, joined by '|'.
log_lines() { grep -oE '(INFO |FATAL) - [a-z_]+\.cpp\([0-9]+\): .*' "$log" | sed -E 's/^[^:]*\): //' | paste -sd '|'; }

# Waits for the program's visible window titled Lumivor, other than $1 (a window it has just
# replaced), and sets wid.
find_window() {
    local old=${1:-} id
    for _ in $(seq 1 $((100 * $(patience)))); do
        for id in $(xdotool search --onlyvisible --pid "$pid" --name '^Lumivor$' 2>/dev/null); do
            [ "$id" != "$old" ] && wid=$id && return 0
        done
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            fail "$name exited with $? while its window was awaited: $(tail -c 300 "$errlog")"
        fi
        sleep 0.1
    done
    kill "$pid" 2>/dev/null
    fail "$name: no window titled Lumivor"
}

# Moves the window to the screen's top-left corner and waits until it stays there: the game
# centres its new window itself, which can land just after the window shows.
move_to_corner() {
    local steady=0 X Y
    for _ in $(seq 1 100); do
        eval "$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null | grep -E '^(X|Y)=')"
        if [ "${X:-}" = 0 ] && [ "${Y:-}" = 0 ]; then
            steady=$((steady + 1))
            [ "$steady" -ge 3 ] && return 0
        else
            steady=0
            xdotool windowmove "$wid" 0 0
        fi
        sleep 0.1
    done
    fail "$name: the window would not stay in the screen's corner"
}

# Waits (at most $1 seconds, 20 by default) until the console says loading finished.
wait_loaded() {
    for _ in $(seq 1 $((${1:-20} * 10 * $(patience)))); do
        grep -q 'Finished loading\.' "$log" && return 0
        kill -0 "$pid" 2>/dev/null || fail "$name exited while loading"
        sleep 0.1
    done
    kill "$pid" 2>/dev/null
    fail "$name never finished loading"
}

# Presses Escape in the window and fails unless the program then leaves with status 0.
close_with_escape() {
    xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
    xdotool key Escape
    local status=""
    for _ in $(seq 1 $((100 * $(patience)))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            status=$?
            break
        fi
        sleep 0.1
    done
    # The window can vanish between the press and the release, leaving Escape held down and
    # auto-repeating into the next program's window: let go of it explicitly.
    xdotool keyup Escape >/dev/null 2>&1 || true
    if [ -z "$status" ]; then
        kill "$pid" 2>/dev/null
        fail "$name did not close on Escape"
    fi
    pid=""
    [ "$status" -eq 0 ] || fail "$name exited with $status"
}
