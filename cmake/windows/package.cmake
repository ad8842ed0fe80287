# What a Windows player downloads: Lumivor-<version>-win64.zip and the NSIS installer
# Lumivor-<version>-win64-setup.exe, both made from one staged folder by `windows_package`,
# with SHA256SUMS beside them.

# Their names are set in programs.cmake, where the tests read them too.
find_program(LUMIVOR_ZIP_PROGRAM zip REQUIRED)
find_program(LUMIVOR_MAKENSIS makensis REQUIRED)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/installer.nsi.in ${LUMIVOR_WINDOWS_GEN}/installer.nsi @ONLY)

set(LUMIVOR_SHA256SUMS ${CMAKE_BINARY_DIR}/SHA256SUMS)
file(GLOB licence_notices CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/windows/licences/*.txt
     ${CMAKE_SOURCE_DIR}/packaging/licences/*.txt)
add_custom_command(
  OUTPUT ${LUMIVOR_ZIP} ${LUMIVOR_INSTALLER} ${LUMIVOR_SHA256SUMS}
  COMMAND ${CMAKE_COMMAND} -DSTAGE=${LUMIVOR_STAGE} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DBUILD_DIR=${CMAKE_BINARY_DIR}
          -DHOST_BUILD_DIR=${LUMIVOR_HOST_BUILD_DIR} -DFULL_PROGRAM=$<TARGET_FILE:lumivor> -DQUIET_PROGRAM=$<TARGET_FILE:lumivor-quiet>
          -DSTRIP=${CMAKE_STRIP}
          -DOPENAL_DLL=${LUMIVOR_OPENAL_DLL} -DSFML_LICENSE=${LUMIVOR_SFML_ROOT}/license.md -DVERSION=${PROJECT_VERSION}
          -P ${CMAKE_SOURCE_DIR}/cmake/windows/stage.cmake
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPACKAGE_NAME=${LUMIVOR_PACKAGE_NAME}
          -DZIP=${LUMIVOR_ZIP} -DINSTALLER=${LUMIVOR_INSTALLER} -DZIP_PROGRAM=${LUMIVOR_ZIP_PROGRAM}
          -DMAKENSIS=${LUMIVOR_MAKENSIS} -DNSI=${LUMIVOR_WINDOWS_GEN}/installer.nsi
          -P ${CMAKE_SOURCE_DIR}/cmake/windows/pack.cmake
  DEPENDS lumivor lumivor-quiet assets ${CMAKE_BINARY_DIR}/assets.stamp ${LUMIVOR_WINDOWS_GEN}/installer.nsi
          ${CMAKE_SOURCE_DIR}/cmake/windows/stage.cmake ${CMAKE_SOURCE_DIR}/cmake/windows/pack.cmake
          ${CMAKE_SOURCE_DIR}/packaging/windows/README.txt.in ${licence_notices} ${CMAKE_SOURCE_DIR}/LICENSE
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Making ${LUMIVOR_PACKAGE_NAME}.zip, the installer and SHA256SUMS")
add_custom_target(windows_package ALL DEPENDS ${LUMIVOR_ZIP} ${LUMIVOR_INSTALLER} ${LUMIVOR_SHA256SUMS})
