# `cpack -G DEB` in the build folder writes lumivor_<version>_<arch>.deb from the install rules.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumivor)
set(CPACK_PACKAGE_VENDOR "The Lumivor team")
set(CPACK_PACKAGE_CONTACT "The Lumivor team <lumivor@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "point-and-click journey of a flying eye")
set(CPACK_PACKAGE_DESCRIPTION "Lumivor is a small point-and-click game. You are a flying eye:
starting on the Gaia planet, you fly to five tiny planets in turn, each with
one puzzle worked with the mouse, and bring their glowing orbs home.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Debian wants 0755 directories whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
