# The Windows programs: the pack made by the Linux build's generator, the icon and version
# resource, and a link that leaves openal32.dll as the only library beside the programs.

set(LUMIVOR_HOST_BUILD_DIR "" CACHE PATH "Linux build folder whose generator made assets/ and icons/")
if(NOT EXISTS "${LUMIVOR_HOST_BUILD_DIR}/assets.stamp")
  message(FATAL_ERROR "LUMIVOR_HOST_BUILD_DIR must name a Linux build folder that has generated the pack "
                      "(scripts/windows.sh makes one)")
endif()

set(ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
set(ICON_DIR ${LUMIVOR_HOST_BUILD_DIR}/icons)
set(LUMIVOR_WINDOWS_GEN ${CMAKE_BINARY_DIR}/windows)
file(MAKE_DIRECTORY ${LUMIVOR_WINDOWS_GEN})
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/assets.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ASSET_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIVOR_HOST_BUILD_DIR}/assets ${ASSET_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/assets.stamp
  DEPENDS ${LUMIVOR_HOST_BUILD_DIR}/assets.stamp
  COMMENT "Copying the generated asset pack")
add_custom_target(assets ALL DEPENDS ${CMAKE_BINARY_DIR}/assets.stamp)

# The generated desktop icons at the sizes Windows shows (256 is stored as PNG inside the .ico).
find_program(LUMIVOR_CONVERT convert REQUIRED)
set(LUMIVOR_ICO ${LUMIVOR_WINDOWS_GEN}/lumivor.ico)
set(ico_sources "")
foreach(size 16 24 32 48 64 256)
  list(APPEND ico_sources ${ICON_DIR}/${size}x${size}/apps/lumivor.png)
endforeach()
add_custom_command(
  OUTPUT ${LUMIVOR_ICO}
  COMMAND ${LUMIVOR_CONVERT} ${ico_sources} ${LUMIVOR_ICO}
  DEPENDS ${LUMIVOR_HOST_BUILD_DIR}/assets.stamp
  COMMENT "Making the Windows icon")
add_custom_target(windows_icon DEPENDS ${LUMIVOR_ICO})

# Everything static (SFML, the C++ runtime, winpthread): only openal32.dll stays a DLL.
add_link_options(-static)
# Beside every program and test, as in the shipped folder.
file(COPY ${LUMIVOR_OPENAL_DLL} DESTINATION ${CMAKE_BINARY_DIR})

# lumivor_windows_program(<program>): a GUI program (no console window of its own) with
# the icon, the application manifest (DPI awareness, supported Windows versions) and the
# version information in its file properties.
function(lumivor_windows_program program)
  if(program STREQUAL "lumivor-quiet")
    set(LUMIVOR_FILE_DESCRIPTION "Lumivor without music")
  else()
    set(LUMIVOR_FILE_DESCRIPTION "Lumivor")
  endif()
  set(LUMIVOR_PROGRAM ${program})
  set(LUMIVOR_MANIFEST ${CMAKE_SOURCE_DIR}/packaging/windows/lumivor.manifest)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/program.rc.in ${LUMIVOR_WINDOWS_GEN}/${program}.rc @ONLY)
  target_sources(${program} PRIVATE ${LUMIVOR_WINDOWS_GEN}/${program}.rc)
  set_source_files_properties(${LUMIVOR_WINDOWS_GEN}/${program}.rc PROPERTIES
    OBJECT_DEPENDS "${LUMIVOR_ICO};${LUMIVOR_MANIFEST}")
  add_dependencies(${program} windows_icon)
  target_link_options(${program} PRIVATE -mwindows)
endfunction()

# What package.cmake makes, named here for the tests that unpack and install it.
set(LUMIVOR_PACKAGE_NAME Lumivor-${PROJECT_VERSION}-win64)
set(LUMIVOR_STAGE ${CMAKE_BINARY_DIR}/${LUMIVOR_PACKAGE_NAME})
set(LUMIVOR_ZIP ${CMAKE_BINARY_DIR}/${LUMIVOR_PACKAGE_NAME}.zip)
set(LUMIVOR_INSTALLER ${CMAKE_BINARY_DIR}/${LUMIVOR_PACKAGE_NAME}-setup.exe)
