# What a Windows player downloads: Lumivor-<version>-win64.zip and the NSIS installer
# Lumivor-<version>-win64-setup.exe, both made from one staged folder by `windows_package`.

# Their names are set in programs.cmake, where the tests read them too.
find_program(LUMIVOR_ZIP_PROGRAM zip REQUIRED)
find_program(LUMIVOR_MAKENSIS makensis REQUIRED)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/installer.nsi.in ${LUMIVOR_WINDOWS_GEN}/installer.nsi @ONLY)

add_custom_command(
  OUTPUT ${LUMIVOR_ZIP} ${LUMIVOR_INSTALLER}
  COMMAND ${CMAKE_COMMAND} -DSTAGE=${LUMIVOR_STAGE} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DBUILD_DIR=${CMAKE_BINARY_DIR}
          -DHOST_BUILD_DIR=${LUMIVOR_HOST_BUILD_DIR} -DFULL_PROGRAM=$<TARGET_FILE:lumivor> -DQUIET_PROGRAM=$<TARGET_FILE:lumivor-quiet>
          -DSTRIP=${CMAKE_STRIP}
          -DOPENAL_DLL=${LUMIVOR_OPENAL_DLL} -DSFML_LICENSE=${LUMIVOR_SFML_ROOT}/license.md -DVERSION=${PROJECT_VERSION}
          -P ${CMAKE_SOURCE_DIR}/cmake/windows/stage.cmake
  COMMAND ${CMAKE_COMMAND} -E rm -f ${LUMIVOR_ZIP}
  # One top folder; -X leaves out Unix owners and modes.
  COMMAND ${LUMIVOR_ZIP_PROGRAM} -q -r -X ${LUMIVOR_ZIP} ${LUMIVOR_PACKAGE_NAME}
  COMMAND ${LUMIVOR_MAKENSIS} -V2 ${LUMIVOR_WINDOWS_GEN}/installer.nsi
  DEPENDS lumivor lumivor-quiet assets ${CMAKE_BINARY_DIR}/assets.stamp ${LUMIVOR_WINDOWS_GEN}/installer.nsi
          ${CMAKE_SOURCE_DIR}/cmake/windows/stage.cmake ${CMAKE_SOURCE_DIR}/packaging/windows/README.txt.in
          ${CMAKE_SOURCE_DIR}/packaging/windows/openal-soft-notice.txt ${CMAKE_SOURCE_DIR}/LICENSE
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Making ${LUMIVOR_PACKAGE_NAME}.zip and the installer")
add_custom_target(windows_package ALL DEPENDS ${LUMIVOR_ZIP} ${LUMIVOR_INSTALLER})
