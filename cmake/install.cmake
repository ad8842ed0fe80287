# Install rules for `cmake --install` and the Debian package, in Debian's games layout.
# The programs, the pack, the desktop entry, icons, metainfo, manual page and licence;
# tests, benchmarks and the generator stay in the build folder.

set(LUMIVOR_APP_ID io.github.lumivor.Lumivor)
set(LUMIVOR_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/lumivor)
set(LUMIVOR_INSTALL_GEN ${CMAKE_BINARY_DIR}/install-files)

install(TARGETS lumivor lumivor-quiet RUNTIME DESTINATION ${LUMIVOR_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${LUMIVOR_INSTALL_PACKDIR})
install(DIRECTORY ${ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor)

# The menu entry names the programs by absolute path, so a prefix outside PATH
# (~/.local/games) still starts; the prefix is the one given to `cmake --install`.
install(CODE "
  set(LUMIVOR_PROGRAM_DIR \"\${CMAKE_INSTALL_PREFIX}/${LUMIVOR_INSTALL_BINDIR}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/packaging/lumivor.desktop.in\"
                 \"${LUMIVOR_INSTALL_GEN}/${LUMIVOR_APP_ID}.desktop\" @ONLY)
")
install(FILES ${LUMIVOR_INSTALL_GEN}/${LUMIVOR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${LUMIVOR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)

# Manual page and changelog are shipped compressed (-n: no time stamp, so builds repeat).
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(
  OUTPUT ${LUMIVOR_INSTALL_GEN}/lumivor.6.gz ${LUMIVOR_INSTALL_GEN}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LUMIVOR_INSTALL_GEN}
  COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_SOURCE_DIR}/packaging/lumivor.6 > ${LUMIVOR_INSTALL_GEN}/lumivor.6.gz
  COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${LUMIVOR_INSTALL_GEN}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/lumivor.6 ${CMAKE_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(install_files ALL DEPENDS ${LUMIVOR_INSTALL_GEN}/lumivor.6.gz ${LUMIVOR_INSTALL_GEN}/changelog.gz)
file(MAKE_DIRECTORY ${LUMIVOR_INSTALL_GEN})
file(CREATE_LINK lumivor.6.gz ${LUMIVOR_INSTALL_GEN}/lumivor-quiet.6.gz SYMBOLIC)
install(FILES ${LUMIVOR_INSTALL_GEN}/lumivor.6.gz ${LUMIVOR_INSTALL_GEN}/lumivor-quiet.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The licence in Debian's machine-readable copyright format, made from LICENSE.
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE license_lines)
set(copyright_licence "")
foreach(line IN LISTS license_lines)
  if(line STREQUAL "")
    string(APPEND copyright_licence " .\n")
  else()
    string(APPEND copyright_licence " ${line}\n")
  endif()
endforeach()
file(WRITE ${LUMIVOR_INSTALL_GEN}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Lumivor
Upstream-Contact: The Lumivor team <lumivor@users.noreply.github.com>

Files: *
Copyright: 2026 The Lumivor team
License: Zlib
Comment: The pictures, sounds, music and icons are written at build time by Lumivor's
 own generator. Text in the pictures is drawn with the DejaVu fonts (fonts-dejavu-core),
 which keep their own licence: /usr/share/doc/fonts-dejavu-core/copyright.

License: Zlib
${copyright_licence}")
install(FILES ${LUMIVOR_INSTALL_GEN}/copyright ${LUMIVOR_INSTALL_GEN}/changelog.gz DESTINATION ${LUMIVOR_DOCDIR})
