#!/usr/bin/env bash
# --version, --help, a wrong option and a missing display: texts and exit codes, no window.
# Usage: command_line.sh <lumivor> <lumivor-quiet> <build folder>
set -uo pipefail
source "$(dirname "$0")/lib/title.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# run <program> <args...>: exit code in $code, outputs in $scratch/out and $scratch/err.
run() {
    "$@" >"$scratch/out" 2>"$scratch/err"
    code=$?
}

for program in "$1" "$2"; do
    name=$(basename "$program")

    run "$program" --version
    [ "$code" -eq 0 ] || fail "$name --version exited with $code"
    [ "$(head -n 1 "$scratch/out")" = "Lumivor 1.0.0" ] || fail "$name --version: $(cat "$scratch/out")"
    grep -Eq '^SFML 2\.5\.[0-9]+$' "$scratch/out" || fail "$name --version names no SFML version"
    [ ! -s "$scratch/err" ] || fail "$name --version wrote to stderr"

    run "$program" --help
    [ "$code" -eq 0 ] || fail "$name --help exited with $code"
    grep -q "^Usage: $name " "$scratch/out" || fail "$name --help: no usage line"
    # A row starts with its controls, joined by ", ".
    for key in mouse Tab 'Shift\+Tab' arrows Enter Space S Escape "pad A" "pad Start"; do
        grep -Eq "^  ([^ ][^,]*, )*$key[ ,]" "$scratch/out" || fail "$name --help does not list the key $key"
    done

    run "$program" --no-such-thing
    [ "$code" -eq 2 ] || fail "$name with a wrong option exited with $code"
    [ ! -s "$scratch/out" ] || fail "$name with a wrong option wrote to stdout"
    grep -q "unknown option '--no-such-thing'" "$scratch/err" || fail "$name: the wrong option is not named"
    grep -q "^Usage: $name " "$scratch/err" || fail "$name: no usage on stderr after a wrong option"

    # No display at all, and a display that does not answer: one sentence, exit 1, no abort.
    for display in unset :4095; do
        if [ "$display" = unset ]; then
            run env -u DISPLAY "$program"
        else
            run env DISPLAY="$display" "$program"
        fi
        [ "$code" -eq 1 ] || fail "$name with DISPLAY $display exited with $code: $(cat "$scratch/err")"
        [ "$(wc -l <"$scratch/err")" -eq 1 ] || fail "$name with DISPLAY $display: not one line: $(cat "$scratch/err")"
        grep -q "^Lumivor needs a graphical desktop: " "$scratch/err" || fail "$name with DISPLAY $display: $(cat "$scratch/err")"
        [ ! -s "$scratch/out" ] || fail "$name with DISPLAY $display wrote to stdout"
    done
    echo "$name: options and the missing display answered"
done
