# cmake -P script: lays out what a Windows player gets in STAGE (the programs, openal32.dll,
# the pack, README.txt, LICENSE.txt and the licences, all stamped with the last commit's
# time), and the installer's file lists and size.
# Variables: STAGE, SOURCE_DIR, BUILD_DIR, HOST_BUILD_DIR, FULL_PROGRAM, QUIET_PROGRAM, STRIP, OPENAL_DLL,
# SFML_LICENSE, VERSION.

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/licences)
file(COPY ${FULL_PROGRAM} ${QUIET_PROGRAM} ${OPENAL_DLL} DESTINATION ${STAGE})
# Packages that repeat: the last commit's time, for the staged files and the programs' headers.
include(${SOURCE_DIR}/cmake/source_date_epoch.cmake)
lumivor_source_date_epoch(${SOURCE_DIR} epoch)
set(stamp "")
if(epoch)
  set(stamp SOURCE_DATE_EPOCH=${epoch})
else()
  message(STATUS "No SOURCE_DATE_EPOCH, release stamp or git history: the packages keep the build's times")
endif()
# The shipped programs without their debugging information (a tenth of the size). strip
# writes a PE header time of its own: SOURCE_DATE_EPOCH's when set.
foreach(program ${FULL_PROGRAM} ${QUIET_PROGRAM})
  get_filename_component(program_name ${program} NAME)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${stamp} ${STRIP} ${STAGE}/${program_name} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot strip ${program_name}")
  endif()
endforeach()
file(COPY ${BUILD_DIR}/assets DESTINATION ${STAGE})

# Windows line ends in the texts, so every editor shows them as written.
function(write_text path text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${path} "${text}")
endfunction()

# The keys as `lumivor --help` lists them, from the one table the game reads.
execute_process(COMMAND ${HOST_BUILD_DIR}/lumivor --help OUTPUT_VARIABLE help RESULT_VARIABLE failed)
string(FIND "${help}" "Keys:" keys_start)
string(FIND "${help}" "\n\n" keys_end REVERSE)
if(failed OR keys_start LESS 0 OR keys_end LESS keys_start)
  message(FATAL_ERROR "lumivor --help did not list the keys")
endif()
math(EXPR keys_length "${keys_end} - ${keys_start} + 1")
string(SUBSTRING "${help}" ${keys_start} ${keys_length} LUMIVOR_KEYS)
set(PROJECT_VERSION ${VERSION})
configure_file(${SOURCE_DIR}/packaging/windows/README.txt.in ${STAGE}/README.txt.lf @ONLY)
file(READ ${STAGE}/README.txt.lf readme)
file(REMOVE ${STAGE}/README.txt.lf)
write_text(${STAGE}/README.txt "${readme}")

file(READ ${SOURCE_DIR}/LICENSE licence)
write_text(${STAGE}/LICENSE.txt "${licence}")

# Every component shipped beside the programs or linked into them, with its licence:
# licences/<name>.txt is the notice from packaging/ followed by the named licence text.
# The GPL texts and MinGW-w64's file-by-file record come from the Debian packages of the
# toolchain that built the programs.
set(licences
  "SFML|${SFML_LICENSE}|"
  "OpenAL-Soft|${SOURCE_DIR}/packaging/windows/licences/OpenAL-Soft.txt|/usr/share/common-licenses/LGPL-2"
  "Ogg|${SOURCE_DIR}/packaging/windows/licences/Ogg.txt|"
  "Vorbis|${SOURCE_DIR}/packaging/windows/licences/Vorbis.txt|"
  "FLAC|${SOURCE_DIR}/packaging/windows/licences/FLAC.txt|"
  "GCC-runtime|${SOURCE_DIR}/packaging/windows/licences/GCC-runtime.txt|/usr/share/common-licenses/GPL-3"
  "MinGW-w64|${SOURCE_DIR}/packaging/windows/licences/MinGW-w64.txt|/usr/share/doc/mingw-w64-x86-64-dev/copyright"
  "DejaVu-fonts|${SOURCE_DIR}/packaging/licences/DejaVu-fonts.txt|")
foreach(entry IN LISTS licences)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 notice_file)
  list(GET parts 2 licence_file)
  file(READ ${notice_file} text)
  if(licence_file)
    if(NOT EXISTS ${licence_file})
      message(FATAL_ERROR "${licence_file} is missing: the ${name} licence cannot be shipped")
    endif()
    file(READ ${licence_file} licence)
    string(APPEND text "${licence}")
  endif()
  write_text(${STAGE}/licences/${name}.txt "${text}")
endforeach()

# Every staged file and folder gets the last commit's time.
if(epoch)
  file(GLOB_RECURSE staged LIST_DIRECTORIES true ${STAGE}/*)
  execute_process(COMMAND touch -d @${epoch} ${staged} ${STAGE} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot stamp ${STAGE} with ${epoch}")
  endif()
endif()

# The installer installs exactly these files and its uninstaller removes exactly these,
# so nothing of the player's (the settings) is touched.
file(GLOB_RECURSE shipped RELATIVE ${STAGE} ${STAGE}/*)
list(SORT shipped)
set(install_lines "")
set(uninstall_lines "")
set(folders "")
foreach(file IN LISTS shipped)
  string(REPLACE "/" "\\" windows_file "${file}")
  get_filename_component(folder "${file}" DIRECTORY)
  string(REPLACE "/" "\\" windows_folder "${folder}")
  string(APPEND install_lines "SetOutPath \"$INSTDIR\\${windows_folder}\"\nFile \"${STAGE}/${file}\"\n")
  string(APPEND uninstall_lines "Delete \"$INSTDIR\\${windows_file}\"\n")
  if(folder)
    list(APPEND folders "${windows_folder}")
  endif()
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  string(APPEND uninstall_lines "RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
file(WRITE ${BUILD_DIR}/windows/installed-files.nsh "${install_lines}")
file(WRITE ${BUILD_DIR}/windows/uninstalled-files.nsh "${uninstall_lines}")

# The size Settings, Apps shows, in KiB as the uninstall entry's EstimatedSize wants it.
set(bytes 0)
foreach(file IN LISTS shipped)
  file(SIZE ${STAGE}/${file} size)
  math(EXPR bytes "${bytes} + ${size}")
endforeach()
math(EXPR kibibytes "(${bytes} + 1023) / 1024")
file(WRITE ${BUILD_DIR}/windows/estimated-size.nsh "!define ESTIMATED_SIZE_KB ${kibibytes}\n")
