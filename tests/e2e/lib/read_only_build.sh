# Sourced by end-to-end scripts that install from a build folder the installing user cannot
# write, as when root built it and a plain user installs. The caller defines fail.

# read_only_build_copy <build folder> <scratch folder>: copies the build folder (less its object
# files and test programs) and the sources' packaging files into the scratch folder, points the
# copied install scripts at the copy, makes both read-only for everyone and sets copy.
read_only_build_copy() {
    local build=$1 scratch=$2 sources
    sources=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
    [ -d "$sources/packaging" ] || fail "no sources found from $build/CMakeCache.txt"
    copy=$scratch/build
    mkdir -p "$copy" "$scratch/sources"
    tar -C "$build" --exclude=CMakeFiles --exclude=e2e-output --exclude=_CPack_Packages --exclude=Testing \
        --exclude='test_*' --exclude=lumivor_bench -cf - . | tar -C "$copy" -xf - || fail "cannot copy $build"
    cp -a "$sources/packaging" "$scratch/sources/" || fail "cannot copy the packaging files"
    # The build folder first: it usually lies inside the sources.
    find "$copy" -name cmake_install.cmake -exec sed -i -e "s|$build|$copy|g" -e "s|$sources|$scratch/sources|g" {} +
    chmod -R a+rX,a-w "$copy" "$scratch/sources"
}

# Runs a command as a plain user: nobody when the tests run as root (as CI does), otherwise
# the user running them. Sets plain_user.
if [ "$(id -u)" -eq 0 ]; then
    plain_user=nobody
    as_plain_user() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
    # as_plain_user_owning <folder>: hands a folder to that user.
    as_plain_user_owning() { chown -R 65534:65534 "$1"; }
else
    plain_user=$(id -un)
    as_plain_user() { "$@"; }
    as_plain_user_owning() { :; }
fi
