# Install rules for `cmake --install` and the Debian packages, in Debian's games layout.
# Two components, as Debian splits its games: `game` (the programs, menu entry, icons,
# metainfo, manual page) and `data` (the asset pack, the same on every architecture).
# Every file is made by the build (target lumivor_install_files, part of `all`); the install
# step only copies, and writes nothing but under DESTDIR and the prefix, so a user can
# install from a build folder they cannot write.

set(LUMIVOR_APP_ID io.github.lumivor.Lumivor)
set(LUMIVOR_INSTALL_GEN ${CMAKE_BINARY_DIR}/install-files)
file(MAKE_DIRECTORY ${LUMIVOR_INSTALL_GEN})

# The hand-written files that carry the version get it from project().
foreach(file lumivor.6 changelog ${LUMIVOR_APP_ID}.metainfo.xml)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/${file} ${LUMIVOR_INSTALL_GEN}/versioned/${file} @ONLY)
endforeach()

# The programs are installed as built, with their debugging information: stripping is the
# packager's step (strip_package.cmake.in for CPack, dh_strip in a debian/ build, which then
# makes -dbgsym packages and honours DEB_BUILD_OPTIONS=nostrip).

# Manual page and changelog are shipped compressed (-n: no time stamp, so builds repeat).
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(
  OUTPUT ${LUMIVOR_INSTALL_GEN}/lumivor.6.gz ${LUMIVOR_INSTALL_GEN}/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9nc ${LUMIVOR_INSTALL_GEN}/versioned/lumivor.6 > ${LUMIVOR_INSTALL_GEN}/lumivor.6.gz
  COMMAND ${GZIP_PROGRAM} -9nc ${LUMIVOR_INSTALL_GEN}/versioned/changelog > ${LUMIVOR_INSTALL_GEN}/changelog.gz
  DEPENDS ${LUMIVOR_INSTALL_GEN}/versioned/lumivor.6 ${LUMIVOR_INSTALL_GEN}/versioned/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(lumivor_install_files ALL
  DEPENDS lumivor lumivor-quiet ${LUMIVOR_INSTALL_GEN}/lumivor.6.gz ${LUMIVOR_INSTALL_GEN}/changelog.gz assets)
file(CREATE_LINK lumivor.6.gz ${LUMIVOR_INSTALL_GEN}/lumivor-quiet.6.gz SYMBOLIC)

# The licences in Debian's machine-readable copyright format: the game's (LICENSE) and the
# fonts' terms for the glyphs drawn into the pictures (packaging/licences/DejaVu-fonts.txt).
# lumivor_copyright_text(<file> <first line> <variable>): the file from its first line on,
# as the indented lines of a License paragraph (an empty line becomes " .").
function(lumivor_copyright_text file first_line variable)
  file(READ ${file} text)
  string(FIND "${text}" "${first_line}" start)
  if(start LESS 0)
    message(FATAL_ERROR "${file} has no line '${first_line}'")
  endif()
  string(SUBSTRING "${text}" ${start} -1 text)
  string(STRIP "${text}" text)
  string(REPLACE "\n" "\n " text " ${text}")
  string(APPEND text "\n")
  # Twice, as two empty lines in a row share their line ends.
  string(REPLACE "\n \n" "\n .\n" text "${text}")
  string(REPLACE "\n \n" "\n .\n" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE licence_first_line LIMIT_COUNT 1)
lumivor_copyright_text(${CMAKE_SOURCE_DIR}/LICENSE "${licence_first_line}" copyright_licence)
lumivor_copyright_text(${CMAKE_SOURCE_DIR}/packaging/licences/DejaVu-fonts.txt
  "Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved. Bitstream Vera is" font_licence)
file(WRITE ${LUMIVOR_INSTALL_GEN}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Lumivor
Upstream-Contact: The Lumivor team <lumivor@users.noreply.github.com>

Files: *
Copyright: 2026 The Lumivor team
License: Zlib
Comment: The pictures, sounds, music and icons are written at build time by Lumivor's
 own generator.

Files: assets/*.png assets/2x/*.png
Copyright: 2026 The Lumivor team
 2003 Bitstream, Inc. (the DejaVu glyphs drawn into the pictures)
License: Zlib and Bitstream-Vera
Comment: Text in the pictures is drawn with the outlines of the DejaVu fonts (DejaVu
 Sans and DejaVu Serif). Fonts are (c) Bitstream; DejaVu changes are in public domain.
 Bitstream Vera is a trademark of Bitstream, Inc.

License: Zlib
${copyright_licence}
License: Bitstream-Vera
${font_licence}")

# The game.
install(TARGETS lumivor lumivor-quiet RUNTIME DESTINATION ${LUMIVOR_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor COMPONENT game)
install(FILES ${LUMIVOR_INSTALL_GEN}/versioned/${LUMIVOR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo COMPONENT game)
install(FILES ${LUMIVOR_INSTALL_GEN}/lumivor.6.gz ${LUMIVOR_INSTALL_GEN}/lumivor-quiet.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
# The menu entry names the programs by absolute path, so a prefix outside PATH
# (~/.local/games) still starts. The prefix is known only now, so the entry is written
# straight into its place.
set(desktop_dir ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(CODE "
  set(LUMIVOR_PROGRAM_DIR \"\${CMAKE_INSTALL_PREFIX}/${LUMIVOR_INSTALL_BINDIR}\")
  set(entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${desktop_dir}/${LUMIVOR_APP_ID}.desktop\")
  message(STATUS \"Installing: \${entry}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/packaging/lumivor.desktop.in\" \"\${entry}\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${entry}\")
" COMPONENT game)

# The pack.
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${LUMIVOR_INSTALL_PACKDIR} COMPONENT data)

# Each package carries the licence and the changelog in its own doc folder.
foreach(package_component lumivor:game lumivor-data:data)
  string(REPLACE ":" ";" pair ${package_component})
  list(GET pair 0 package)
  list(GET pair 1 component)
  install(FILES ${LUMIVOR_INSTALL_GEN}/copyright ${LUMIVOR_INSTALL_GEN}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()

# CMake ends every install by writing install_manifest.txt into the build folder. A user
# installing from a build folder they cannot write (root built it) skips only that list.
install(CODE "
  execute_process(COMMAND test -w \"${CMAKE_BINARY_DIR}\" RESULT_VARIABLE build_folder_read_only)
  if(build_folder_read_only)
    message(STATUS \"${CMAKE_BINARY_DIR} is not writable: no install_manifest.txt\")
    return()
  endif()
")
