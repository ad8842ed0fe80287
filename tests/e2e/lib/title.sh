# Sourced by end-to-end scripts: start a program from the current folder, wait for its
# title screen, check it, and close it with Escape.
# reach_title <program> <output folder> [<expected window icon size>]
# The program gets the arguments in the array title_args, when the caller sets it.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/run.sh"

reach_title() {
    local program=$1 out=$2 icon_size=${3:-}
    local name log errlog pid wid=""
    name=$(basename "$program")
    log="$out/$name.stdout"
    errlog="$out/$name.stderr"

    "$program" ${title_args[@]+"${title_args[@]}"} >"$log" 2>"$errlog" &
    pid=$!
    find_window
    move_to_corner
    wait_loaded
    # Five seconds of splash, then the title.
    sleep 7
    import -window root -crop 800x600+0+0 "$out/$name-title.png" || fail "$name: title screenshot"

    if [ -n "$icon_size" ]; then
        local icon
        icon=$(xprop -id "$wid" _NET_WM_ICON | head -n 1)
        [[ $icon == *"Icon ($icon_size x $icon_size)"* ]] || fail "$name: window icon is not ${icon_size}x${icon_size}: $icon"
    fi

    # For a desktop entry's StartupWMClass to match.
    xprop -id "$wid" WM_CLASS >"$out/$name.wm_class" 2>&1

    close_with_escape

    [[ $(cat "$log") == "SFML 2.5"$'\n'* ]] || fail "$name: start line is not 'SFML 2.5': $(head -c 60 "$log")"
    grep -Eq 'Loaded: 32 of 32 resourcesFinished loading\.' "$log" || fail "$name: no final progress text"
    # A pack found and complete: no search complaint, not one asset error.
    if grep -Eq "cannot find its asset pack|Unable to|Can't load|has not been|does not contain|Failed to" "$errlog"; then
        fail "$name: asset errors: $(head -c 300 "$errlog")"
    fi
    local mean
    mean=$(convert "$out/$name-title.png" -colorspace Gray -format '%[fx:mean]' info:)
    awk -v m="$mean" 'BEGIN { exit !(m > 0.02) }' || fail "$name: the title screenshot is black (mean $mean)"
    echo "$name: title reached from $(pwd), Escape closed it"
}
