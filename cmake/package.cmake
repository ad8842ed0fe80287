# `cpack -G DEB` in the build folder writes two packages, as Debian's games are split:
# lumivor_<version>_<arch>.deb (programs, menu entry, icons, manual page) and
# lumivor-data_<version>_all.deb (the asset pack). Two builds of one commit in two folders
# give byte-identical packages: see repack_deb.cmake.in and the path mapping in hardening.cmake.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumivor)
set(CPACK_PACKAGE_VENDOR "The Lumivor team")
set(CPACK_PACKAGE_CONTACT "The Lumivor team <lumivor@users.noreply.github.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The install rules see DESTDIR and the prefix /usr, so the menu entry names /usr/games.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Debian wants 0755 directories whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME lumivor)
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
# The programs are useless without the pack of their own version; shlibdeps adds the libraries.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "lumivor-data (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_GAME_DESCRIPTION "point-and-click journey of a flying eye
Lumivor is a small point-and-click game. You are a flying eye:
starting on the Gaia planet, you fly to five tiny planets in turn, each with
one puzzle worked with the mouse, and bring their glowing orbs home.")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME lumivor-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_DATA_PACKAGE_DEPENDS "")
set(CPACK_DEBIAN_DATA_DESCRIPTION "data for the point-and-click journey of a flying eye
Lumivor is a small point-and-click game. You are a flying eye:
starting on the Gaia planet, you fly to five tiny planets in turn, each with
one puzzle worked with the mouse, and bring their glowing orbs home.
.
This package holds the game's pictures, sounds and music.")

# The install step keeps the programs' symbols; the packages get them stripped.
configure_file(${CMAKE_SOURCE_DIR}/cmake/strip_package.cmake.in ${CMAKE_BINARY_DIR}/strip_package.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_BINARY_DIR}/strip_package.cmake)
# Reproducible packages: packed again with the last commit's time stamps (see the script).
configure_file(${CMAKE_SOURCE_DIR}/cmake/repack_deb.cmake.in ${CMAKE_BINARY_DIR}/repack_deb.cmake @ONLY)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_BINARY_DIR}/repack_deb.cmake)

# `cmake --build build --target package_source`: the source release lumivor-<version>.tar.gz,
# the files of the last commit with its time stamps and a SOURCE_DATE_EPOCH file, so a build
# of it without git packs the same .debs (see source_release.cmake.in).
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME lumivor-${PROJECT_VERSION})
configure_file(${CMAKE_SOURCE_DIR}/cmake/source_release.cmake.in ${CMAKE_BINARY_DIR}/source_release.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/source_release.cmake)

include(CPack)
