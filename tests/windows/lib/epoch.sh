# Sourced by Windows tests: source_date_epoch <sources> prints the time the packages of that
# checkout are stamped with, as the build computes it (cmake/source_date_epoch.cmake).
source_date_epoch() {
    local script
    script=$(mktemp)
    printf 'include("%s/cmake/source_date_epoch.cmake")\nlumivor_source_date_epoch("%s" epoch)\nmessage("${epoch}")\n' \
        "$1" "$1" >"$script"
    cmake -P "$script" 2>&1
    rm -f "$script"
}
