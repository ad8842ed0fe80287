#!/usr/bin/env bash
# --version, --help and a missing display: texts and exit codes, no window. An unknown
# argument is named in one line on stderr and the game starts all the same; ten thousand of
# them give one short line, and bytes from outside (arguments, DISPLAY) never reach the
# terminal raw.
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
    # A script's ten thousand file names: one line, the first ten named and the rest counted.
    mapfile -t many < <(seq -f 'file-%g' 1 10000)
    run "$program" --version "${many[@]}"
    [ "$code" -eq 0 ] || fail "$name --version with 10000 arguments exited with $code"
    expected="$name: ignoring arguments: $(printf "'file-%d' " $(seq 1 10))... and 9990 more"
    [ "$(cat "$scratch/err")" = "$expected" ] || fail "$name with 10000 arguments: $(head -c 300 "$scratch/err")"

    # Latin-1, a truncated character and a terminal's escape: each shown as '?', UTF-8 kept.
    run "$program" --version $'caf\xe9' $'\xe2\x82' $'\e[2J\e]0;owned\a' $'zo\xc3\xab'
    expected="$name: ignoring arguments: 'caf?' '??' '?[2J?]0;owned?' 'zo"$'\xc3\xab'"'"
    [ "$(cat "$scratch/err")" = "$expected" ] || fail "$name with raw bytes: $(od -c "$scratch/err" | head -5)"
    # A DISPLAY carrying an escape sequence is quoted, never obeyed.
    run env DISPLAY=$':4095\e[2J\e]0;owned\a' "$program"
    [ "$code" -eq 1 ] || fail "$name with an escape in DISPLAY exited with $code"
    expected='Lumivor needs a graphical desktop: cannot open the X display ":4095?[2J?]0;owned?".'
    [ "$(cat "$scratch/err")" = "$expected" ] || fail "$name with an escape in DISPLAY: $(od -c "$scratch/err" | head -5)"
    echo "$name: options and the missing display answered; 10000 arguments and raw bytes shown in one printable line each"
done

# A launcher's own argument (a desktop entry's %U, say) does not keep the game from starting.
out=${E2E_OUTPUT_DIR:-$3/e2e-output}/command_line
mkdir -p "$out"
title_args=(--no-such-thing %U)
reach_title "$2" "$out"
name=$(basename "$2")
expected="$name: ignoring arguments: '--no-such-thing' '%U'"
# The GL driver may add its own lines (Xvfb has no vertical sync); ours is one, and first.
[ "$(head -n 1 "$out/$name.stderr")" = "$expected" ] || fail "$name with unknown arguments: not '$expected' first: $(head -c 300 "$out/$name.stderr")"
[ "$(grep -c -e '--no-such-thing' "$out/$name.stderr")" -eq 1 ] || fail "$name named the arguments more than once: $(head -c 300 "$out/$name.stderr")"
echo "$name: unknown arguments named once, the title reached"
