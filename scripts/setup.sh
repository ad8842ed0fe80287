#!/usr/bin/env bash
# Shared set-up for play.sh, test.sh and sanitize.sh: checks the Debian packages
# (installing the missing ones when run as root), then configures a build folder.
# Source it; it defines `lumivor_setup <build folder> [cmake options...]`.

LUMIVOR_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building and playing need; play.sh installs only these.
LUMIVOR_PLAY_PACKAGES=(
    g++ make cmake pkg-config
    libsfml-dev libopenal-dev libx11-dev picojson-dev libcairo2-dev libpng-dev libstb-dev fonts-dejavu-core
)
# What the tests, benchmarks and the package checks add; test.sh and sanitize.sh install these too.
LUMIVOR_TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth libgl1-mesa-dri xdotool x11-utils imagemagick sox
    dpkg-dev file lintian desktop-file-utils appstream man-db
)

# What the Windows build adds to the play set: the cross compiler, Wine for its tests, NSIS
# for the installer, zip, ImageMagick for the icon, GoogleTest's sources and the virtual display.
LUMIVOR_WINDOWS_PACKAGES=(
    g++-mingw-w64-x86-64-posix wine64 nsis zip imagemagick libgtest-dev libgmock-dev
    xvfb xauth libgl1-mesa-dri xdotool x11-utils
)

# Which set lumivor_setup checks: "play", "test" (the default) or "windows".
LUMIVOR_PACKAGE_SET=${LUMIVOR_PACKAGE_SET:-test}

lumivor_wanted_packages() {
    printf '%s\n' "${LUMIVOR_PLAY_PACKAGES[@]}"
    case "$LUMIVOR_PACKAGE_SET" in
        play) ;;
        windows) printf '%s\n' "${LUMIVOR_WINDOWS_PACKAGES[@]}" ;;
        *) printf '%s\n' "${LUMIVOR_TEST_PACKAGES[@]}" ;;
    esac
}

lumivor_missing_packages() {
    local package
    for package in $(lumivor_wanted_packages); do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || echo "$package"
    done
}

lumivor_install_packages() {
    local missing
    missing=$(lumivor_missing_packages | tr '\n' ' ')
    missing=${missing% }
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing Debian packages: $missing"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -q || return 1
        # shellcheck disable=SC2086
        apt-get install -y -q --no-install-recommends $missing || return 1
    else
        echo "Some Debian packages are missing. As root, run:" >&2
        echo "apt-get install $missing" >&2
        return 1
    fi
}

# Parallel build jobs: LUMIVOR_JOBS when set, otherwise every core.
lumivor_jobs() {
    echo "${LUMIVOR_JOBS:-$(nproc 2>/dev/null || echo 2)}"
}

# Half the cores (at least one) unless LUMIVOR_JOBS says otherwise: for work a player may
# start on a laptop in use.
lumivor_gentle_jobs() {
    local cores
    cores=$(nproc 2>/dev/null || echo 2)
    echo "${LUMIVOR_JOBS:-$(((cores + 1) / 2))}"
}

# lumivor_setup <build folder> [extra cmake options]
lumivor_setup() {
    local build=$1
    shift
    lumivor_install_packages || exit 1
    cmake -S "$LUMIVOR_ROOT" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" || exit 1
}

# Xvfb must not reset when a test process drops its last connection: a reset while the
# next test connects makes that test fail to open the display.
LUMIVOR_XVFB_ARGS="-screen 0 1280x1024x24 -noreset"
