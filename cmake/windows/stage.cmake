# cmake -P script: lays out what a Windows player gets in STAGE (the programs, openal32.dll,
# the pack, README.txt, LICENSE.txt and the licences), and the installer's file lists.
# Variables: STAGE, SOURCE_DIR, BUILD_DIR, HOST_BUILD_DIR, FULL_PROGRAM, QUIET_PROGRAM, STRIP, OPENAL_DLL,
# SFML_LICENSE, VERSION.

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/licences)
file(COPY ${FULL_PROGRAM} ${QUIET_PROGRAM} ${OPENAL_DLL} DESTINATION ${STAGE})
# The shipped programs without their debugging information (a tenth of the size).
foreach(program ${FULL_PROGRAM} ${QUIET_PROGRAM})
  get_filename_component(program_name ${program} NAME)
  execute_process(COMMAND ${STRIP} ${STAGE}/${program_name} RESULT_VARIABLE failed)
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
file(READ ${SFML_LICENSE} licence)
write_text(${STAGE}/licences/SFML.txt "${licence}")
file(READ ${SOURCE_DIR}/packaging/windows/openal-soft-notice.txt notice)
file(READ /usr/share/common-licenses/LGPL-2 licence)
write_text(${STAGE}/licences/OpenAL-Soft.txt "${notice}${licence}")
file(READ /usr/share/doc/fonts-dejavu-core/copyright licence)
write_text(${STAGE}/licences/DejaVu-fonts.txt "${licence}")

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
